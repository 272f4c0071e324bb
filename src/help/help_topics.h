// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help file's topics: which topic belongs to which window, and the file's contents list.

#include <QString>
#include <vector>

namespace rinkbook {

// The topic (an anchor of the help file) for the window with this objectName; the overview for a
// window that has no topic of its own.
QString HelpTopicFor(const QString& windowName);
QString HelpOverviewTopic();

struct HelpContentsEntry {
    int level;       // 1 for a topic, 2 for a section inside it
    QString anchor;  // the id of the heading
    QString title;   // the heading's text
};

// The headings <h2 id="..."> and <h3 id="..."> of the help file, in order.
std::vector<HelpContentsEntry> HelpContents(const QString& html);

}  // namespace rinkbook

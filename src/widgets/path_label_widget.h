// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line label for a path: when the path is longer than the label, the label shows its end
// ("...sports/pools/west.dat"), where the file's name is, and the whole path in its tooltip. text()
// is the whole path all the same.

#include <QLabel>

namespace rinkbook {

class PathLabel final : public QLabel {
public:
    using QLabel::QLabel;
    void setPath(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace rinkbook

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recording_printer.h"

#include <cmath>

namespace rinkbook::test {

// Turns the drawing calls of a report into records that a test can compare. Text also goes on to
// the base class, whose page grid lineText() and transcript() read, while rules are kept only here
// and join the text again in the transcript.
void RecordingPrinter::drawText(double x, double y, std::string_view latin1) {
    TextPrinter::drawText(x, y, latin1);
    // Taken after the base call, so the page count includes a page that call may add. A column is
    // 144 twips wide: x = 720 gives 5 + 1 = column 6.
    items_.push_back({static_cast<int>(pages().size()), LineOf(y) + 1,
                      static_cast<int>(std::lround(x / 144.0)) + 1, std::string(latin1)});
}

void RecordingPrinter::drawRule(double y, double lengthTwips) {
    // Kept apart from the text so that a rule never reads as hyphens.
    rules_.push_back({static_cast<int>(pages().size()), LineOf(y) + 1,
                      static_cast<int>(std::lround(lengthTwips))});
}

std::string RecordingPrinter::lineText(int page, int line) const {
    // A page outside the document, 0 included, makes at() throw, while a line outside the page is
    // just empty.
    const auto& lines = pages().at(static_cast<std::size_t>(page - 1));
    if (line < 1 || static_cast<std::size_t>(line) > lines.size()) return {};
    std::string text = lines[static_cast<std::size_t>(line - 1)];
    // On an all-blank line the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string RecordingPrinter::transcript() const {
    std::string out;
    for (std::size_t p = 0; p < pages().size(); ++p) {
        const int page = static_cast<int>(p) + 1;
        out += "=== page " + std::to_string(page) + "\n";
        const int lines = std::max(static_cast<int>(pages()[p].size()), [&] {
            int last = 0;
            for (const PrintedRule& r : rules_)
                if (r.page == page) last = std::max(last, r.line);
            return last;
        }());
        for (int line = 1; line <= lines; ++line) {
            char number[16];
            std::snprintf(number, sizeof number, "%2d", line);
            for (const PrintedRule& r : rules_)
                if (r.page == page && r.line == line)
                    out += std::string(number) + " ~ rule " + std::to_string(r.lengthTwips) + "\n";
            const std::string text = lineText(page, line);
            if (!text.empty()) out += std::string(number) + " | " + text + "\n";
        }
    }
    return out;
}

}  // namespace rinkbook::test

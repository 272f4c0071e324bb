// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A printer that records what a report wrote, on the text grid of TextPrinter (10 columns and 6
// lines an inch, 60 lines a page): every item with its page, line and column, every rule, and a
// transcript of the pages to compare exactly.

#include <string>
#include <vector>

#include "platform/printer.h"

namespace rinkbook::test {

struct PrintedItem {
    int page;    // 1-based
    int line;    // 1-based
    int column;  // 1-based
    std::string text;
    bool operator==(const PrintedItem&) const = default;
};

struct PrintedRule {
    int page;
    int line;
    int lengthTwips;
    bool operator==(const PrintedRule&) const = default;
};

class RecordingPrinter final : public TextPrinter {
public:
    const std::vector<PrintedItem>& items() const { return items_; }
    const std::vector<PrintedRule>& rules() const { return rules_; }
    bool ended() const { return ended_; }
    // "=== page N" per page, then per line its rules ("LL ~ rule N") and its text ("LL | text").
    std::string transcript() const;
    // The text of one line (trailing blanks removed), "" for a line with nothing on it.
    std::string lineText(int page, int line) const;

protected:
    void drawText(double x, double y, std::string_view latin1) override;
    void drawRule(double y, double lengthTwips) override;
    void finishDocument() override { ended_ = true; }

private:
    std::vector<PrintedItem> items_;
    std::vector<PrintedRule> rules_;
    bool ended_ = false;
};

}  // namespace rinkbook::test

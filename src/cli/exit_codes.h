// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit statuses of every rinkbook-cli verb, written once: --help prints them, and README.md
// and the manual page hold the same table (test_cli checks that all three agree).

#include <QString>
#include <string>

namespace rinkbook::cli {

struct ExitCodeRow {
    int code;
    const char* meaning;  // what the status says for every verb
    const char* byVerb;   // which verbs end so, and what it means for each; empty: every verb
};

// Rows in order of their code.
extern const ExitCodeRow kExitCodes[6];

// The table as --help prints it (translated), as README's Markdown and as the manual's troff
// (the two files in English, as written).
QString ExitCodesHelpText();
std::string ExitCodesMarkdown();
std::string ExitCodesManPage();

}  // namespace rinkbook::cli

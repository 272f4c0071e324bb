// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/exit_codes.h"

#include <QCoreApplication>

namespace rinkbook::cli {

// Keeps the exit statuses in one table and renders it as help text, as a Markdown table and as
// troff for the manual page. The strings are only marked for translation here; the help text looks
// them up when it is printed, while the other two use them as written. All three walk the rows in
// table order, so a changed row shows in each of them. The strings are read without a null check,
// so both have to be set.
const ExitCodeRow kExitCodes[6] = {
    {0, QT_TRANSLATE_NOOP("ExitCodes", "done"), ""},
    {1, QT_TRANSLATE_NOOP("ExitCodes", "a file, pool or setting error (a pool in use too)"), ""},
    {2, QT_TRANSLATE_NOOP("ExitCodes", "a usage error"), ""},
    {3, QT_TRANSLATE_NOOP("ExitCodes", "nothing needed doing"),
     QT_TRANSLATE_NOOP("ExitCodes",
                       "update: saved, but nothing matched; import, parse, fetch: nothing "
                       "written; weekly: nothing new; mail: nobody has an address")},
    {4, QT_TRANSLATE_NOOP("ExitCodes", "held, a person is needed"),
     QT_TRANSLATE_NOOP("ExitCodes", "weekly")},
    {5, QT_TRANSLATE_NOOP("ExitCodes", "partly done"), QT_TRANSLATE_NOOP("ExitCodes", "mail")},
};

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ExitCodes", text);
}

// A manual page's text: a leading dot would start a request, a backslash an escape, and a
// hyphen is written as one.
std::string Roff(const std::string& text) {
    // Goes through the input once, so a backslash added for a hyphen is not escaped again: "a-b"
    // becomes "a\-b".
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

}  // namespace

QString ExitCodesHelpText() {
    QString text = QCoreApplication::translate("ExitCodes", "Exit status:") + QLatin1Char('\n');
    for (const ExitCodeRow& row : kExitCodes) {
        QString body = Tr(row.meaning);
        if (*row.byVerb) body += QStringLiteral(" (%1)").arg(Tr(row.byVerb));
        // Wrapped at 80 columns, under the meaning's first word.
        QString line = QStringLiteral("  %1 ").arg(row.code);
        for (const QString& word : body.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the blank before the word, so a line may fill 80 columns exactly but not
            // pass them.
            if (line.size() + 1 + word.size() > 80) {
                text += line + QLatin1Char('\n');
                // Four blanks match the four characters of "  3 " before a one-digit code's text;
                // the blank added with each word then puts both in the same column.
                line = QStringLiteral("    ");
            }
            line += QLatin1Char(' ') + word;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

std::string ExitCodesMarkdown() {
    // Cells go in unescaped, so a text in the table must not hold a "|".
    std::string text = "| Status | Meaning | Verbs |\n|---|---|---|\n";
    for (const ExitCodeRow& row : kExitCodes)
        text += "| " + std::to_string(row.code) + " | " + row.meaning + " | " +
                (*row.byVerb ? row.byVerb : "every verb") + " |\n";
    return text;
}

std::string ExitCodesManPage() {
    std::string text;
    for (const ExitCodeRow& row : kExitCodes) {
        // .TP takes the next line, the bold code, as the tag of an indented paragraph. Status 2
        // starts with ".TP", ".B 2" and then "a usage error" on its own line.
        text += ".TP\n.B " + std::to_string(row.code) + "\n" + Roff(row.meaning);
        if (*row.byVerb) text += std::string(" (") + Roff(row.byVerb) + ")";
        text += ".\n";
    }
    return text;
}

}  // namespace rinkbook::cli

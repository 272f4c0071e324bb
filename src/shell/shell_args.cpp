// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell_args.h"

#include <QCoreApplication>

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    // Supplies a static tr() under the context ShellArguments, since the functions here belong to
    // no QObject class.
    Q_DECLARE_TR_FUNCTIONS(ShellArguments)
};
}  // namespace

// Reads from left to right and returns at the first help, version or error, so later arguments are
// not examined: "--help --bogus" gives Help, "--bogus --help" gives Error. Callers must look at
// action first, as a path or language read before that point stays in the result.
ShellArguments ParseShellArguments(const QStringList& args) {
    ShellArguments result;
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (options && arg == QStringLiteral("--")) {
            // From here on each argument counts as a pool name, even a second "--".
            options = false;
        } else if (options && (arg == QStringLiteral("--help") || arg == QStringLiteral("-h"))) {
            result.action = ShellArguments::Action::Help;
            return result;
        } else if (options && (arg == QStringLiteral("--version") || arg == QStringLiteral("-v"))) {
            result.action = ShellArguments::Action::Version;
            return result;
        } else if (options &&
                   (arg == QStringLiteral("--lang") || arg.startsWith(QStringLiteral("--lang=")))) {
            const bool joined = arg != QStringLiteral("--lang");
            if (!joined && i + 1 >= args.size()) {
                result.action = ShellArguments::Action::Error;
                result.error = Texts::tr("--lang takes en or fr");
                return result;
            }
            // mid(7) skips the seven characters of "--lang=", leaving "fr" from "--lang=fr". The
            // separate form moves i onto the value, so the loop does not read it again as a pool,
            // and it takes whatever comes next: "--lang --help" is an error about '--help'. When
            // the option is repeated, the last valid value stands.
            result.language = joined ? arg.mid(7) : args.at(++i);
            if (result.language != QStringLiteral("en") &&
                result.language != QStringLiteral("fr")) {
                result.action = ShellArguments::Action::Error;
                result.error = Texts::tr("--lang takes en or fr, not '%1'").arg(result.language);
                return result;
            }
        } else if (options && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            // A lone "-" is too short to come here and is taken as a pool name.
            result.action = ShellArguments::Action::Error;
            result.error = Texts::tr("unknown option '%1'").arg(arg);
            return result;
        } else if (!result.poolPath.isEmpty()) {
            // Only non-empty names are stored, so a filled poolPath means a pool was already
            // given. An empty second name is reported here too, as this test comes first.
            result.action = ShellArguments::Action::Error;
            result.error =
                Texts::tr("one pool at a time ('%1' and '%2')").arg(result.poolPath, arg);
            return result;
        } else if (arg.isEmpty()) {
            // Refused because an empty poolPath already means that no pool was named.
            result.action = ShellArguments::Action::Error;
            result.error = Texts::tr("an empty pool name");
            return result;
        } else {
            result.poolPath = arg;
        }
    }
    return result;
}

QString ShellHelpText() {
    // The joined literals form one source text, which is the key for its translation: after any
    // change of wording the translations must be brought into line.
    return Texts::tr(
        "Usage: rinkbook [--lang en|fr] [POOL.dat]\n"
        "\n"
        "Rinkbook runs an ice-hockey pool through a season.\n"
        "\n"
        "  POOL.dat       open this pool at start (NAME.dat or NAME.def: either file of the pair)\n"
        "  --lang en|fr   the program's language: English or French (by default the desktop's)\n"
        "  -h, --help     show this help and end\n"
        "  -v, --version  show the version and end\n"
        "\n"
        "The program's directory (url.txt, CBSstats.txt, parsed.txt, pickfile.pik, teams.pik) is\n"
        "the program's own folder when that holds teams.pik and can be written; otherwise the\n"
        "user's data folder ($XDG_DATA_HOME/rinkbook, by default ~/.local/share/rinkbook),\n"
        "filled at the first start from the installed files without ever replacing a file of\n"
        "the user's.\n"
        "rinkbook-cli(1) does the same work without windows.\n");
}

// RINKBOOK_VERSION must be defined as a string literal, for QStringLiteral takes nothing else.
QString VersionText(const QString& program) {
    return program + QStringLiteral(" ") + QStringLiteral(RINKBOOK_VERSION) +
           QStringLiteral(
               "\n"
               "License GPL-3.0-or-later: GNU GPL version 3 or later "
               "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace rinkbook

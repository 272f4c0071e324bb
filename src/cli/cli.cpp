// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

#include "base/errors.h"
#include "cli/cli_common.h"
#include "cli/exit_codes.h"

namespace rinkbook {

namespace {

// Turns a command line into a call of one verb's function and an exit status. A single table holds
// each verb's name, usage text and function, and the usage text is also the source from which a
// verb's options are read. RunCli looks the verb up, has ParseVerbLine check the arguments and put
// them in one regular form, and only then runs the verb. CliDraws and AsksAboutTool answer from
// the raw arguments without running anything. Faults travel as exceptions to RunCli, which prints
// them on the error stream and picks the status.
bool AlwaysDraws(const QStringList&) {
    return true;
}

// print --pdf FILE (or --pdf=FILE) draws; print --text does not.
bool AsksForPdf(const QStringList& args) {
    // A prefix test covers both spellings at once. It sees the raw arguments, before ParseVerbLine
    // has checked them or joined a value to its option.
    return std::any_of(args.cbegin(), args.cend(),
                       [](const QString& a) { return a.startsWith(QStringLiteral("--pdf")); });
}

// The usage texts are working data as well as help: VerbOptions takes a verb's options from them,
// so adding or rewording a "--name" here changes what the verb accepts. QT_TRANSLATE_NOOP only
// marks a text for the translators and leaves the English in the table. A row without a fourth
// value counts as one that draws nothing.
const CliCommand kCommands[] = {
    {"show",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "show POOL.dat [--format text|csv|json]   print the pool: clients, totals and picks"),
     &cli::ShowCommand},
    {"players",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "players POOL.dat [--format text|csv|json]   every hockey player once, most points first"),
     &cli::PlayersCommand},
    {"print",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "print POOL.dat --report players|clients|clients-only (--pdf FILE [--force] | --text)\n"
         "        a report of the Print menu, as a PDF file or as plain text (a form feed between "
         "pages)"),
     &cli::PrintCommand, &AsksForPdf},
    {"export",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "export POOL.dat (--html FILE | --csv FILE | --pdf FILE | --all DIR) [--picks] [--force]\n"
         "        the standings as a web page, a CSV table (--picks: one row per pick) or a PDF "
         "report;\n        --all: index.html, standings.csv and standings.pdf in DIR"),
     &cli::ExportCommand, &AlwaysDraws},
    {"update",
     QT_TRANSLATE_NOOP("CliUsage",
                       "update POOL.dat [--date TEXT] [--appdir DIR] [--wait SECONDS]\n"
                       "        internet update from DIR/parspik.txt; waits up to SECONDS (10) for "
                       "a pool in use"),
     &cli::UpdateCommand},
    {"parse",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "parse [--appdir DIR]                     cut DIR's CBSstats.txt into parsed.txt and "
         "parspik.txt"),
     &cli::ParseCommand},
    {"fetch",
     QT_TRANSLATE_NOOP("CliUsage",
                       "fetch [URL] [--appdir DIR] [--timeout SECONDS]\n"
                       "        download the statistics page (url.txt's address) within SECONDS "
                       "(120), then parse"),
     &cli::FetchCommand},
    {"import",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "import SOURCE POOL.dat [--date TEXT] [--aliases FILE] [--appdir DIR] [--dry-run]\n"
         "        [--allow-decrease] [--write-parsed] [--format text|json] [--wait SECONDS]\n"
         "        [--league-url URL] [--timeout SECONDS]\n"
         "        bring the pool up to date from a CSV or JSON statistics file, an http(s) "
         "address\n"
         "        or the league's statistics service (league, league:2026-2027[:playoffs])"),
     &cli::ImportCommand},
    {"pickfile",
     QT_TRANSLATE_NOOP("CliUsage",
                       "pickfile SOURCE (--boxes BOXES.csv | --fill-by-points [--positions "
                       "C,L,R,D,G]) --out FILE\n"
                       "        [--league-url URL]   a new season's picks file: 14 boxes of 7 "
                       "players of a source"),
     &cli::PickfileCommand},
    {"make-pool",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "make-pool ENTRIES.csv POOL.dat [--pickfile FILE] [--appdir DIR] [--wait SECONDS]\n"
         "        a new pool of the participants' picks in ENTRIES.csv (DIR/pickfile.pik's boxes)"),
     &cli::MakePoolCommand},
    {"history",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "history POOL.dat [--runs] [--format text|csv|json] [--wait SECONDS]   the pool's season\n"
         "        history, oldest entry first (--runs: the weekly routine's runs)"),
     &cli::HistoryCommand},
    {"undo",
     QT_TRANSLATE_NOOP("CliUsage",
                       "undo POOL.dat [--yes] [--wait SECONDS]   put the pool back to its state "
                       "before its latest\n"
                       "        change (asks first unless --yes)"),
     &cli::UndoCommand},
    {"weekly",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "weekly POOL.dat [--dry-run] [--format text|json] [--verbose] [--progress]\n"
         "        [--appdir DIR] [--wait SECONDS] [--timeout SECONDS]   one run of the pool's\n"
         "        weekly routine (NAME.season): fetch, import, publish, tell; exit 0 done, 1\n"
         "        failed, 3 nothing new, 4 held; --progress: a line a stage on standard error"),
     &cli::WeeklyCommand, &AlwaysDraws},
    {"move",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "move POOL.dat NEW.dat [--wait SECONDS]   rename or move the pool with its season "
         "history\n"
         "        and every side file, as one change (refused when a new name is taken)"),
     &cli::MoveCommand},
    {"rules",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "rules POOL.dat [--goal N] [--assist N] [--win N] [--shutout N] [--ot-loss N]\n"
         "        [--wait SECONDS]   the pool's scoring rules; with a weight (0 to 10) given, "
         "every\n"
         "        pick is scored again by the new rules in one change (week points unchanged)"),
     &cli::RulesCommand},
    {"people",
     QT_TRANSLATE_NOOP("CliUsage",
                       "people POOL.dat [--format text|csv|json] [--set FILE.csv]   the "
                       "participants' addresses,\n"
                       "        display names, paid and no-mail; --set replaces them from a CSV"),
     &cli::PeopleCommand},
    {"mail",
     QT_TRANSLATE_NOOP(
         "CliUsage",
         "mail POOL.dat [--dry-run --out DIR] [--to CLIENT] [--only-failed] [--format text|json]\n"
         "        [--wait SECONDS]   e-mail each participant their own standings (exit 5: some\n"
         "        failed, 3: nobody has an address)"),
     &cli::MailCommand, &AlwaysDraws},
};

// A verb's usage line in the organiser's language; the parser reads the English one.
std::string UsageOf(const CliCommand& c) {
    // The context "CliUsage" must be the one the table's texts are marked with, or no translation
    // is found. Where there is none, translate() gives back the English text.
    return QCoreApplication::translate("CliUsage", c.usage).toStdString();
}

std::string Usage() {
    std::string text =
        QCoreApplication::translate("Cli", "Usage: rinkbook-cli COMMAND [OPTIONS]\n\nCommands:\n")
            .toStdString();
    // Verbs are listed in table order. The two spaces indent a verb's first line only; its further
    // lines carry their own eight spaces in the table.
    for (const CliCommand& c : kCommands) text += "  " + UsageOf(c) + "\n";
    text += QCoreApplication::translate(
                "Cli",
                "\nWithout --appdir, DIR is the window program's directory: the program's own "
                "folder when\nthat holds teams.pik and can be written, else the user's data folder "
                "($XDG_DATA_HOME/\nrinkbook, by default ~/.local/share/rinkbook), filled from the "
                "installed files at the\nfirst start without ever replacing a file of the "
                "user's.\n\n  --version   the version of rinkbook-cli\n  --help      this text\n")
                .toStdString();
    text += "\n" + cli::ExitCodesHelpText().toStdString();
    return text;
}

// The bare word "help" counts too, so this test suits only the first argument, where a verb is
// expected. Further on, "help" may be an operand.
bool IsHelp(const QString& arg) {
    return arg == QStringLiteral("--help") || arg == QStringLiteral("-h") ||
           arg == QStringLiteral("help");
}

bool IsVersion(const QString& arg) {
    return arg == QStringLiteral("--version") || arg == QStringLiteral("-V");
}

// The match is exact, capitals included. The pointer leads into the static table, so it stays
// valid and is not to be freed; null means that there is no such verb.
const CliCommand* FindCommand(const QString& name) {
    for (const CliCommand& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// One verb's usage: its lines of the whole usage, and the exit statuses every verb shares.
std::string VerbUsage(const CliCommand& c) {
    return QCoreApplication::translate("Cli", "Usage: rinkbook-cli %1")
               .arg(QString::fromStdString(UsageOf(c)))
               .toStdString() +
           "\n\n" + cli::ExitCodesHelpText().toStdString();
}

// An option of a verb, as its usage line names it: "--format text|csv|json" and "--out FILE"
// take a value (a word in capitals or a choice of words), "--dry-run" is a flag. The usage line
// is the one place a verb's options are written, so the parser and the help cannot disagree.
struct VerbOption {
    QString name;  // without the dashes
    // Decides whether ParseVerbLine counts the next argument as this option's value or as an
    // argument of its own.
    bool takesValue = false;
};

QList<VerbOption> VerbOptions(const CliCommand& c) {
    // Group 1 is the name, group 2 the value if one is shown. "--out FILE" matches by the capital,
    // "--format text|csv|json" by the bars, while "--picks]" and "--runs: the" have no group 2 and
    // are flags. A single small word after a name is taken for prose, so a value must be written
    // in capitals or as a choice of at least two words.
    static const QRegularExpression option(QStringLiteral(
        "--([a-z][a-z-]*)(?:[ =]([A-Z][^\\s\\]\\)]*|[a-z0-9-]+(?:\\|[a-z0-9-]+)+))?"));
    QList<VerbOption> options;
    for (const QRegularExpressionMatch& m : option.globalMatch(QString::fromUtf8(c.usage))) {
        const QString name = m.captured(1);
        // The first mention of an option settles its kind. The line of "people" has "--set
        // FILE.csv" and later "--set replaces them", which alone would read as a flag; so in a
        // usage line the form with the value has to come first.
        if (std::none_of(options.cbegin(), options.cend(),
                         [&](const VerbOption& o) { return o.name == name; }))
            options.push_back({name, m.hasCaptured(2)});
    }
    return options;
}

// A verb's command line read by its own QCommandLineParser. A usage error names its first fault
// in the order given: an option the verb does not take (a misspelt one would otherwise read as an
// extra file), a value missing or one a flag cannot take, an option given twice (the last one
// would quietly win).
struct VerbLine {
    bool help = false;
    QStringList args;  // the operands, then each option as --name or --name=VALUE
};

// Works in four passes: values are moved next to their options, QCommandLineParser reads the
// result, a walk over the same list finds the first fault in the order given, and the line is put
// together again. For "export", the arguments "pool.dat --csv out.csv --force" come back as
// "pool.dat", "--csv=out.csv", "--force", so a verb meets just one spelling of an option with a
// value.
VerbLine ParseVerbLine(const CliCommand& c, const QStringList& given) {
    const QList<VerbOption> known = VerbOptions(c);
    auto find = [&](const QString& name) {
        return std::find_if(known.cbegin(), known.cend(),
                            [&](const VerbOption& o) { return o.name == name; });
    };
    // True for an option that still waits for its value in the next argument. "--csv=OUT" already
    // has its own and gives false.
    auto valueOption = [&](const QString& a) {
        if (!a.startsWith(QStringLiteral("--")) || a.contains(QLatin1Char('='))) return false;
        const auto o = find(a.mid(2));
        return o != known.cend() && o->takesValue;
    };
    // The name ends at the first "=", so a value may itself hold that sign. The help options are
    // named here because they stand in no usage line.
    auto ownOption = [&](const QString& a) {
        return a == QStringLiteral("-h") || a == QStringLiteral("--help") ||
               (a.startsWith(QStringLiteral("--")) &&
                find(a.section(QLatin1Char('='), 0, 0).mid(2)) != known.cend());
    };
    // "--csv --picks OUT" has always meant --csv OUT: an option right after one that takes a
    // value leaves the value to the first argument after it that is no option of the verb.
    QStringList args = given;
    // With "--csv --picks OUT", i = 0 is an option waiting for a value and the next argument is an
    // option, so the inner loop passes "--picks", finds OUT at j = 2 and moves it to 1: "--csv OUT
    // --picks". Both loops stop at "--", so an operand after it is never drawn in as a value.
    for (qsizetype i = 0; i + 1 < args.size() && args[i] != QStringLiteral("--"); ++i) {
        if (!valueOption(args[i]) || !ownOption(args[i + 1])) continue;
        for (qsizetype j = i + 1; j < args.size() && args[j] != QStringLiteral("--"); ++j) {
            // An option met on the way keeps its own value. In "--set --format csv new.csv" the
            // word csv is skipped along with "--format", and new.csv goes to "--set".
            if (valueOption(args[j])) {
                ++j;
            } else if (!ownOption(args[j])) {
                args.move(j, i + 1);
                break;
            }
        }
    }
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("rinkbook-cli", "this verb's usage"));
    parser.addOption(help);
    for (const VerbOption& o : known)
        parser.addOption(o.takesValue
                             ? QCommandLineOption(o.name, QString(), QStringLiteral("value"))
                             : QCommandLineOption(o.name));
    // The parser skips the first element as the program's name, so the verb's name stands there.
    // parse() only records errors, where process() would print them and end the program.
    parser.parse(QStringList{QString::fromLatin1(c.name)} + args);
    VerbLine line;
    // Help is looked at before any fault, so "--help" beside a misspelt option still shows the
    // usage. The operands stay empty, and the caller has to test `help` first.
    if (parser.isSet(help)) {
        line.help = true;
        return line;
    }
    QStringList seen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--")) break;  // the rest are operands
        if (!a.startsWith(QLatin1Char('-')) || a == QStringLiteral("-")) continue;
        const QString spelt = a.section(QLatin1Char('='), 0, 0);
        const QString name = spelt.mid(spelt.startsWith(QStringLiteral("--")) ? 2 : 1);
        // An argument with a single dash is never looked up: the one short option, -h, has already
        // returned above, so "-x" is reported as unknown.
        const auto o = spelt.startsWith(QStringLiteral("--")) ? find(name) : known.cend();
        if (o == known.cend())
            throw cli::UsageError{QCoreApplication::translate("rinkbook-cli", "unknown option %1")
                                      .arg(spelt)
                                      .toStdString()};
        const bool hasValue = a.contains(QLatin1Char('='));
        // Missing means that nothing at all follows. Any word that does follow is taken as the
        // value, even "-5" after "--goal".
        if (o->takesValue && !hasValue && i + 1 >= args.size())
            throw cli::UsageError{QCoreApplication::translate("rinkbook-cli", "%1 needs a value")
                                      .arg(spelt)
                                      .toStdString()};
        if (!o->takesValue && hasValue)
            throw cli::UsageError{QCoreApplication::translate("rinkbook-cli", "%1 takes no value")
                                      .arg(spelt)
                                      .toStdString()};
        // Names are compared without dashes or value, so "--csv A --csv=B" counts as given twice.
        if (seen.contains(name))
            throw cli::UsageError{QCoreApplication::translate("rinkbook-cli", "%1 given twice")
                                      .arg(spelt)
                                      .toStdString()};
        seen << name;
        if (o->takesValue && !hasValue) ++i;  // its value, whatever it looks like
    }
    // Catches whatever the parser objects to and the walk above let through, with the parser's own
    // wording.
    if (!parser.unknownOptionNames().isEmpty() || !parser.errorText().isEmpty())
        throw cli::UsageError{parser.errorText().toStdString()};
    // An operand after "--" that starts with a dash is a file of that name ("./-x"), never an
    // option nor standard input to the verb.
    line.args = parser.positionalArguments();
    // The operands after "--" are the last ones in the parser's list, so they are counted from its
    // end. For "pool.dat -- -x" there are 3 arguments with "--" at 1, which leaves 3 - 1 - 1 = 1;
    // the loop starts at 2 - 1 = 1 and makes "./-x". Without "--" it starts at the end and does
    // nothing.
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    for (qsizetype i = end < 0 ? line.args.size() : line.args.size() - (args.size() - end - 1);
         i < line.args.size(); ++i)
        if (line.args[i].startsWith(QLatin1Char('-'))) line.args[i].prepend(QStringLiteral("./"));
    for (const QString& name : parser.optionNames()) {
        const auto o = find(name);
        // Both values go into one arg() call, which fills the places in a single pass. With two
        // chained calls, a value holding "%2" would itself be filled in.
        line.args << (o->takesValue ? QStringLiteral("--%1=%2").arg(name, parser.value(name))
                                    : QStringLiteral("--") + name);
    }
    return line;
}

}  // namespace

// An empty line counts because RunCli answers it with the usage. "--help" and "-h" count at any
// place, the version options only as the first argument.
bool AsksAboutTool(const QStringList& args) {
    return args.isEmpty() || IsHelp(args.front()) || IsVersion(args.front()) ||
           args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// The verb's test gets the arguments after the verb, unparsed. An unknown verb and one without a
// test both give false.
bool CliDraws(const QStringList& args) {
    if (args.isEmpty()) return false;
    for (const CliCommand& c : kCommands)
        if (args.front() == QLatin1String(c.name)) return c.draws && c.draws(args.mid(1));
    return false;
}

// Only UsageError and RinkbookError are turned into a status here; an exception of another type
// goes on to the caller.
int RunCli(const QStringList& args, const CliEnvironment& env, std::ostream& out,
           std::ostream& err) {
    // Usage that nobody asked for goes to the error stream with the usage status; asked for, it
    // goes to `out` with kCliOk.
    if (args.isEmpty()) {
        err << Usage();
        return kCliUsage;
    }
    const QString& command = args.front();
    const QStringList rest = args.mid(1);
    // Looked up outside the try block because the handler for usage errors also needs it, to point
    // to the verb's help or to the general one.
    const CliCommand* verb = FindCommand(command);
    try {
        // help VERB, VERB --help, VERB -h: that verb's usage alone.
        if (command == QStringLiteral("help") && !rest.isEmpty()) {
            const CliCommand* asked = FindCommand(rest.front());
            if (!asked)
                throw cli::UsageError{QCoreApplication::translate("Cli", "unknown command '%1'")
                                          .arg(rest.front())
                                          .toStdString()};
            out << VerbUsage(*asked);
            return kCliOk;
        }
        // A known verb is dealt with before the general help below, so "export --help" shows that
        // verb alone. The verb's result is passed on unchanged as the exit status.
        if (verb) {
            const VerbLine line = ParseVerbLine(*verb, rest);
            if (line.help) {
                out << VerbUsage(*verb);
                return kCliOk;
            }
            return verb->run(line.args, env, out, err);
        }
        // Reached only when the first argument is no verb: a plain "help" or "--help", or an
        // unknown word followed by "--help", which gets the whole usage instead of an error.
        if (IsHelp(command) || rest.contains(QStringLiteral("--help"))) {
            out << Usage();
            return kCliOk;
        }
        if (IsVersion(command)) {
            out << "rinkbook-cli " << RINKBOOK_VERSION << "\n";
            return kCliOk;
        }
        throw cli::UsageError{
            QCoreApplication::translate("Cli", "unknown command '%1'").arg(command).toStdString()};
    } catch (const cli::UsageError& e) {
        // One line: the fault, and where the verb's usage is.
        if (verb)
            err << "rinkbook-cli: " << e.message
                << QCoreApplication::translate("Cli", " (see rinkbook-cli %1 --help)")
                       .arg(command)
                       .toStdString()
                << "\n";
        else
            err << "rinkbook-cli: " << e.message
                << QCoreApplication::translate("Cli", " (see rinkbook-cli --help)").toStdString()
                << "\n";
        return kCliUsage;
    } catch (const RinkbookError& e) {
        QString message = e.message();
        // A carriage return in a message marks a new line. Printed raw, it would send the terminal
        // back over the text already shown, so "A\rB" comes out as A with B indented on the line
        // below.
        message.replace(QLatin1Char('\r'), QStringLiteral("\n  "));
        err << "rinkbook-cli: " << message.toStdString() << "\n";
        return kCliFileError;
    }
}

}  // namespace rinkbook

// SPDX-License-Identifier: GPL-3.0-or-later
// The program as it is installed and started from a desktop: the program's directory rule, the
// window program's command line, and the layout that cmake --install makes, run from a temporary
// prefix with a temporary user's home.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/program_dir.h"
#include "shell/shell_args.h"
#include "support/folder_snapshot.h"
#include "support/temp_appdir.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// A status of -1 covers a program that never started and one that crashed, so a check for a given
// exit code fails in both cases.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts a program without a shell and gathers its two output streams apart. Starting may take 30
// seconds and the run itself 120 seconds. The default environment is read anew at each call, so a
// variable set with qputenv in initTestCase reaches the programs started later.
Run RunProgram(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    // The message goes into err because the callers print err when a check fails; a tool that is
    // not installed is then named in the test's output.
    if (!p.waitForStarted(30000)) return {-1, {}, program.toUtf8() + " did not start"};
    // Nothing is ever written to the program. Closing its standard input gives it end of file at
    // once, where it could otherwise wait for input.
    p.closeWriteChannel();
    p.waitForFinished(120000);
    // exitCode has no meaning after a crash, so only a normal exit passes its code on.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// QVERIFY2 leaves the function it stands in with a plain return, so a helper that uses it has to
// return void.
void Mkdir(const QString& path) {
    QVERIFY2(QDir().mkpath(path), qPrintable(path));
}

// A shipped folder as the installed one lies: teams.pik, a picks file, the help, the artwork.
void MakeShipped(const QString& dir) {
    // mkpath makes the missing parents too, so dir itself exists for the files written next.
    Mkdir(dir + "/art");
    WriteBytes(dir + "/teams.pik", ReadBytes(ShippedData("teams.pik")));
    WriteBytes(dir + "/pickfile.pik", ReadBytes(ShippedData("pickfile.pik")));
    WriteBytes(dir + "/sample.dat", ReadBytes(ShippedData("sample.dat")));
    WriteBytes(dir + "/vovu.html", "<html>help</html>");
    WriteBytes(dir + "/art/rinkbook.svg", "<svg/>");
}

// gzip -dc writes the text to standard output and leaves the installed .gz file as it is. If gzip
// does not start, the text is empty and the callers' searches in it fail.
QString GunzipText(const QString& path) {
    const Run run = RunProgram(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    return QString::fromUtf8(run.out);
}

// The commands that rinkbook-cli --help lists: the first word of each command line.
QStringList CliCommands(const QString& cli) {
    const Run run = RunProgram(cli, {QStringLiteral("--help")});
    QStringList commands;
    // Lines count only between the "Commands:" heading and the first empty line after it, so
    // indented text elsewhere in the help is not taken for a command.
    bool inCommands = false;
    for (const QString& line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        if (line == QStringLiteral("Commands:")) {
            inCommands = true;
        } else if (inCommands && line.isEmpty()) {
            break;
        } else if (inCommands) {
            // Exactly two spaces must come before the word. A line such as "  parse [--x]" gives
            // "parse", while a continuation line indented further has a space where the letter
            // must be and gives nothing.
            static const QRegularExpression command(QStringLiteral("^  ([a-z][a-z-]*)( |$)"));
            const QRegularExpressionMatch m = command.match(line);
            if (m.hasMatch()) commands << m.captured(1);
        }
    }
    return commands;
}

// The options of each command that rinkbook-cli --help lists: every --option on the command's
// usage lines.
QMap<QString, QStringList> CliCommandOptions(const QString& cli) {
    const Run run = RunProgram(cli, {QStringLiteral("--help")});
    QMap<QString, QStringList> options;
    QString command;
    bool inCommands = false;
    static const QRegularExpression start(QStringLiteral("^  ([a-z][a-z-]*)( |$)"));
    // The match ends at the first character that is neither a small letter nor a dash, so "[--html
    // PAGE]" gives "--html" without its value or bracket.
    static const QRegularExpression option(QStringLiteral("--[a-z][a-z-]*"));
    for (const QString& line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        if (line == QStringLiteral("Commands:")) {
            inCommands = true;
            continue;
        }
        if (!inCommands) continue;
        if (line.isEmpty()) break;
        const QRegularExpressionMatch m = start.match(line);
        // The command stays set over the lines that do not start a new one, so options on a
        // continuation line are added to the command above it.
        if (m.hasMatch()) command = m.captured(1);
        // A line ahead of the first command has no owner, and its options are dropped.
        if (command.isEmpty()) continue;
        // The lookup makes an empty list for a command whose usage names no option, so the map has
        // an entry for it as well.
        QStringList& list = options[command];
        for (const QRegularExpressionMatch& o : option.globalMatch(line))
            if (!list.contains(o.captured())) list << o.captured();
    }
    return options;
}

// The PNG's own width and height, from its header chunk.
QSize PngSize(const std::string& bytes) {
    // The 24 bytes needed are the 8 of the signature, 4 of the chunk's length, 4 of its type and 4
    // each for width and height. Anything shorter or unsigned gives an invalid QSize, which equals
    // no icon size.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {};
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 1, 0 make 256. The cast
    // matters from 128 up, because with a signed char the byte 0x80 would be -128 and its sign
    // bits would fill the whole result.
    auto be32 = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return QSize(be32(16), be32(20));
}

}  // namespace

// The slots run in the order they are declared. initTestCase installs the program once into
// prefix_, and the later tests read that one installation, so a test must not change it. Tests of
// ResolveProgramDirs build small folders of their own, and tests that start a program as a user
// make a fresh home. A slot whose name ends in _data supplies the rows for the slot named before
// that ending.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;
    QTemporaryDir otherTypes_;  // another program's ".def" type beside ours
    // Both paths are set at the end of initTestCase. Qt Test runs no test function when
    // initTestCase fails, so the tests can rely on them.
    QString cli_;
    QString gui_;

    // Takes a path below the prefix without a leading slash, as in "bin/rinkbook". It only joins
    // the two and does not look whether the file exists.
    QString installed(const QString& relative) const { return prefix_.path() + "/" + relative; }

    // The installed programs run by a user whose home is a fresh temporary folder.
    QProcessEnvironment UserEnvironment(const QString& home) const {
        // The caller's environment is the base, so PATH and the rest stay. Setting HOME alone
        // would not be enough: where the person running the tests has the XDG variables set, these
        // take precedence over HOME and would lead to that person's own folders.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        return env;
    }

private slots:
    void initTestCase() {
        QVERIFY(prefix_.isValid());
        // Before anything asks for a file type: only the installed types, and Qt's own.
        // A linker's module definition claims ".def" at the usual weight, as a developer's
        // machine has it.
        QVERIFY(QDir().mkpath(otherTypes_.filePath("mime/packages")));
        // This glob gives no weight, which the shared MIME standard counts as 50. The program's
        // own "*.def" glob has 30, so by name alone this type wins; poolsAreAFileTypeTheEntryOpens
        // depends on that.
        WriteBytes(otherTypes_.filePath("mime/packages/module-definition.xml"),
                   "<?xml version=\"1.0\"?>\n"
                   "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                   "  <mime-type type=\"text/x-module-definition\">\n"
                   "    <sub-class-of type=\"text/plain\"/><glob pattern=\"*.def\"/>\n"
                   "  </mime-type>\n"
                   "</mime-info>\n");
        // The variable is replaced and not extended, so file types installed on the machine cannot
        // change the results. The share folder does not exist yet, which does no harm as long as
        // no type is looked up before the install below.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(installed("share") + ":" + otherTypes_.path()));
        // The install copies from the build folder, so the program must have been built there
        // first. CMake's path and the build folder are compiled into the test.
        const Run install = RunProgram(
            QStringLiteral(RINKBOOK_CMAKE_COMMAND),
            {"--install", QStringLiteral(RINKBOOK_BUILD_DIR), "--prefix", prefix_.path()});
        QVERIFY2(install.status == 0, (install.out + install.err).constData());
        cli_ = installed("bin/rinkbook-cli");
        gui_ = installed("bin/rinkbook");
    }

    // --- The program's directory ---

    void portableFolderIsTheProgramsDirectory() {
        QTemporaryDir exe, home;
        MakeShipped(exe.path());
        // This path is passed on but not created here, so the last check can tell whether the call
        // itself made the folder.
        const QString data = home.path() + "/rinkbook";
        const ProgramDirs dirs = ResolveProgramDirs(exe.path(), data);
        QCOMPARE(dirs.appDir, exe.path());
        // With the shipped files beside the program in a folder that can be written, one folder
        // serves both for the user's files and for the shipped ones.
        QCOMPARE(dirs.shareDir, exe.path());
        QVERIFY(dirs.seeded.isEmpty());
        QVERIFY(dirs.problem.isEmpty());
        QVERIFY2(!QFileInfo::exists(data), "a portable start made the user's data folder");
    }

    // The layout is that of an installation: the program's folder is bin and the shipped files lie
    // in ../share/rinkbook. The user's files then go into the data folder, while shareDir goes on
    // pointing at the installed files.
    void installedStartFillsTheDataFolder() {
        QTemporaryDir root, home;
        Mkdir(root.path() + "/bin");
        MakeShipped(root.path() + "/share/rinkbook");
        const QString shipped = root.path() + "/share/rinkbook";
        // Installed files are read only; the user's copies must still be the user's to change.
        QFile::setPermissions(shipped + "/pickfile.pik", QFile::ReadOwner | QFile::ReadOther);
        const QString data = home.path() + "/data/rinkbook";

        const ProgramDirs dirs = ResolveProgramDirs(root.path() + "/bin", data);
        QCOMPARE(dirs.appDir, data);
        QCOMPARE(dirs.shareDir, shipped);
        QVERIFY2(dirs.problem.isEmpty(), qPrintable(dirs.problem));
        // The list is sorted in a copy, so the test does not depend on the order in which the
        // files were copied.
        QStringList seeded = dirs.seeded;
        seeded.sort();
        QCOMPARE(seeded, QStringList({"pickfile.pik", "sample.dat", "teams.pik"}));
        for (const QString& name : seeded)
            QCOMPARE(ReadBytes(data + "/" + name), ReadBytes(shipped + "/" + name));
        // The help and the artwork are read where they are installed, so an update reaches them.
        QVERIFY(!QFileInfo::exists(data + "/vovu.html"));
        QVERIFY(!QFileInfo::exists(data + "/art"));
        // The shipped picks file was made read only above. A copy that took over its permissions,
        // as QFile::copy does, would fail here.
        QVERIFY(QFileInfo(data + "/pickfile.pik").permissions() & QFile::WriteOwner);
    }

    void laterStartsKeepTheUsersFiles() {
        QTemporaryDir root, home;
        Mkdir(root.path() + "/bin");
        MakeShipped(root.path() + "/share/rinkbook");
        const QString data = home.path() + "/rinkbook";
        // The folder exists but has no teams.pik. The first call must still fill it, so the mere
        // presence of the folder does not count as being set up.
        Mkdir(data);
        // The user's own picks file was there before the first start.
        WriteBytes(data + "/pickfile.pik", "\"mine\"\r\n");
        ProgramDirs first = ResolveProgramDirs(root.path() + "/bin", data);
        first.seeded.sort();
        // pickfile.pik is not in the list because a file that is already there is neither
        // overwritten nor reported as seeded.
        QCOMPARE(first.seeded, QStringList({"sample.dat", "teams.pik"}));
        QCOMPARE(ReadBytes(data + "/pickfile.pik"), std::string("\"mine\"\r\n"));

        // The organiser removes the sample and writes an address; the next start changes nothing.
        QVERIFY(QFile::remove(data + "/sample.dat"));
        WriteBytes(data + "/url.txt", "\"http://127.0.0.1/page.html\"\r\n");
        // The snapshot is taken after the sample was removed, so the comparison also fails if the
        // second start brings the sample back.
        const Folder before = Snapshot(data);
        const ProgramDirs second = ResolveProgramDirs(root.path() + "/bin", data);
        QCOMPARE(second.appDir, data);
        QVERIFY(second.seeded.isEmpty());
        VERIFY_FOLDER(before, data);
    }

    void readOnlyPortableFolderFillsTheDataFolder() {
        // Permission bits do not hold root back, so the folder made read only below would still
        // count as writable.
        if (geteuid() == 0) QSKIP("root writes into any folder");
        QTemporaryDir exe, home;
        MakeShipped(exe.path());
        // Read and execute let the files be listed and read, but nothing can be created in the
        // folder.
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString data = home.path() + "/rinkbook";
        const ProgramDirs dirs = ResolveProgramDirs(exe.path(), data);
        // Write permission comes back before the first check. A failing QCOMPARE leaves the test
        // at once, and QTemporaryDir could not then empty the folder.
        QFile::setPermissions(exe.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(dirs.appDir, data);
        // Only the user's files move to the data folder; the shipped ones are still read beside
        // the program.
        QCOMPARE(dirs.shareDir, exe.path());
        QVERIFY(dirs.seeded.contains("teams.pik"));
    }

    // The program's folder is empty and has no share/rinkbook next to it. The data folder is still
    // the answer for appDir, but nothing is seeded and the problem text has to say where the files
    // were looked for.
    void missingShippedFilesAreReported() {
        QTemporaryDir exe, home;
        const QString data = home.path() + "/rinkbook";
        const ProgramDirs dirs = ResolveProgramDirs(exe.path(), data);
        QCOMPARE(dirs.appDir, data);
        QVERIFY(dirs.seeded.isEmpty());
        // cleanPath resolves the "..": for a program folder /tmp/a the text must name
        // /tmp/share/rinkbook.
        QVERIFY2(dirs.problem.contains(QDir::cleanPath(exe.path() + "/../share/rinkbook")),
                 qPrintable(dirs.problem));
    }

    // Installed with the user's own prefix, the shipped folder is the user's data folder: the
    // organiser's files go into a folder of their own there, which installing again leaves alone.
    void installingAgainUnderTheUsersPrefixKeepsTheUsersFiles() {
        QTemporaryDir home;
        const QString prefix = home.path() + "/.local";
        // The same command serves for the first install and for the update, so the second one
        // writes over the very files of the first.
        auto install = [&prefix] {
            return RunProgram(
                QStringLiteral(RINKBOOK_CMAKE_COMMAND),
                {"--install", QStringLiteral(RINKBOOK_BUILD_DIR), "--prefix", prefix});
        };
        const Run installed = install();
        QVERIFY2(installed.status == 0, (installed.out + installed.err).constData());
        QProcessEnvironment env = UserEnvironment(home.path());
        // This makes the user's data folder, share/rinkbook under XDG_DATA_HOME, the same folder
        // as the one with the shipped files.
        env.insert("XDG_DATA_HOME", prefix + "/share");
        const QString cli = prefix + "/bin/rinkbook-cli";
        const Run first = RunProgram(cli, {"parse"}, env);
        QVERIFY2(first.status == 0, first.err.constData());

        const QString shipped = prefix + "/share/rinkbook";
        const QString mine = shipped + "/user";
        // parsed.txt is written by the parse run, so finding it here shows that the program really
        // worked in the "user" folder.
        QVERIFY(QFileInfo(mine + "/parsed.txt").isFile());
        // The organiser's own picks file and a team code the import added; then an update of the
        // program is installed over the first.
        WriteBytes(mine + "/pickfile.pik", "\"mine\"\r\n");
        // The extra code makes the file differ from the shipped one, so an install that wrote over
        // it would show.
        const std::string teams = ReadBytes(mine + "/teams.pik") + "\"SEA\"\r\n";
        WriteBytes(mine + "/teams.pik", teams);
        const Run again = install();
        QVERIFY2(again.status == 0, (again.out + again.err).constData());
        QCOMPARE(ReadBytes(mine + "/pickfile.pik"), std::string("\"mine\"\r\n"));
        QCOMPARE(ReadBytes(mine + "/teams.pik"), teams);

        // A second start finds them there and seeds nothing.
        const Folder mineBefore = Snapshot(mine);
        // The data folder passed in is the shipped folder itself, and the answer must be the
        // "user" folder inside it.
        const ProgramDirs dirs = ResolveProgramDirs(prefix + "/bin", shipped);
        QCOMPARE(dirs.appDir, mine);
        QCOMPARE(dirs.shareDir, shipped);
        QVERIFY(dirs.seeded.isEmpty());
        VERIFY_FOLDER(mineBefore, mine);
    }

    void dataFolderThatCannotBeMadeIsReported() {
        QTemporaryDir root, home;
        MakeShipped(root.path() + "/share/rinkbook");
        Mkdir(root.path() + "/bin");
        // A plain file stands where a parent folder would be needed. No folder can be made below
        // it, and unlike a permission bit this holds for root too.
        WriteBytes(home.path() + "/file", "x");
        const ProgramDirs dirs = ResolveProgramDirs(root.path() + "/bin", home.path() + "/file/rk");
        QVERIFY2(dirs.problem.contains(home.path() + "/file/rk"), qPrintable(dirs.problem));
        QVERIFY(dirs.seeded.isEmpty());
    }

    // --- The window program's command line ---

    void shellArguments_data() {
        // The action is carried as an int, and shellArguments converts the parsed one the same
        // way. The error column holds only the start of the expected message, and an empty one
        // means that no error may be given.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("pool");
        QTest::addColumn<QString>("error");
        using A = ShellArguments::Action;
        // clang-format off
        QTest::newRow("none") << QStringList() << int(A::Run) << "" << "";
        QTest::newRow("pool") << QStringList{"west.dat"} << int(A::Run) << "west.dat" << "";
        QTest::newRow("header") << QStringList{"/p/west.def"} << int(A::Run) << "/p/west.def" << "";
        QTest::newRow("help") << QStringList{"--help"} << int(A::Help) << "" << "";
        // A request for help wins over a pool name, and the pool path stays empty.
        QTest::newRow("-h before pool") << QStringList{"-h", "w.dat"} << int(A::Help) << "" << "";
        QTest::newRow("version") << QStringList{"--version"} << int(A::Version) << "" << "";
        QTest::newRow("-v") << QStringList{"-v"} << int(A::Version) << "" << "";
        // After "--" every argument is a name, even one that starts with a dash. In the next row
        // this goes for "--help" too.
        QTest::newRow("dash pool after --") << QStringList{"--", "-x.dat"} << int(A::Run) << "-x.dat" << "";
        QTest::newRow("--help after --") << QStringList{"--", "--help"} << int(A::Run) << "--help" << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << int(A::Error) << "" << "unknown option '--bogus'";
        // The first name stays in the pool path although the second one makes the whole line an
        // error.
        QTest::newRow("two pools") << QStringList{"a.dat", "b.dat"} << int(A::Error) << "a.dat" << "one pool at a time";
        // An empty argument is not the same as no argument: the first row runs without a pool,
        // this one is refused.
        QTest::newRow("empty name") << QStringList{""} << int(A::Error) << "" << "an empty pool name";
        QTest::newRow("lone dash is a name") << QStringList{"-"} << int(A::Run) << "-" << "";
        // clang-format on
    }

    void shellArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(QString, pool);
        QFETCH(QString, error);
        const ShellArguments parsed = ParseShellArguments(args);
        QCOMPARE(int(parsed.action), action);
        QCOMPARE(parsed.poolPath, pool);
        // An empty expectation needs its own branch, since every text starts with the empty string
        // and startsWith would let an unexpected error pass.
        if (error.isEmpty())
            QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        else
            QVERIFY2(parsed.error.startsWith(error), qPrintable(parsed.error));
    }

    // --- The installed layout ---

    void layout_data() {
        // Paths are relative to the prefix. A file added to the installation is checked only once
        // it has a row here.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        // clang-format off
        QTest::newRow("program") << "bin/rinkbook" << true;
        QTest::newRow("cli") << "bin/rinkbook-cli" << true;
        QTest::newRow("teams") << "share/rinkbook/teams.pik" << false;
        QTest::newRow("sample def") << "share/rinkbook/sample.def" << false;
        QTest::newRow("sample dat") << "share/rinkbook/sample.dat" << false;
        QTest::newRow("picks file") << "share/rinkbook/pickfile.pik" << false;
        QTest::newRow("page") << "share/rinkbook/CBSstats.txt" << false;
        QTest::newRow("host") << "share/rinkbook/stathost.txt" << false;
        QTest::newRow("help") << "share/rinkbook/vovu.html" << false;
        QTest::newRow("French") << "share/rinkbook/translations/rinkbook_fr_CA.qm" << false;
        QTest::newRow("title picture") << "share/rinkbook/art/title.svg" << false;
        QTest::newRow("toolbar icon") << "share/rinkbook/art/open.svg" << false;
        QTest::newRow("desktop entry") << "share/applications/rinkbook.desktop" << false;
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/rinkbook.svg" << false;
        QTest::newRow("metainfo") << "share/metainfo/org.rinkbook.Rinkbook.metainfo.xml" << false;
        QTest::newRow("file type") << "share/mime/packages/rinkbook.xml" << false;
        QTest::newRow("man rinkbook") << "share/man/man1/rinkbook.1.gz" << false;
        QTest::newRow("man rinkbook-cli") << "share/man/man1/rinkbook-cli.1.gz" << false;
        QTest::newRow("man rinkbook, French") << "share/man/fr/man1/rinkbook.1.gz" << false;
        QTest::newRow("man rinkbook-cli, French") << "share/man/fr/man1/rinkbook-cli.1.gz" << false;
        QTest::newRow("completion") << "share/bash-completion/completions/rinkbook-cli" << false;
        QTest::newRow("copyright") << "share/doc/rinkbook/copyright" << false;
        QTest::newRow("changelog") << "share/doc/rinkbook/changelog.gz" << false;
        // clang-format on
    }

    void layout() {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo info(installed(path));
        QVERIFY2(info.isFile() && info.size() > 0, qPrintable(path + " is missing or empty"));
        // The comparison works both ways: a program without its execute bit fails, and so does a
        // data file that has one.
        QCOMPARE(info.isExecutable(), executable);
    }

    void iconSizes_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("48") << 48;
        QTest::newRow("128") << 128;
        QTest::newRow("256") << 256;
    }

    void iconSizes() {
        QFETCH(int, size);
        // arg replaces both places of %1, so 48 gives the folder 48x48. The check reads the size
        // from the picture itself, so an icon put into the wrong folder is found.
        const QString path =
            installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/rinkbook.png").arg(size));
        QCOMPARE(PngSize(ReadBytes(path)), QSize(size, size));
    }

    void desktopEntryValidates() {
        // Both streams must be empty as well as the status 0, so a mere warning from the validator
        // fails the test too.
        const Run run = RunProgram(QStringLiteral("desktop-file-validate"),
                                   {installed("share/applications/rinkbook.desktop")});
        QVERIFY2(run.status == 0 && run.out.isEmpty() && run.err.isEmpty(),
                 ("desktop-file-validate (desktop-file-utils): " + run.out + run.err).constData());
    }

    void metainfoValidates() {
        // --no-net keeps the validator from following the addresses in the file, so the result
        // does not depend on a connection.
        const Run run =
            RunProgram(QStringLiteral("appstreamcli"),
                       {"validate", "--no-net",
                        installed("share/metainfo/org.rinkbook.Rinkbook.metainfo.xml")});
        QVERIFY2(run.status == 0,
                 ("appstreamcli validate (appstream): " + run.out + run.err).constData());
        // The validator accepts any well-formed file. The searches below check what must agree
        // with this program: its version, its desktop entry's file name and its licence.
        const std::string xml =
            ReadBytes(installed("share/metainfo/org.rinkbook.Rinkbook.metainfo.xml"));
        QVERIFY(xml.find("<screenshot type=\"default\">") != std::string::npos);
        // The quote after the version is part of the search, so a release entry that only begins
        // with the same digits does not match. A new version needs its release entry before this
        // passes.
        QVERIFY(xml.find("<release version=\"" RINKBOOK_VERSION "\"") != std::string::npos);
        QVERIFY(xml.find("<launchable type=\"desktop-id\">rinkbook.desktop</launchable>") !=
                std::string::npos);
        QVERIFY(xml.find("<project_license>GPL-3.0-or-later</project_license>") !=
                std::string::npos);
    }

    // A pool's files are its type by name; a ".def" that another program's type claims as well
    // is told by its first record, so a module definition is not taken over.
    void poolsAreAFileTypeTheEntryOpens_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("type");
        const QString pool = "application/x-rinkbook-pool";
        // clang-format off
        QTest::newRow("data file") << "west.dat" << QByteArray("\"DAN O'NEIL\",245,354,599,583\r\n") << pool;
        QTest::newRow("header, quoted date") << "WEST.def" << QByteArray("6,14,\"12-14-1997\"\r\n") << pool;
        QTest::newRow("header, date field") << "east.def" << QByteArray("120,14,#1998-03-15#\r\n") << pool;
        QTest::newRow("header, largest counts") << "big.def" << QByteArray("32767,32767,\"x\"\r\n") << pool;
        // The name fits both types and the content is no pool header, so the other type's heavier
        // glob decides.
        QTest::newRow("module definition") << "module.def" << QByteArray("LIBRARY module\r\nEXPORTS\r\n    Start @1\r\n") << "text/x-module-definition";
        // The line begins with two numbers as a header does, but its third field has neither a
        // quote nor a # in front, so it must not count as a pool.
        QTest::newRow("numbers without a date") << "list.def" << QByteArray("1,2,3\r\n") << "text/x-module-definition";
        // clang-format on
    }

    void poolsAreAFileTypeTheEntryOpens() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        QTemporaryDir dir;
        // The file must really exist with its content, because mimeTypeForFile looks inside when
        // the name alone does not settle the type.
        WriteBytes(dir.filePath(file), content.toStdString());
        QMimeDatabase db;
        QCOMPARE(db.mimeTypeForFile(dir.filePath(file)).name(), type);
        // Two yes-or-no answers are compared here: content that makes the row a pool must be
        // recognised without a name, and for the other rows it must not be.
        if (file.endsWith(".def")) {
            // The header's content alone, whatever its name, and the low weight of the name.
            QCOMPARE(db.mimeTypeForData(content).name() == "application/x-rinkbook-pool",
                     type == "application/x-rinkbook-pool");
            const std::string xml = ReadBytes(installed("share/mime/packages/rinkbook.xml"));
            QVERIFY(xml.find("<glob pattern=\"*.def\" weight=\"30\"/>") != std::string::npos);
        }
        const QString entry =
            QString::fromStdString(ReadBytes(installed("share/applications/rinkbook.desktop")));
        // The line breaks at both ends make this match the whole line, so the entry may list no
        // further type.
        QVERIFY(entry.contains("\nMimeType=application/x-rinkbook-pool;\n"));
        // %f hands over a single file, which fits a command line that refuses two pools.
        QVERIFY(entry.contains("\nExec=rinkbook %f\n"));
    }

    void manualPagesReadClean_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("rinkbook") << "man1/rinkbook.1.gz";
        QTest::newRow("rinkbook-cli") << "man1/rinkbook-cli.1.gz";
        QTest::newRow("rinkbook, French") << "fr/man1/rinkbook.1.gz";
        QTest::newRow("rinkbook-cli, French") << "fr/man1/rinkbook-cli.1.gz";
    }

    void manualPagesReadClean() {
        QFETCH(QString, page);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width and locale keep the terminal and language settings of whoever runs the
        // test from changing how the page is laid out.
        env.insert("MANWIDTH", "80");
        env.insert("LC_ALL", "C.UTF-8");
        // --warnings sends the formatter's complaints to standard error, which is why that stream
        // must stay empty. With -l the argument is taken as a file, so a page installed on the
        // machine cannot be read in its place.
        const Run run =
            RunProgram(QStringLiteral("man"),
                       {"--warnings", "-E", "UTF-8", "-l", installed("share/man/" + page)}, env);
        QVERIFY2(run.status == 0 && run.err.isEmpty(), ("man (man-db): " + run.err).constData());
        QVERIFY(run.out.contains("SYNOPSIS"));
    }

    // A command added to rinkbook-cli must be added to its manual page and its completion too.
    void everyCommandIsDocumentedAndCompleted() {
        const QStringList commands = CliCommands(cli_);
        // The loop below would pass without checking anything if the help text changed its form
        // and no command were found. The lower limit guards against that.
        QVERIFY2(commands.size() >= 6, qPrintable(commands.join(' ')));
        // The French manual documents the same commands and options as the English one.
        const QStringList pages{QStringLiteral("man1/rinkbook-cli.1.gz"),
                                QStringLiteral("fr/man1/rinkbook-cli.1.gz")};
        const QString completion = installed("share/bash-completion/completions/rinkbook-cli");
        const QString bashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");
        QVERIFY2(QFileInfo::exists(bashCompletion), "bash-completion is not installed");
        // What the completion offers after the words given, the last one being completed.
        auto offeredAfter = [&](const QString& words, const QString& current) {
            const QString line = words + " " + current;
            // The script sets the variables that bash fills before it calls a completion function.
            // For the words "rinkbook-cli export" and the current word "--", COMP_CWORD is one
            // space plus 1, so 2, and COMP_POINT is the line's length, 22. The words stand
            // unquoted so that bash splits them: they must be separated by single spaces and hold
            // no shell characters. All seven values are filled in by one call, so a percent sign
            // inside one is not replaced again.
            const QString script =
                QStringLiteral(
                    "source %1; source %2; COMP_WORDS=(%3 '%4'); COMP_CWORD=%5;"
                    " COMP_LINE='%6'; COMP_POINT=%7; _rinkbook_cli rinkbook-cli '%4' "
                    "x; printf '%s\\n' \"${COMPREPLY[@]}\"")
                    .arg(bashCompletion, completion, words, current,
                         QString::number(words.count(' ') + 1), line, QString::number(line.size()));
            const Run run = RunProgram(QStringLiteral("bash"), {"-c", script});
            // With no offers printf still writes one empty line, which SkipEmptyParts drops, so
            // the list is then really empty.
            return QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        };
        // An empty current word asks for everything that can follow the program's name.
        const QStringList offered = offeredAfter(QStringLiteral("rinkbook-cli"), QString());
        const QMap<QString, QStringList> options = CliCommandOptions(cli_);
        for (const QString& command : commands) {
            QVERIFY2(offered.contains(command),
                     qPrintable(command + " is not offered by packaging/rinkbook-cli.bash"));
            // Every option the tool's usage names is in the command's manual entry and offered.
            const QStringList offeredOptions =
                offeredAfter("rinkbook-cli " + command, QStringLiteral("--"));
            for (const QString& page : pages) {
                const QString man = GunzipText(installed("share/man/" + page));
                // An entry begins with a .TP line followed by a .B or .BI line that starts with
                // the command. The word boundary keeps "parse" from matching a longer word such as
                // "parsed".
                const QRegularExpression entryStart("\n\\.TP\n\\.BI? " + command + "\\b");
                const qsizetype at = man.indexOf(entryStart);
                QVERIFY2(at >= 0, qPrintable(command + " has no entry in " + page));
                // The entry ends at the next .TP or .SH. The search starts one character later
                // because the entry's own first line would match otherwise. Without this cut, an
                // option described under another command would count for this one.
                const qsizetype end = man.indexOf(QRegularExpression("\n\\.(TP\n|SH )"), at + 1);
                const QString entry = man.mid(at, end - at);
                for (const QString& option : options.value(command)) {
                    QString written = option;
                    // The manual's source writes each dash as "\-", so "--html" has to be looked
                    // for as "\-\-html".
                    written.replace('-', QStringLiteral("\\-"));
                    QVERIFY2(
                        entry.contains(written),
                        qPrintable(command + " " + option + " is not in its entry of " + page));
                }
            }
            for (const QString& option : options.value(command))
                QVERIFY2(offeredOptions.contains(option),
                         qPrintable(command + " " + option + " is not offered by the completion"));
        }
        // --version is an option and not in the list of commands, so the loop above does not cover
        // it.
        QVERIFY(offered.contains("--version"));
    }

    // --- The installed programs, as a new user starts them ---

    void versionsAndHelp() {
        const Run cli = RunProgram(cli_, {"--version"});
        QCOMPARE(cli.status, 0);
        QCOMPARE(cli.out, QByteArray("rinkbook-cli " RINKBOOK_VERSION "\n"));
        // The window program answers before it looks for a display.
        QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
        // With all three variables gone, a program that tried to open a window first would end
        // without giving the answer expected below.
        noDisplay.remove("QT_QPA_PLATFORM");
        noDisplay.remove("DISPLAY");
        noDisplay.remove("WAYLAND_DISPLAY");
        const Run gui = RunProgram(gui_, {"--version"}, noDisplay);
        QCOMPARE(gui.status, 0);
        QVERIFY2(
            gui.out.startsWith("rinkbook " RINKBOOK_VERSION "\nLicense GPL-3.0-or-later: GNU GPL "
                               "version 3 or later"),
            gui.out.constData());
        const Run help = RunProgram(gui_, {"--help"}, noDisplay);
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: rinkbook [--lang en|fr] [POOL.dat]\n"));
        // Installed, the French texts are found under share/rinkbook.
        const Run french = RunProgram(gui_, {"--lang", "fr", "--help"}, noDisplay);
        QCOMPARE(french.status, 0);
        QVERIFY2(french.out.startsWith("Utilisation : rinkbook"), french.out.constData());
        QProcessEnvironment offscreen = noDisplay;
        // The offscreen platform needs no display, so the refused option can be tested on a
        // machine without a screen.
        offscreen.insert("QT_QPA_PLATFORM", "offscreen");
        const Run bad = RunProgram(gui_, {"--bogus"}, offscreen);
        // Status 2 marks a wrong command line. The message comes first and the usage follows on
        // standard error, after an empty line.
        QCOMPARE(bad.status, 2);
        QVERIFY2(bad.err.contains("rinkbook: unknown option '--bogus'\n\nUsage: rinkbook"),
                 bad.err.constData());
    }

    void installedCliWorksInTheUsersDataFolder() {
        QTemporaryDir home;
        const QProcessEnvironment env = UserEnvironment(home.path());
        const QString data = home.path() + "/data/rinkbook";
        const QString shipped = installed("share/rinkbook");
        // The later comparison shows that two parse runs leave the installed files alone, which
        // the other tests that read this prefix also need.
        const Folder shippedBefore = Snapshot(shipped);

        const Run first = RunProgram(cli_, {"parse"}, env);
        QVERIFY2(first.status == 0, first.err.constData());
        QVERIFY2(first.out.contains("parspik.txt: 98 records"), first.out.constData());
        // The last two names are written by the parse run; the others are copied from the shipped
        // folder.
        for (const char* name : {"teams.pik", "pickfile.pik", "CBSstats.txt", "sample.def",
                                 "sample.dat", "stathost.txt", "parsed.txt", "parspik.txt"})
            QVERIFY2(QFileInfo(data + "/" + name).isFile(), name);
        QVERIFY(!QFileInfo::exists(data + "/vovu.html"));

        // The organiser's own season: a picks file of two boxes and an address. A second start
        // parses against them and keeps them.
        std::string picks = ReadBytes(data + "/pickfile.pik");
        std::size_t cut = 0;
        // Each round finds the next line end and steps over its two characters, so after 14 rounds
        // cut stands just behind the 14th line. The file must have at least 14 lines ending in CR
        // LF.
        for (int line = 0; line < 14; ++line) cut = picks.find("\r\n", cut) + 2;
        picks.resize(cut);
        WriteBytes(data + "/pickfile.pik", picks);
        WriteBytes(data + "/url.txt", "\"http://127.0.0.1:9/page.html\"\r\n");
        const Run second = RunProgram(cli_, {"parse"}, env);
        QVERIFY2(second.status == 0, second.err.constData());
        // The picks file now has 14 lines and gives 14 records, where the shipped one gave 98.
        // This proves that the run read the user's file and not the shipped one.
        QVERIFY2(second.out.contains("parspik.txt: 14 records"), second.out.constData());
        QCOMPARE(ReadBytes(data + "/pickfile.pik"), picks);
        QCOMPARE(ReadBytes(data + "/url.txt"), std::string("\"http://127.0.0.1:9/page.html\"\r\n"));
        VERIFY_FOLDER(shippedBefore, shipped);

        // The exported page carries the program's icon, read where it is installed.
        const QString page = home.path() + "/standings.html";
        const Run exported =
            RunProgram(cli_, {"export", data + "/sample.dat", "--html", page}, env);
        QVERIFY2(exported.status == 0, exported.err.constData());
        // The icon is looked for in its encoded form, whole, so the page must contain the picture
        // itself and not a link to it.
        const QByteArray icon =
            QByteArray::fromStdString(ReadBytes(installed("share/rinkbook/art/rinkbook.svg")));
        QVERIFY(QByteArray::fromStdString(ReadBytes(page))
                    .contains("data:image/svg+xml;base64," + icon.toBase64()));

        // --appdir still names any folder, and the user's data folder is left alone then.
        TempAppDir other;
        // The snapshot is taken again because the earlier runs have changed the data folder since
        // it was made.
        const Folder dataBefore = Snapshot(data);
        const Run elsewhere = RunProgram(cli_, {"parse", "--appdir", other.path()}, env);
        QVERIFY2(elsewhere.status == 0, elsewhere.err.constData());
        VERIFY_FOLDER(dataBefore, data);
    }

    // The window program alone, without its shipped files: it says so when it starts, and runs.
    void programWithoutItsFilesSaysSo() {
        QTemporaryDir home, lonely;
        Mkdir(lonely.path() + "/bin");
        // QFile::copy takes the permissions along, so the copy can be started. Standing alone in
        // its bin folder, it finds no share/rinkbook beside it.
        QVERIFY(QFile::copy(gui_, lonely.path() + "/bin/rinkbook"));
        QProcessEnvironment env = UserEnvironment(home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The start-up probe answers every message on standard error and ends once it has tried
        // to open its pool (here one that is not there: status 1).
        env.insert("RINKBOOK_STARTUP_PROBE", home.path() + "/none.dat");
        const Run run = RunProgram(lonely.path() + "/bin/rinkbook", {}, env);
        QCOMPARE(run.status, 1);
        // The probe reports the message on one line, with a carriage return where the message
        // breaks. The folder is named without "bin/..", and its path is encoded because standard
        // error is compared as bytes.
        QVERIFY2(run.err.contains("rinkbook-probe message Rinkbook: Rinkbook could not set up its "
                                  "folder.\rThe shipped files were not found in " +
                                  QFile::encodeName(lonely.path()) + "/share/rinkbook."),
                 run.err.constData());
    }

    // The settings (the recent pools) are kept in the file that the manual page names.
    void settingsAreKeptWhereTheManualSays() {
        QTemporaryDir home;
        // The pool is a pair of files with the same base name, so week.def is written next to
        // week.dat.
        const QString pool = home.path() + "/week.dat";
        WriteBytes(pool, ReadBytes(ShippedData("sample.dat")));
        WriteBytes(home.path() + "/week.def", ReadBytes(ShippedData("sample.def")));
        QProcessEnvironment env = UserEnvironment(home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("RINKBOOK_STARTUP_PROBE", pool);
        const Run run = RunProgram(gui_, {}, env);
        // Status 0 means that the probe opened the pool. The test above gets 1 for a pool that is
        // not there.
        QVERIFY2(run.status == 0, run.err.constData());

        // The manual names the usual place, which holds when XDG_CONFIG_HOME is not set. This test
        // points that variable at home/config, so the same rinkbook/rinkbook.conf is looked for
        // there.
        const QString named = QStringLiteral("~/.config/rinkbook/rinkbook.conf");
        QVERIFY(GunzipText(installed("share/man/man1/rinkbook.1.gz")).contains(named));
        const QString file = home.path() + "/config/rinkbook/rinkbook.conf";
        // The list is only for the failure message: it shows under which names settings were
        // written if not under the expected one.
        const QStringList kept = QDir(home.path() + "/config/rinkbook").entryList(QDir::Files);
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(kept.join(' ')));
        QSettings settings(file, QSettings::IniFormat);
        // The list must hold exactly the one pool that was opened, with its full path.
        QCOMPARE(settings.value("recentPools").toStringList(), QStringList{pool});
    }

    void questionsAboutTheToolTouchNothing() {
        QTemporaryDir home;
        const QProcessEnvironment env = UserEnvironment(home.path());
        // The last of the three is a start without arguments. The folder is checked after each
        // run, so the message names the arguments that caused a file to appear.
        for (const QStringList& args :
             {QStringList{"--version"}, QStringList{"--help"}, QStringList{}}) {
            RunProgram(cli_, args, env);
            QVERIFY2(QDir(home.path()).isEmpty(), qPrintable(args.join(' ') + " wrote a file"));
        }
    }
};

// This main makes no GUI application, so the test itself needs no display; the window program only
// runs as a separate process. The .moc file has to be included because the class with Q_OBJECT is
// declared in this source file.
QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The pool's settings file (NAME.season) and the table of change kinds.
#include <QTemporaryDir>
#include <QtTest>

#include "base/errors.h"
#include "base/file_io.h"
#include "pool/pool_change.h"
#include "pool/season_settings.h"

using namespace rinkbook;

// Checks the parsing, formatting, saving and reading of a pool's settings, then the names of its
// side files and the stored texts of change kinds. Qt Test runs the private slots one after
// another, and as they share no fields, each builds its own input and can run alone. The one
// pairing is refused_data, whose rows Qt Test hands to refused one at a time. The settings cases
// mostly work on strings in memory; the disk is touched only through temporary folders.
class SeasonSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void noFileIsEveryDefault();
    void writtenSettingsReadBackTheSame();
    void refused_data();
    void refused();
    void sideFilesBesideThePair();
    void changeKindsKeepTheirStoredTexts();
};

// The temporary folder is empty, so the path names a file that does not exist. Reading it must
// give the defaults, not throw.
void SeasonSettingsTest::noFileIsEveryDefault() {
    QTemporaryDir dir;
    const SeasonSettings s = ReadSeasonSettings(dir.filePath(QStringLiteral("pool.season")));
    QCOMPARE(s.import.onDecrease, QStringLiteral("hold"));
    QCOMPARE(s.publish.kinds, QStringList({"html", "csv", "pdf"}));
    QCOMPARE(s.publish.htmlName, QStringLiteral("index.html"));
    QVERIFY(!s.mail.present);
    QVERIFY(!s.scoring.hasRules());
    // Defaults format to an empty text, so settings nobody changed add nothing to a file.
    QCOMPARE(FormatSeasonSettings(s), std::string());
    // Goal 1 and assist 1 written out by hand are still no rules.
    const SeasonSettings plain =
        ParseSeasonSettings("[scoring]\ngoal = 1\nassist = 1\nwin = 0\n", QStringLiteral("p"));
    // The two flags answer different questions: present follows the section being there, while
    // hasRules needs a weight that differs from its default, here goal 1, assist 1 and win 0.
    QVERIFY(plain.scoring.present);
    QVERIFY(!plain.scoring.hasRules());
}

void SeasonSettingsTest::writtenSettingsReadBackTheSame() {
    SeasonSettings s;
    s.source.kind = QStringLiteral("league");
    s.source.season = QStringLiteral("2026-2027");
    s.source.games = QStringLiteral("playoffs");
    s.import.onDecrease = QStringLiteral("apply");
    s.publish.folder = QStringLiteral("/home/org/Sync/pool");
    s.publish.kinds = QStringList{QStringLiteral("html")};
    s.publish.pdfName = QStringLiteral("classement.pdf");
    s.notify.desktop = true;
    s.mail.present = true;
    // The quotes, backslash, line break and accented letter each need right escaping or encoding
    // to survive; the semicolon and apostrophe must pass through as plain text.
    s.pool.title = QStringLiteral("Pool des \"Glorieux\" \\ 2026; l'été\n2e ligne");
    s.pool.language = QStringLiteral("fr");
    s.prizes.potCents = 20050;
    // Amounts are in cents. The 5 catches a lost leading zero, since 0.05 turned into 0.5 would
    // come back as 50, and the last 0 must stay an entry of its own.
    s.prizes.amountsCents = {10000, 5, 0};  // the splits' round trip: test_week
    s.scoring.win = 2;
    s.scoring.shutout = 2;
    const std::string text = FormatSeasonSettings(s);
    const SeasonSettings back = ParseSeasonSettings(text, QStringLiteral("pool.season"));
    QCOMPARE(back.source.kind, s.source.kind);
    QCOMPARE(back.source.season, s.source.season);
    QCOMPARE(back.source.games, s.source.games);
    QCOMPARE(back.import.onDecrease, s.import.onDecrease);
    QCOMPARE(back.publish.folder, s.publish.folder);
    QCOMPARE(back.publish.kinds, s.publish.kinds);
    QCOMPARE(back.publish.pdfName, s.publish.pdfName);
    QCOMPARE(back.publish.htmlName, QStringLiteral("index.html"));
    QVERIFY(back.notify.desktop);
    QVERIFY(back.mail.present);  // an all-default [mail] still replaces the program's
    QCOMPARE(back.pool.title, s.pool.title);
    QCOMPARE(back.pool.language, s.pool.language);
    // The fee was not set above. It comes back as -1, which keeps "no fee given" apart from a fee
    // of 0.
    QCOMPARE(back.prizes.feeCents, -1);
    QCOMPARE(back.prizes.potCents, 20050);
    QCOMPARE(back.prizes.splits, s.prizes.splits);
    QCOMPARE(back.prizes.amountsCents, s.prizes.amountsCents);
    QVERIFY(back.scoring.hasRules());
    QCOMPARE(back.scoring.win, 2);
    // Only win and shutout were changed, so goal must keep its default of 1 even though there are
    // scoring rules.
    QCOMPARE(back.scoring.goal, 1);
    // Formatting the parsed copy again also covers fields with no comparison of their own, such as
    // shutout: a written value the parser dropped or altered would change this text.
    QCOMPARE(FormatSeasonSettings(back), text);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pool.season"));
    SaveSeasonSettings(path, s);
    QCOMPARE(ReadWholeFile(path), text);
    QCOMPARE(ReadSeasonSettings(path).pool.title, s.pool.title);
}

void SeasonSettingsTest::refused_data() {
    // The column names must match the QFETCH names in refused. The second column holds a part of
    // the expected reason, so several rows stop before the message ends.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("why");
    // clang-format off
    QTest::newRow("not TOML") << QByteArray("[pool\ntitle = 1") << "Line 1:";
    QTest::newRow("a password in a section") << QByteArray("[mail]\nserver = \"m\"\npassword = \"x\"\n")
        << "Line 3: mail.password is not kept in a pool's settings";
    // The password check has to win over the section check here, or the reason would be the one
    // the last row expects for a stray top-level key.
    QTest::newRow("a password on top") << QByteArray("password = \"x\"\n") << "password is not kept";
    QTest::newRow("unknown section") << QByteArray("[scorng]\ngoal = 2\n") << "[scorng] is not a section";
    QTest::newRow("unknown key") << QByteArray("[import]\non-decrase = \"apply\"\n")
        << "import.on-decrase is not a setting of [import].";
    QTest::newRow("wrong choice") << QByteArray("[import]\non-decrease = \"maybe\"\n")
        << "import.on-decrease must be one of \"hold\", \"apply\".";
    QTest::newRow("a text for a flag") << QByteArray("[notify]\ndesktop = \"yes\"\n")
        << "notify.desktop must be true or false.";
    // 10 is the highest weight taken, so 11 is the first value past the limit.
    QTest::newRow("a weight past 10") << QByteArray("[scoring]\nwin = 11\n")
        << "scoring.win must be a whole number from 0 to 10.";
    QTest::newRow("a fractional weight") << QByteArray("[scoring]\nshutout = 1.5\n")
        << "scoring.shutout must be a whole number";
    // A season spans two consecutive years: 2026-2027 is taken, 2026-2028 is not.
    QTest::newRow("a season of two years apart") << QByteArray("[source]\nseason = \"2026-2028\"\n")
        << "source.season must be a season such as \"2026-2027\".";
    QTest::newRow("a league address over plain http") << QByteArray("[source]\nleague-url = \"http://stats.example.org/skater/summary\"\n")
        << "source.league-url \"http://stats.example.org/skater/summary\" is plain http: only https is taken";
    QTest::newRow("a league address that is none") << QByteArray("[source]\nleague-url = \"stats/skater\"\n")
        << "source.league-url \"stats/skater\" is not an https address.";
    QTest::newRow("a name with a folder") << QByteArray("[publish]\nhtml-name = \"../index.html\"\n")
        << "publish.html-name must be a plain file name";
    QTest::newRow("a negative fee") << QByteArray("[prizes]\nfee = -5\n") << "prizes.fee must be an amount";
    QTest::newRow("a key that is no section") << QByteArray("title = \"x\"\n") << "[title] is not a section";
    // clang-format on
}

void SeasonSettingsTest::refused() {
    QFETCH(QByteArray, text);
    QFETCH(QString, why);
    try {
        // The name is only a label for errors and no file is opened; the catch below checks that
        // it comes back as the error's path.
        ParseSeasonSettings(text.toStdString(), QStringLiteral("rink.season"));
        QFAIL("accepted");
    } catch (const FileError& e) {
        QCOMPARE(e.path(), QStringLiteral("rink.season"));
        QVERIFY2(e.reason().contains(why), qPrintable(e.reason()));
    }
}

void SeasonSettingsTest::sideFilesBesideThePair() {
    const PoolPaths pair{QStringLiteral("/p/rink27.def"), QStringLiteral("/p/rink27.dat")};
    QCOMPARE(SeasonSettingsPath(pair), QStringLiteral("/p/rink27.season"));
    QCOMPARE(PoolSideFilePath(pair, QStringLiteral("players")),
             QStringLiteral("/p/rink27.players"));
    // The dot is in the folder and the file has no extension. Cutting the whole path at its last
    // dot would give /p.people instead of /p.q/rink.people.
    const PoolPaths dotted{QStringLiteral("/p.q/rink"), QStringLiteral("/p.q/rink")};
    QCOMPARE(PoolSideFilePath(dotted, QStringLiteral("people")),
             QStringLiteral("/p.q/rink.people"));
}

void SeasonSettingsTest::changeKindsKeepTheirStoredTexts() {
    // The texts existing histories hold: never changed.
    const std::vector<std::pair<ChangeKind, const char*>> stored{
        {ChangeKind::Found, "found"},
        {ChangeKind::NewPool, "new pool"},
        {ChangeKind::Append, "append"},
        {ChangeKind::ManualUpdate, "manual update"},
        {ChangeKind::InternetUpdate, "internet update"},
        {ChangeKind::Import, "import"},
        {ChangeKind::Edit, "edit"},
        {ChangeKind::Undo, "undo"},
        {ChangeKind::Rules, "rules"},
    };
    // Checks both directions for each pair, so a text that is written but not recognised on
    // reading fails too.
    for (const auto& [kind, text] : stored) {
        QCOMPARE(StoredText(kind), std::string_view(text));
        QCOMPARE(ChangeKindFromStored(text), std::optional<ChangeKind>(kind));
    }
    // An unknown text gives an empty optional, so a caller can tell it from a known kind.
    QVERIFY(!ChangeKindFromStored("a newer program's kind"));
    QVERIFY(IsUpdateKind("manual update") && IsUpdateKind("internet update") &&
            IsUpdateKind("import"));
    QVERIFY(!IsUpdateKind("rules") && !IsUpdateKind("edit") && !IsUpdateKind("found") &&
            !IsUpdateKind("unknown"));
    QVERIFY(!InfoOf(ChangeKind::Found).undoable);
    QVERIFY(InfoOf(ChangeKind::Rules).undoable);
}

QTEST_GUILESS_MAIN(SeasonSettingsTest)
#include "test_season_settings.moc"

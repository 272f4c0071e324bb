// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every window fits its box: each label, button, check box, group title and window
// caption, in the fonts the program maps the forms' families to (Liberation for MS Sans Serif,
// Arial, Courier New and Times New Roman), with the texts the windows show in use: the sample
// pool's players, teams and clients, the longest team name, a name of 27 characters.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <optional>

#include "create/getpick_window.h"
#include "create/picks_builder_window.h"
#include "help/about_window.h"
#include "help/disclaimer_window.h"
#include "help/guide_window.h"
#include "help/help_window.h"
#include "internet/parser_window.h"
#include "mail/people_window.h"
#include "mail/send_window.h"
#include "platform/qt_fonts.h"
#include "platform/qt_platform.h"
#include "platform/qt_printer_setup.h"
#include "pool/picks_file.h"
#include "publish/pool_details_window.h"
#include "scoring/goalie_window.h"
#include "season/new_season_window.h"
#include "shell/main_window.h"
#include "support/french_language.h"
#include "support/main_window_fixture.h"
#include "support/season_source.h"
#include "support/shots.h"
#include "update/internet_update_window.h"
#include "update/stats_entry_window.h"
#include "views/player_stats_window.h"
#include "views/standings_window.h"
#include "views/submit_form.h"

using namespace rinkbook;
using namespace rinkbook::test;

namespace {

// Texts the program's own layout cuts, each with its reason. Keyed "window/control".
const QHash<QString, QString>& Exempt() {
    static const QHash<QString, QString> exempt = {
        {QStringLiteral("frmhock/Labfilename"),
         QStringLiteral("a path longer than its box: it shows the path's end, the file's name, "
                        "and the whole path in its tooltip")},
    };
    return exempt;
}

// What the window manager takes from a caption's width: the icon, each button it shows, and a
// margin.
int CaptionAllowance(const QWidget* window) {
    const Qt::WindowFlags f = window->windowFlags();
    const bool custom = f & Qt::CustomizeWindowHint;
    int buttons = 0;
    for (Qt::WindowType hint :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        if (!custom || (f & hint)) ++buttons;
    return 24 + 22 * buttons + 20;
}
constexpr int kDialogCaptionAllowance = 110;

QString Path(const QWidget* w) {
    return w->window()->objectName() + QLatin1Char('/') + w->objectName();
}

QString Plain(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The room QLabel gives its text: inside the frame and margin, less the indent it keeps from a
// frame on the side the text is aligned to (half an "x", unless an indent is set).
QRect LabelRoom(const QLabel* label) {
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        const Qt::Alignment a =
            QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (a & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (a & Qt::AlignRight) room.setRight(room.right() - indent);
        if (a & Qt::AlignTop) room.setTop(room.top() + indent);
        if (a & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    return room;
}

QString LabelProblem(const QLabel* label) {
    // A label that names a buddy shows its access key underlined, not as "&".
    const QString text = label->buddy() ? Plain(label->text()) : label->text();
    if (text.isEmpty()) return {};
    const QFontMetrics fm = label->fontMetrics();
    const QRect room = LabelRoom(label);
    if (label->wordWrap() || Qt::mightBeRichText(text)) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label->height());
        return {};
    }
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    const int width = WidestLine(fm, text);
    if (width > room.width())
        return QStringLiteral("needs %1 px, has %2").arg(width).arg(room.width());
    // The ink of the text, not the font's whole line (whose leading may pass the box unseen).
    const int height = fm.tightBoundingRect(text).height() + (lines - 1) * fm.lineSpacing();
    if (height > room.height())
        return QStringLiteral("needs %1 px of height, has %2").arg(height).arg(room.height());
    return {};
}

QString ButtonProblem(const QAbstractButton* button) {
    const QString text = Plain(button->text());
    if (text.isEmpty()) return {};
    const QFontMetrics fm = button->fontMetrics();
    QStyle* style = button->style();
    int room = button->width();
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        const bool check = qobject_cast<const QCheckBox*>(button);
        room -= style->pixelMetric(
                    check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr,
                    button) +
                style->pixelMetric(
                    check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                    nullptr, button);
    } else {
        // The bevel and the margin a push button keeps inside it.
        room -= style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        if (!button->icon().isNull()) room -= button->iconSize().width() + 4;
    }
    const int width = WidestLine(fm, text);
    if (width > room) return QStringLiteral("needs %1 px, has %2").arg(width).arg(room);
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    if (fm.tightBoundingRect(text).height() + (lines - 1) * fm.lineSpacing() > button->height())
        return QStringLiteral("taller than its %1 px").arg(button->height());
    return {};
}

// On a tab other than the current one: laid out only once its tab is chosen, so checked then.
bool OnHiddenTab(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const auto* pages = qobject_cast<const QStackedWidget*>(p->parentWidget());
        if (pages && qobject_cast<const QTabWidget*>(pages->parentWidget()) &&
            pages->currentWidget() != p)
            return true;
    }
    return false;
}

// Every text of the window and of the windows it owns, as shown now.
QStringList Problems(QWidget* window) {
    QStringList problems;
    auto report = [&](const QWidget* w, const QString& text, const QString& problem) {
        if (problem.isEmpty() || Exempt().contains(Path(w))) return;
        problems << QStringLiteral("%1 \"%2\": %3").arg(Path(w), text.left(60), problem);
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w->window() != window) continue;  // checked as a window of its own
        if (OnHiddenTab(w, window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            report(label, label->text(), LabelProblem(label));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            report(button, button->text(), ButtonProblem(button));
        else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            // Each title whole within the pane, without scrolling sideways.
            const int margin =
                2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                const QRect rect = tree->visualItemRect(*it);
                const int width = tree->fontMetrics().horizontalAdvance((*it)->text(0)) + margin;
                if (rect.left() + width > tree->viewport()->width())
                    report(tree, (*it)->text(0),
                           QStringLiteral("needs %1 px, has %2")
                               .arg(width)
                               .arg(tree->viewport()->width() - rect.left()));
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            const int width = group->fontMetrics().horizontalAdvance(Plain(group->title()));
            if (width + 16 > group->width())
                report(group, group->title(),
                       QStringLiteral("title needs %1 px, has %2")
                           .arg(width + 16)
                           .arg(group->width()));
        }
    }
    // The caption, where the window's width is its own to keep (a fixed size).
    const QString caption = window->windowTitle();
    if (!caption.isEmpty() && window->minimumWidth() == window->maximumWidth()) {
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int width = QFontMetrics(bold).horizontalAdvance(caption) + CaptionAllowance(window);
        if (width > window->width())
            problems << QStringLiteral("%1 caption \"%2\": needs %3 px, has %4")
                            .arg(window->objectName(), caption)
                            .arg(width)
                            .arg(window->width());
    }
    return problems;
}

struct Fixture : MainWindowFixture {
    Fixture() : MainWindowFixture(QSize(1280, 1024)) {
        dialogs.answerFile(dir.file(QStringLiteral("sample.dat")));
        window->openPool();
        window->showMaximized();
    }
    template <class W>
    W* find(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name)) return qobject_cast<W*>(w);
        return nullptr;
    }
};

}  // namespace

class FitTest : public QObject {
    Q_OBJECT
private slots:
    // The fonts as the program sets them at start.
    void initTestCase() {
        MapFormFonts();
        UseFormsDefaultFont();
    }
    void formFontsAreTheStandIns();
    void textsFitInEveryWindow_data();
    void textsFitInEveryWindow();
    void dialogCaptionsFit_data();
    void dialogCaptionsFit();
};

void FitTest::formFontsAreTheStandIns() {
    // The program maps the forms' families itself; the windows' fonts resolve to the stand-ins.
    Fixture f;
    QCOMPARE(QFontInfo(f.window->font()).family(), QStringLiteral("Liberation Sans"));
    f.trigger("mnuiplayersstats");
    auto* grid = f.find<PlayerStatsWindow>("frmhock")->findChild<QWidget*>("MSFlexGrid2");
    QCOMPARE(QFontInfo(grid->font()).family(), QStringLiteral("Liberation Mono"));
    StatsEntryWindow entry(f.dialogs);
    QCOMPARE(QFontInfo(entry.font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(entry.findChild<QLabel*>("Label1")->font()).family(),
             QStringLiteral("Liberation Sans"));
    ShowInternetUpdateWindow(*f.window);
    QCOMPARE(QFontInfo(f.find<QWidget>("internetupdate")->font()).family(),
             QStringLiteral("Liberation Sans"));
    // The forms that name no font: their designer's default.
    GuideWindow guide;
    QCOMPARE(QFontInfo(guide.font()).family(), QStringLiteral("Liberation Sans"));
}

void FitTest::textsFitInEveryWindow_data() {
    QTest::addColumn<bool>("french");
    QTest::newRow("English") << false;
    // French runs about a fifth longer, in the same fixed boxes.
    QTest::newRow("French") << true;
}

void FitTest::textsFitInEveryWindow() {
    QFETCH(bool, french);
    std::optional<FrenchLanguage> language;
    if (french) {
        language.emplace();
        QVERIFY(language->loaded());
    }
    Fixture f;
    QStringList problems;
    auto check = [&](QWidget* w, const char* shot) {
        QVERIFY2(w, shot);
        w->show();
        problems << Problems(w);
        Shot(w, (french ? QStringLiteral("fr-") : QString()) + QString::fromLatin1(shot));
    };
    check(f.window.get(), "fit-Divivivo");

    f.trigger("mnuiplayersstats");
    auto* players = f.find<PlayerStatsWindow>("frmhock");
    QVERIFY(players);
    players->findChild<QWidget*>("Frame1")->show();
    check(players, "fit-frmhock");

    // Every client's page: their names, teams and numbers.
    f.trigger("mnuiclientstats");
    auto* standings = f.find<StandingsWindow>("frmplstats");
    for (int c = 1; c <= f.app.pool.clientCount.value(); ++c) {
        standings->ShowClientPage(c);
        check(standings, "fit-frmplstats");
    }

    StatsEntryWindow entry(f.dialogs, f.window.get());
    entry.setPlayer(QStringLiteral("VANBIESBROUCK, JOHN        "));
    entry.setTeam(QStringLiteral("COLUMBUS BLUE JACKETS"));
    check(&entry, "fit-frmupdate");

    ShowInternetUpdateWindow(*f.window);
    auto* internet = f.find<QWidget>("internetupdate");
    QVERIFY(internet);
    // The pick searched for, the page's name compared and the one found: texts of 27 characters.
    for (const char* label : {"labfind", "Labtarget", "Labfound"})
        internet->findChild<QLabel*>(label)->setText(QStringLiteral("VANBIESBROUCK, JOHN        "));
    check(internet, "fit-internetupdate");

    f.dialogs.answerInput(QStringLiteral("2"));
    GetPickWindow getpick(f.app, f.services, LoadPicksTable(f.dir.file("pickfile.pik")), {}, 0,
                          f.window.get());
    QVERIFY(getpick.load());
    check(&getpick, "fit-GETPICK");

    f.trigger("mnuinewpick");
    check(f.find<QWidget>("Form1"), "fit-Form1");

    f.trigger("mnuiparsefile");
    check(f.find<QWidget>("parser"), "fit-parser");

    SubmitForm submit(LoadPicksTable(f.dir.file("pickfile.pik")), "WEST HOCKEY POOL - SUBMIT FORM",
                      f.services, f.dir.path(), f.window.get());
    check(&submit, "fit-frmsubmit");

    GuideWindow guide(f.window.get());
    check(&guide, "fit-Form2");
    f.trigger("mnuiabout");
    check(f.find<QWidget>("frmabout"), "fit-frmabout");
    f.trigger("mnuidisclaim");
    check(f.find<QWidget>("Disclaimer"), "fit-Disclaimer");
    f.trigger("mnuihelp");
    check(f.find<QWidget>("vovuhelp"), "fit-vovuhelp");

    PrinterSetupDialog setup(f.printer, {QStringLiteral("Office"), QStringLiteral("Lab")});
    check(&setup, "fit-printsetup");

    // The Season menu's windows.
    f.trigger("mnuiimport");
    check(f.find<QWidget>("frmimport"), "fit-frmimport");
    f.trigger("mnuihistory");
    check(f.find<QWidget>("frmhistory"), "fit-frmhistory");
    PeopleWindow people(*f.window, f.window.get());
    check(&people, "fit-frmpeople");
    SendWindow send(*f.window, f.window.get());
    check(&send, "fit-frmsend");
    // The weekly routine's form, with the long texts an organiser types into it.
    f.trigger("mnuiroutine");
    auto* routine = f.find<QWidget>("frmroutine");
    QVERIFY(routine);
    routine->findChild<QLineEdit*>("txtwebdav")
        ->setText("https://organiser@cloud.example.org/remote.php/dav/files/organiser/pool/");
    check(routine, "fit-frmroutine");
    GoalieWindow goalies(*f.window, f.window.get());
    check(&goalies, "fit-frmgoalies");
    // Pool Details, each of its tabs, the prizes' preview filled.
    PoolDetailsWindow* details = ShowPoolDetailsWindow(*f.window);
    for (int tab = 0; tab < details->tabs()->count(); ++tab) {
        details->tabs()->setCurrentIndex(tab);
        check(details, qPrintable(QStringLiteral("fit-frmpooldetails-%1").arg(tab)));
    }
    details->findChild<QRadioButton*>("optfee")->click();
    details->findChild<QLineEdit*>("txtfee")->setText(QStringLiteral("10"));
    details->findChild<QLineEdit*>("txtsplits")->setText(QStringLiteral("50, 20, 15, 10, 5"));
    check(details, "fit-frmpooldetails-prizes");
    details->close();
    // The new season's layout page, its 14 boxes filled, and its other pages.
    f.dir.write("league.json", InventedLeagueJson(400));
    NewSeasonWindow* season = ShowNewSeasonWindow(*f.window);
    season->findChild<QLineEdit*>("txtsource")->setText(f.dir.file("league.json"));
    QVERIFY(season->readSource());
    check(season, "fit-frmnewseason-players");
    season->next();
    season->fillByPoints();
    check(season, "fit-frmnewseason");
    season->next();
    check(season, "fit-frmnewseason-picks");

    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void FitTest::dialogCaptionsFit_data() {
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("french");
    QTest::addColumn<QByteArray>("context");  // of the title and the text, for the translator
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    struct Row {
        const char* name;
        bool input;
        const char* context;
        const char* title;
        const char* text;
    };
    // clang-format off
    const Row rows[] = {
        {"count of a new pool", true, "rinkbook::GetPickWindow", "Number of Clients", "Enter Number of Clients"},
        {"count of an append", true, "rinkbook::GetPickWindow", "Enter Number of Clients", "Number of Clients\rto append to end \rof the file:\r/p/a.dat"},
        {"date of an update", true, "Update", "DATE OF UPDATE", "Enter Date of update\r or Press Enter for\rtodays date-\r\r12-22-2026"},
        {"screen too low", false, "rinkbook::MainWindow", "Screen Resolution too low", "Rinkbook requires 800X600 or better."},
        {"disconnect", false, "rinkbook::ParserWindow", "Internet disconnection", "Do you want to Disconnect ?"},
        {"a missed pick", false, "rinkbook::GetPickWindow", "Pick missing", "You missed a pick!"},
        {"a zero entered", false, "rinkbook::StatsEntryWindow", "Zirara Dude", "You entered 0 for goals."},
    };
    // clang-format on
    for (bool french : {false, true})
        for (const Row& r : rows)
            QTest::newRow(qPrintable(QString::fromLatin1(r.name) + (french ? " (French)" : "")))
                << r.input << french << QByteArray(r.context) << QString::fromLatin1(r.title)
                << QString::fromLatin1(r.text);
}

void FitTest::dialogCaptionsFit() {
    // The real input and message boxes are wide enough for their title ("Numb...Clients" no more).
    QFETCH(bool, input);
    QFETCH(bool, french);
    QFETCH(QByteArray, context);
    QFETCH(QString, title);
    QFETCH(QString, text);
    std::optional<FrenchLanguage> language;
    if (french) {
        language.emplace();
        QVERIFY(language->loaded());
        const QString english = title;
        title = QCoreApplication::translate(context.constData(), english.toLatin1().constData());
        QVERIFY2(title != english, qPrintable(english + " has no French"));
        // The text stays the English one: a longer French text could only widen the box.
    }
    QtDialogs dialogs;
    int width = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((qobject_cast<QInputDialog*>(w) || qobject_cast<QMessageBox*>(w)) &&
                w->isVisible()) {
                width = w->width();
                Shot(w, QStringLiteral("fit-dialog-") + title);
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            }
    });
    if (input)
        dialogs.input(text, title, QString());
    else
        dialogs.message(text, title, MsgButtons::Ok, MsgIcon::None, MsgResult::Ok);
    // The window manager draws the title in a font of its own, often larger than the program's:
    // a bold one of 11 points.
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSizeF(11);
    const int needed = QFontMetrics(bold).horizontalAdvance(title) + kDialogCaptionAllowance;
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

QTEST_MAIN(FitTest)
#include "test_fit.moc"

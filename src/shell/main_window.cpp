// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QSettings>

#include "base/errors.h"
#include "create/create_commands.h"
#include "help/about_window.h"
#include "help/disclaimer_window.h"
#include "help/guide_window.h"
#include "help/help_window.h"
#include "help/show_once.h"
#include "history/history_commands.h"
#include "imports/import_window.h"
#include "internet/parser_window.h"
#include "internet/stats_parser.h"
#include "mail/mail_commands.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_busy.h"
#include "platform/screen.h"
#include "platform/translations.h"
#include "platform/twips.h"
#include "pool/pool_files.h"
#include "publish/export_commands.h"
#include "scoring/goalie_window.h"
#include "season/new_season_window.h"
#include "shell/form_names.h"
#include "shell/picture_button_widget.h"
#include "shell/pool_file_watcher.h"
#include "shell/pool_status_widget.h"
#include "shell/recent_pools_menu.h"
#include "shell/season_menu.h"
#include "update/internet_update_window.h"
#include "update/stats_entry_window.h"
#include "views/print_preview_commands.h"
#include "views/qt_print_job.h"
#include "views/reports.h"
#include "views/submit_form.h"
#include "views/view_commands.h"
#include "weekly/routine_window.h"
#include "widgets/window_style.h"

namespace rinkbook {

namespace {

struct PictureLayout {
    int number;
    int left;
    const char* hint;
    const char* icon;
    void (MainWindow::*command)();
};

// In the order of the toolbar, left to right.
const PictureLayout kPictures[] = {
    {8, 0, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Open File"), "open", &MainWindow::openPool},
    {11, 480, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Exit"), "exit", &MainWindow::exitProgram},
    {1, 960, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "View client stats."), "clients",
     &MainWindow::allClientStats},
    {2, 1440, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "View hockey player stats."), "players",
     &MainWindow::allPlayersStats},
    {5, 1920, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Make pool."), "makepool",
     &MainWindow::makeNewPool},
    {7, 2400, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Printer Setup"), "printsetup",
     nullptr},  // shows its hint; a click runs nothing
    {3, 2880, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Print players stats."), "printplayers",
     &MainWindow::printPlayersStats},
    {4, 3360, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Print Clients Only"), "printclientsonly",
     &MainWindow::printClientsOnly},
    {9, 3840, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Print all stats."), "printclients",
     &MainWindow::printClientsStats},
    {10, 4320, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Parse internet file"), "parse",
     &MainWindow::parseInternetFile},
    {6, 4800, QT_TRANSLATE_NOOP("rinkbook::MainWindow", "Internet update."), "internetupdate",
     &MainWindow::internetUpdate},
};

}  // namespace

MainWindow::MainWindow(AppContext& app, Services& services, QWidget* parent)
    : QMainWindow(parent), app_(app), services_(services) {
    setObjectName(QLatin1String(form::kMainWindow));
    setWindowTitle(QStringLiteral("RINKBOOK"));
    setFont(WindowFont(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette p = palette();
    // Disabled menus must still read as grey text on the grey window.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    setPalette(p);
    SetBackground(*this, kWindowGrey);
    BuildMenus();
    BuildControls();
    views_ = std::make_unique<ViewCommands>(app_, services_, *this, *clientChoice_);
    season_ = new SeasonMenu(*menuBar(), *helpMenu_, app_, this);
    connect(this, &MainWindow::poolOpened, season_, &SeasonMenu::refresh);
    connect(this, &MainWindow::poolOpened, views_.get(), &ViewCommands::poolReplaced);
    recentPools_ = new RecentPoolsMenu(
        *season_, services_.settings, [this](const QString& path) { openPoolFile(path); }, this);
    connect(this, &MainWindow::poolOpened, this, [this] { recentPools_->add(app_.pool.dataPath); });
    // The status bar follows every replacement of the pool and the end of every update.
    statusBar_ = new PoolStatusBar(this);
    setStatusBar(statusBar_);
    // The form keeps its grey; the menu bar and the status bar around it are the desktop's.
    FollowApplicationPalette(*menuBar());
    FollowApplicationPalette(*statusBar_);
    connect(this, &MainWindow::poolOpened, this, &MainWindow::RefreshStatus);
    connect(&app_.updateRunning, &WatchedFlag::changed, this, &MainWindow::RefreshStatus);
    // Another program's change of the open pool (a scheduled import) is read in as it lands.
    poolWatcher_ = new PoolFileWatcher(
        app_, services_.clock,
        [this] {
            emit poolOpened();
            statusBar_->showMessage(
                tr("The pool's files were changed by another program; they have been read "
                   "again."),
                15000);
        },
        this);
    connect(this, &MainWindow::poolOpened, poolWatcher_, &PoolFileWatcher::follow);
    // The subsystems beyond the program's own menus add their Season entries from here on.
    AddImportEntries(*this);
    AddHistoryEntries(*this);
    AddPublishEntries(*this);
    AddMailEntries(*this);
    AddWeeklyEntries(*this);
    AddPrintPreviewEntries(*this);
    RestorePrintSetup();
    AddNewSeasonEntries(*this);
    AddScoringEntries(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::RefreshStatus() {
    statusBar_->showPool(app_.pool);
}

// Back in the main window after a command's own window: the pool may have changed meanwhile.
void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshStatus();
    // The desktop's palette changed (a dark theme chosen): this window's own changes with it.
    if (event->type() == QEvent::PaletteChange && statusBar_) {
        FollowApplicationPalette(*menuBar());
        FollowApplicationPalette(*statusBar_);
    }
    QMainWindow::changeEvent(event);
}

ProgressSink& MainWindow::statsSurface() {
    return views_->statsSurface();
}

QAction* MainWindow::AddEntry(QMenu* menu, const char* objectName, const QString& caption,
                              void (MainWindow::*slot)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    fileMenu_ = addMenu("mnufile", tr("File"));
    QAction* open = AddEntry(fileMenu_, "mnuiopen", tr("O&pen..."), &MainWindow::openPool);
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("mnuibar"));
    QAction* exit = AddEntry(fileMenu_, "mnuiexit", tr("Exit"), &MainWindow::exitProgram);
    // The usual keys, as keys of the window: a shortcut on the entry itself would be shown beside
    // its caption. Each does only what the entry would, so nothing while the menus are blocked.
    // Ctrl+O and Ctrl+Q whatever the desktop's own standard keys are (some have no Quit key).
    auto addKey = [this](const char* name, QKeyCombination key, QMenu* menu, QAction* entry) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, menu, entry] {
            if (menuBar()->isEnabled() && menu->menuAction()->isEnabled() && entry->isEnabled())
                entry->trigger();
        });
        addAction(action);
    };
    addKey("openKey", Qt::CTRL | Qt::Key_O, fileMenu_, open);
    addKey("exitKey", Qt::CTRL | Qt::Key_Q, fileMenu_, exit);

    updateMenu_ = addMenu("mnuedit", tr("Update Stats"));
    AddEntry(updateMenu_, "mnuiupdate", tr("Manual Update"), &MainWindow::manualUpdate);

    viewMenu_ = addMenu("mnuview", tr("View"));
    AddEntry(viewMenu_, "mnuiclientstats", tr("All Client Stats..."), &MainWindow::allClientStats);
    AddEntry(viewMenu_, "mnuiplayersstats", tr("All Players Stats..."),
             &MainWindow::allPlayersStats);
    AddEntry(viewMenu_, "mnuisingleplayer", tr("Single Clients..."), &MainWindow::singleClients);

    createMenu_ = addMenu("mnucreate", tr("Create"));
    AddEntry(createMenu_, "mnuimakepool", tr("Make New Pool..."), &MainWindow::makeNewPool);
    AddEntry(createMenu_, "mnuiappend", tr("Append to Pool..."), &MainWindow::appendToPool);
    AddEntry(createMenu_, "mnuinewpick", tr("Create New Pickfile..."),
             &MainWindow::createNewPickfile);

    printMenu_ = addMenu("mnuprint", tr("Print"));
    AddEntry(printMenu_, "mnuipsetup", tr("Print Setup"), &MainWindow::printSetup);
    AddEntry(printMenu_, "mnuipClients", tr("Print Clients STATS"), &MainWindow::printClientsStats);
    AddEntry(printMenu_, "mnuipClientsonly", tr("Print Clients Only"),
             &MainWindow::printClientsOnly);
    AddEntry(printMenu_, "mnuipplayersstats", tr("Print Players STATS"),
             &MainWindow::printPlayersStats);
    AddEntry(printMenu_, "mnuiprtfrm", tr("Print Submit Form"), &MainWindow::printSubmitForm);

    internetMenu_ = addMenu("mnuinternet", tr("Internet"));
    parseFileEntry_ = AddEntry(internetMenu_, "mnuiparsefile", tr("Parse Internet File..."),
                               &MainWindow::parseInternetFile);
    internetUpdateEntry_ = AddEntry(internetMenu_, "mnuiintupdate", tr("Internet Update..."),
                                    &MainWindow::internetUpdate);

    helpMenu_ = addMenu("mnuhelp", tr("Help"));
    AddEntry(helpMenu_, "mnuihelp", tr("Help..."), &MainWindow::help);
    AddEntry(helpMenu_, "mnuidisclaim", tr("Disclaimer..."), &MainWindow::disclaimer);
    AddEntry(helpMenu_, "mnuiabout", tr("About"), &MainWindow::about);
    AddEntry(helpMenu_, "mnuihelpint", tr("Internet Step by Step"),
             &MainWindow::internetStepByStep);

    // F1 anywhere in the program opens the help file.
    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("helpKey"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::ApplicationShortcut);
    connect(f1, &QAction::triggered, this, &MainWindow::help);
    addAction(f1);
    InstallModalHelpKey(this, [this] { this->help(); });
}

void MainWindow::BuildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);
    const QString art = app_.shippedFile(QStringLiteral("art/"));

    for (const PictureLayout& layout : kPictures) {
        auto* button = new PictureButton(
            QStringLiteral("Picture%1").arg(layout.number), tr(layout.hint),
            art + QString::fromLatin1(layout.icon) + QStringLiteral(".svg"), central);
        button->setGeometry(TwipsRect(layout.left, 0, 495, 495));
        if (layout.command) connect(button, &PictureButton::clicked, this, layout.command);
        pictures_[static_cast<std::size_t>(layout.number)] = button;
    }
    // Picture6 and Picture10 are hidden from the start; start-up hides the others that need a pool.
    pictures_[6]->hide();
    pictures_[10]->hide();

    hintLabel_ = new QLabel(central);
    hintLabel_->setObjectName(QStringLiteral("Label1"));
    hintLabel_->setGeometry(TwipsRect(5640, 120, 1695, 255));
    SetBackground(*hintLabel_, Qt::white);
    for (PictureButton* b : pictures_)
        if (b)
            connect(b, &PictureButton::hovered, hintLabel_,
                    [this, font = hintLabel_->font()](const QString& hint) {
                        hintLabel_->setText(hint);
                        // A longer hint (the French ones) is made smaller to fit its box.
                        FitLabelFont(hintLabel_, font);
                    });

    toolbarRule_ = new QFrame(central);
    toolbarRule_->setObjectName(QStringLiteral("Shape1"));
    toolbarRule_->setGeometry(TwipsRect(0, 480, 12015, 15));
    SetBackground(*toolbarRule_, Qt::black);

    clientChoice_ = new QComboBox(central);
    clientChoice_->setObjectName(QStringLiteral("Combo1"));
    clientChoice_->setEditable(true);
    clientChoice_->setInsertPolicy(QComboBox::NoInsert);
    clientChoice_->setEditText(tr("Pick a choice."));
    clientChoice_->setGeometry(TwipsRect(0, 480, 2175, 315));
    clientChoice_->hide();

    titlePicture_ = new QLabel(central);
    titlePicture_->setObjectName(QStringLiteral("Image1"));
    titlePicture_->setScaledContents(true);
    titlePicture_->setAccessibleName(QStringLiteral("Rinkbook"));
    titlePicture_->setAccessibleDescription(tr("The program's title picture"));
    titlePicture_->hide();
    titlePicture_->lower();

    // The program's icon for every window, also those made without a parent (the help, a
    // message shown while no window is active): the window manager shows no stranger's icon.
    QIcon programIcon(art + QStringLiteral("rinkbook.svg"));
    if (!programIcon.isNull()) {
        QApplication::setWindowIcon(programIcon);
        setWindowIcon(programIcon);
    }
}

bool MainWindow::startUp() {
    const QSize screen = services_.screen.size();
    if (!ScreenTallEnough(screen.height())) {
        services_.dialogs.message(
            tr("Rinkbook requires 800X600 or better.\rGo to Windows setup and change the\r"
               "resolution or check your video card\r documentation."),
            tr("Screen Resolution too low"), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    setGeometry(0, 0, screen.width(), screen.height());
    PlaceTitlePicture();
    updateMenu_->menuAction()->setEnabled(false);
    viewMenu_->menuAction()->setEnabled(false);
    printMenu_->menuAction()->setEnabled(false);
    internetMenu_->menuAction()->setEnabled(false);
    internetUpdateEntry_->setEnabled(false);
    for (int n : {1, 2, 3, 4, 5, 7, 9}) pictures_[static_cast<std::size_t>(n)]->hide();
    if (app_.appDir.isEmpty()) app_.appDir = QCoreApplication::applicationDirPath();
    // What a download or parse killed part way left in the program's folder: its commit is
    // finished, its temporaries go.
    try {
        RecoverStatsFiles(app_.appDir);
    } catch (const RinkbookError& e) {
        services_.dialogs.message(e.message());
    }
    // The French copy of the help file under a French language; the English one otherwise, or
    // when the copy is missing.
    const QString frenchHelp = app_.shippedFile(QStringLiteral("vovu.fr.html"));
    helpFile_ = UiLanguage() == Language::French && QFileInfo::exists(frenchHelp)
                    ? frenchHelp
                    : app_.shippedFile(QStringLiteral("vovu.html"));
    internetMenu_->menuAction()->setEnabled(true);
    parseFileEntry_->setEnabled(true);
    return true;
}

void MainWindow::PlaceTitlePicture() {
    // Three quarters of the screen each way, centred.
    const QSize screen = services_.screen.size();
    const int w = screen.width() * 3 / 4;
    const int h = screen.height() * 3 / 4;
    titlePicture_->setGeometry((screen.width() - w) / 2, (screen.height() - h) / 2, w, h);
    // Drawn at the size it is shown, in the screen's own pixels, so that it stays sharp on a
    // high-density screen instead of a small picture stretched.
    const qreal ratio = devicePixelRatioF();
    QImageReader reader(app_.shippedFile(QStringLiteral("art/title.svg")));
    reader.setScaledSize(QSize(w, h) * ratio);
    QPixmap title = QPixmap::fromImage(reader.read());
    if (title.isNull()) return;
    title.setDevicePixelRatio(ratio);
    titlePicture_->setPixmap(title);
}

void MainWindow::EnterPoolOpenState() {
    updateMenu_->menuAction()->setEnabled(true);
    viewMenu_->menuAction()->setEnabled(true);
    printMenu_->menuAction()->setEnabled(true);
    helpMenu_->menuAction()->setEnabled(true);
    internetUpdateEntry_->setEnabled(true);
    titlePicture_->show();
    for (int n : {1, 2, 3, 4, 5, 7, 9, 6, 10}) pictures_[static_cast<std::size_t>(n)]->show();
    poolOpenState_ = true;
}

void MainWindow::openPool() {
    QDir::setCurrent(app_.appDir);
    // The busy pointer comes with the reading (openPoolFile), never over the choosing.
    const QString chosen =
        services_.dialogs.openFile(app_.appDir, PoolFileFilter(), QStringLiteral("dat"));
    if (!ChoosePoolPaths(chosen)) return;
    openPoolFile(chosen);
}

bool MainWindow::openPoolFile(const QString& chosen) {
    try {
        PoolState opened;
        {
            BusyCursor busy;
            opened = OpenPoolFiles(chosen, services_.clock.today());
        }
        app_.pool = std::move(opened);
    } catch (const RinkbookError& e) {
        services_.dialogs.message(tr("The pool could not be opened.\r%1").arg(e.message()));
        return false;
    }
    EnterPoolOpenState();
    emit poolOpened();
    return true;
}

void MainWindow::exitProgram() {
    if (ending_) return;
    ending_ = true;
    // A download or parse under way stops and writes nothing: every change the organiser made is
    // in the files already, and nothing half fetched may replace them once the program is gone.
    for (ParserWindow* download :
         findChildren<ParserWindow*>(QLatin1String(form::kDownload), Qt::FindDirectChildrenOnly))
        download->abandon();
    // Every window is asked, also after one has refused (an internet update that is running
    // refuses, and stops at once without saving); the main window last.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this) windows.emplace_back(window);
    for (const QPointer<QWidget>& window : windows)
        if (window && window->isVisible()) window->close();
    close();
    // Not quit(): that asks every window again, and one that waits on its work could refuse.
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window through its frame ends the program, as Exit does.
    event->accept();
    exitProgram();
}

namespace {
// Print Setup's orientation outlives the program, beside Recent Pools in its settings.
const QString kOrientationKey = QStringLiteral("print/orientation");
}  // namespace

void MainWindow::printSetup() {
    if (!services_.dialogs.printerSetup(services_.printer) || !services_.settings) return;
    services_.settings->setValue(
        kOrientationKey, services_.printer.pageLayout().orientation() == QPageLayout::Landscape
                             ? QStringLiteral("landscape")
                             : QStringLiteral("portrait"));
}

void MainWindow::RestorePrintSetup() {
    if (!services_.settings) return;
    const QString orientation = services_.settings->value(kOrientationKey).toString();
    if (orientation == QStringLiteral("landscape"))
        services_.printer.setPageOrientation(QPageLayout::Landscape);
    else if (orientation == QStringLiteral("portrait"))
        services_.printer.setPageOrientation(QPageLayout::Portrait);
}

// The commands of the other subsystems: each hands over to its window or command.
void MainWindow::manualUpdate() {
    RunManualUpdate(*this);
}

void MainWindow::allClientStats() {
    views_->allClientStats();
}

void MainWindow::allPlayersStats() {
    views_->allPlayersStats();
}

void MainWindow::singleClients() {
    views_->singleClients();
}

void MainWindow::makeNewPool() {
    MakeNewPool(*this);
}

void MainWindow::appendToPool() {
    AppendToPool(*this);
}

void MainWindow::createNewPickfile() {
    CreateNewPickfile(*this);
}

void MainWindow::parseInternetFile() {
    // One download window at a time: a second request brings it forward. A closed one is on its
    // way out.
    ParserWindow* window = nullptr;
    for (ParserWindow* w :
         findChildren<ParserWindow*>(QLatin1String(form::kDownload), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) window = w;
    if (!window) {
        window = new ParserWindow(app_, services_, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::internetUpdate() {
    ShowInternetUpdateWindow(*this);
}

// The reports print with the busy pointer; the choice of a PDF file comes before it.
void MainWindow::printClientsStats() {
    RunPrintJob(
        services_, app_.appDir, PoolPaths{app_.pool.headerPath, app_.pool.dataPath},
        [this](Printer& printer) {
            BusyCursor busy;
            PrintClientsStats(app_.pool, printer);
        },
        PrintJobName(PreviewReportTitle(PreviewReport::ClientsStats), app_.pool));
}

void MainWindow::printClientsOnly() {
    RunPrintJob(
        services_, app_.appDir, PoolPaths{app_.pool.headerPath, app_.pool.dataPath},
        [this](Printer& printer) {
            BusyCursor busy;
            PrintClientsOnly(app_.pool, printer);
        },
        PrintJobName(PreviewReportTitle(PreviewReport::ClientsOnly), app_.pool));
}

void MainWindow::endPendingEdit() {
    views_->endPendingEdit();
}

void MainWindow::printPlayersStats() {
    // The report reloads the tables from the data file.
    views_->endPendingEdit();
    std::optional<QString> notReadBack;
    RunPrintJob(
        services_, app_.appDir, PoolPaths{app_.pool.headerPath, app_.pool.dataPath},
        [this, &notReadBack](Printer& printer) {
            BusyCursor busy;
            notReadBack = PrintPlayersStats(app_.pool, printer, statsSurface());
        },
        PrintJobName(PreviewReportTitle(PreviewReport::PlayersStats), app_.pool));
    if (notReadBack)
        services_.dialogs.message(
            tr("The pool could not be read back from its data file.\r%1\rThe pool stays as it "
               "was before the report.")
                .arg(*notReadBack));
}

void MainWindow::printSubmitForm() {
    RunSubmitForm(this, app_, services_);
}

// F1 and "Help...": the help file at the topic of the window in which it was asked for.
void MainWindow::help() {
    QWidget* active = QApplication::activeWindow();
    ShowHelp(helpFile_, active ? active : this);
}

void MainWindow::disclaimer() {
    ShowOnce<DisclaimerWindow>(this, QLatin1String(form::kDisclaimer));
}

void MainWindow::about() {
    AboutWindow* window = ShowOnce<AboutWindow>(this, QLatin1String(form::kAbout));
    window->setFocus();
}

void MainWindow::internetStepByStep() {
    ShowOnce<GuideWindow>(this, QLatin1String(form::kGuide));
}

}  // namespace rinkbook

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window (Divivivo): the menus, the row of picture buttons with their hint label, the
// title picture shown once a pool is open, and the client chooser of the single-client view.

#include <QMainWindow>
#include <array>
#include <memory>

#include "base/progress.h"
#include "platform/services.h"
#include "pool/pool_state.h"
#include "shell/shell.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace rinkbook {

class PictureButton;
class PoolFileWatcher;
class PoolStatusBar;
class RecentPoolsMenu;
class SeasonMenu;
class ViewCommands;

class MainWindow : public QMainWindow, public Shell {
    Q_OBJECT
public:
    MainWindow(AppContext& app, Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up steps. False when the program must end (a screen that is too low).
    bool startUp();

    AppContext& app() override { return app_; }
    Services& services() override { return services_; }
    ProgressSink& statsSurface() override;
    QMainWindow& mainWindow() override { return *this; }
    void poolReplaced() override { emit poolOpened(); }
    SeasonMenu& seasonMenu() override { return *season_; }
    void endPendingEdit() override;
    bool openPool(const QString& dataPath) override { return openPoolFile(dataPath); }

    // The help file registered at start-up.
    const QString& helpFile() const { return helpFile_; }
    // True once a pool has been opened.
    bool poolOpenState() const { return poolOpenState_; }

    PictureButton* picture(int number) const { return pictures_[static_cast<std::size_t>(number)]; }
    QComboBox* clientChoice() const { return clientChoice_; }

    // Opens the pool of either file of a pair (the Open command after its dialog; a pool named at
    // start). A pool that cannot be read is reported and the open pool stays as it was.
    bool openPoolFile(const QString& chosen);
    // Season > Recent Pools.
    RecentPoolsMenu& recentPools() { return *recentPools_; }

public slots:
    void openPool();
    void exitProgram();
    void manualUpdate();
    void allClientStats();
    void allPlayersStats();
    void singleClients();
    void makeNewPool();
    void appendToPool();
    void createNewPickfile();
    void printSetup();
    void printClientsStats();
    void printClientsOnly();
    void printPlayersStats();
    void printSubmitForm();
    void parseInternetFile();
    void internetUpdate();
    void help();
    void disclaimer();
    void about();
    void internetStepByStep();

protected:
    void closeEvent(QCloseEvent* event) override;

signals:
    // A pool has been opened (or reopened) and replaced the one before.
    void poolOpened();

protected:
    void changeEvent(QEvent* event) override;

private:
    void RestorePrintSetup();
    void RefreshStatus();
    void BuildMenus();
    void BuildControls();
    void EnterPoolOpenState();
    QAction* AddEntry(QMenu* menu, const char* objectName, const QString& caption,
                      void (MainWindow::*slot)());
    void PlaceTitlePicture();

    AppContext& app_;
    Services& services_;
    QString helpFile_;
    bool poolOpenState_ = false;
    bool ending_ = false;  // Exit has begun

    QMenu* fileMenu_ = nullptr;
    QMenu* updateMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* createMenu_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QMenu* internetMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* parseFileEntry_ = nullptr;
    QAction* internetUpdateEntry_ = nullptr;

    std::array<PictureButton*, 12> pictures_{};  // Picture1 .. Picture11; [0] unused
    QLabel* hintLabel_ = nullptr;
    QFrame* toolbarRule_ = nullptr;
    QComboBox* clientChoice_ = nullptr;
    QLabel* titlePicture_ = nullptr;

    SeasonMenu* season_ = nullptr;
    RecentPoolsMenu* recentPools_ = nullptr;
    PoolStatusBar* statusBar_ = nullptr;
    PoolFileWatcher* poolWatcher_ = nullptr;
    std::unique_ptr<ViewCommands> views_;  // frmhock, frmplstats and the client chooser
};

}  // namespace rinkbook

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > "Weekly Routine..." (frmroutine): the pool's weekly routine in one form -- the source,
// the import's policy, the places to publish to (their passwords go to the desktop's keyring),
// who is told -- with Test (a dry run and each place tried without writing, in a thread of its
// own so that a slow server never holds the window), Run Now
// (rinkbook-cli weekly as a child process, its stages shown as they come and its report at the
// end; Cancel asks it to stop with SIGTERM), the schedule (a systemd user timer, or a crontab line
// where no user manager answers) and the last runs.

#include <QProcess>
#include <QWidget>
#include <memory>

#include "pool/pool_files.h"
#include "pool/season_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTimeEdit;
class QTreeWidget;

namespace rinkbook {

class Shell;

class RoutineWindow : public QWidget {
    Q_OBJECT
public:
    explicit RoutineWindow(Shell& shell);
    ~RoutineWindow() override;

    // The settings as the form holds them (the other sections as the file had them).
    SeasonSettings formSettings() const;
    // True while Test tries the places or the child process of Run Now or Test runs.
    bool running() const {
        return checking_ || (child_ && child_->state() != QProcess::NotRunning);
    }

public slots:
    bool save();
    void test();
    void runNow();
    // Asks the run under way to stop (it records itself as cancelled); ended outright when it
    // has not stopped after a while.
    void cancelRun();
    void setSchedule();
    void removeSchedule();
    void refreshRuns();

signals:
    void runFinished();

private:
    void Load();
    void FollowSourceKind();
    void StartCli(const QStringList& extra, const QString& heading, const QString& checks);
    void ReadChildErrors();
    void ShowStage(const QString& line);
    void Idle();
    void ShowSchedule();
    void Busy(const QString& stage);

    Shell& shell_;
    PoolPaths pair_;
    SeasonSettings loaded_;
    bool loadedOk_ = true;
    std::unique_ptr<QProcess> child_;
    QComboBox* kind_ = nullptr;
    QLineEdit* season_ = nullptr;
    QComboBox* games_ = nullptr;
    QLineEdit* leagueUrl_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* file_ = nullptr;
    QComboBox* onDecrease_ = nullptr;
    QComboBox* onUnmatched_ = nullptr;
    QComboBox* date_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QLineEdit* webdav_ = nullptr;
    QLineEdit* webdavPassword_ = nullptr;
    QLineEdit* sftp_ = nullptr;
    QCheckBox* html_ = nullptr;
    QCheckBox* csv_ = nullptr;
    QCheckBox* pdf_ = nullptr;
    QLineEdit* htmlName_ = nullptr;
    QLineEdit* csvName_ = nullptr;
    QLineEdit* pdfName_ = nullptr;
    QCheckBox* desktop_ = nullptr;
    QLineEdit* mail_ = nullptr;
    QComboBox* day_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QLabel* scheduleState_ = nullptr;
    QTreeWidget* runs_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QPushButton* testButton_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* stage_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* killTimer_ = nullptr;
    QByteArray errorsPart_;  // a line of the child's standard error not yet whole
    QString errors_;         // what it said besides its progress
    bool checking_ = false;  // Test is trying the places, away from the window
    bool stopAsked_ = false;
};

// Season > "Weekly Routine..." and the status bar's notice when the last run held.
void AddWeeklyEntries(Shell& shell);
RoutineWindow* ShowRoutineWindow(Shell& shell);
// Opens the import window on NAME.held with its preview.
void ShowHeldPreview(Shell& shell);

// rinkbook-cli beside the program ($RINKBOOK_CLI when set).
QString CliProgramPath();

}  // namespace rinkbook

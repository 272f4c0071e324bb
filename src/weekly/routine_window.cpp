// SPDX-License-Identifier: GPL-3.0-or-later
#include "weekly/routine_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QThread>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "base/errors.h"
#include "base/file_io.h"
#include "help/show_once.h"
#include "history/season_history.h"
#include "imports/import_window.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/translations.h"
#include "pool/pool_state.h"
#include "pool/publish_address.h"
#include "shell/form_names.h"
#include "shell/season_menu.h"
#include "shell/shell.h"
#include "weekly/held_notice.h"
#include "weekly/history_ledger.h"
#include "weekly/publish_password.h"
#include "weekly/remote_delivery.h"
#include "weekly/weekly_schedule.h"
#include "weekly/weekly_settings.h"
#include "widgets/window_place.h"

namespace rinkbook {

namespace {
// This file's texts, one context for the translator.
struct Texts {
    // tr here looks texts up under the plain context "RoutineWindow", so free functions can use it
    // as well as the class. The QT_TRANSLATE_NOOP marks of kDayNames name the same context; if the
    // two differed, Texts::tr(d) would find no translation for the days.
    Q_DECLARE_TR_FUNCTIONS(RoutineWindow)
};
}  // namespace

namespace {

// The settings' own words, each shown in the program's language.
QComboBox* Choice(QWidget* parent, const char* name, std::initializer_list<const char*> values) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    // Each entry shows the translated word and carries the untranslated one as its data. Load and
    // formSettings work with the data alone, so the settings file reads the same whatever language
    // the window is in.
    for (const char* v : values)
        box->addItem(QCoreApplication::translate("RoutineValue", v), QString::fromLatin1(v));
    return box;
}

QLineEdit* Field(QWidget* parent, const char* name, const QString& placeholder = {}) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    return edit;
}

void Select(QComboBox* box, const QString& value) {
    // findData gives -1 for a value the box does not hold, and the first entry is then chosen. The
    // order of the words given to Choice therefore sets the fallback: an unknown games value shows
    // as "regular", and the next save writes "regular".
    const int i = box->findData(value);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

// The position in this list is the weekday number of a WeeklySchedule: 0 is every day, 1 Monday,
// up to 7 for Sunday. setSchedule passes the box's index on as it is and ShowSchedule sets it
// back, so the order must not change.
const char* const kDayNames[] = {QT_TRANSLATE_NOOP("RoutineWindow", "Every day"),
                                 QT_TRANSLATE_NOOP("RoutineWindow", "Monday"),
                                 QT_TRANSLATE_NOOP("RoutineWindow", "Tuesday"),
                                 QT_TRANSLATE_NOOP("RoutineWindow", "Wednesday"),
                                 QT_TRANSLATE_NOOP("RoutineWindow", "Thursday"),
                                 QT_TRANSLATE_NOOP("RoutineWindow", "Friday"),
                                 QT_TRANSLATE_NOOP("RoutineWindow", "Saturday"),
                                 QT_TRANSLATE_NOOP("RoutineWindow", "Sunday")};

// A labelled row whose label names its field for keyboard users and screen readers.
void Row(QFormLayout* form, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    // The shortcut mark and the colon belong to the label only; a screen reader gets "Mail to"
    // from "&Mail to:".
    field->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    form->addRow(label, field);
}

// A stage of the run in the window's words.
QString StageText(const QString& step) {
    if (step == u"fetch") return Texts::tr("Fetching the source");
    if (step == u"import") return Texts::tr("Importing");
    if (step == u"export") return Texts::tr("Exporting the standings");
    if (step == u"deliver:folder") return Texts::tr("Delivering to the folder");
    if (step == u"deliver:webdav") return Texts::tr("Delivering over WebDAV");
    if (step == u"deliver:sftp") return Texts::tr("Delivering over SFTP");
    if (step == u"mail") return Texts::tr("Mailing the participants");
    // A step without words of its own is shown by its raw name, so a stage added to the
    // command-line program still appears here.
    return step;
}

// Turns the JSON report of rinkbook-cli into text: one line for the outcome, then one for each
// step. A step "import" with ok true and detail "3 rows" becomes "  import: 3 rows". Absent keys
// read as empty text or false, so a step without "ok" is marked as failed.
QString RunReportText(const QJsonObject& report) {
    QString text =
        Texts::tr("Outcome: %1\n").arg(report.value(QStringLiteral("outcome")).toString());
    for (const QJsonValue v : report.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject s = v.toObject();
        // The three texts go into one arg call, which fills all the places in a single pass. With
        // chained calls, a "%2" or "%3" inside a step's own text would be taken for a place to
        // fill.
        text +=
            QStringLiteral("  %1%2: %3\n")
                .arg(s.value(QStringLiteral("step")).toString(),
                     s.value(QStringLiteral("ok")).toBool() ? QString() : Texts::tr(" (failed)"),
                     s.value(QStringLiteral("detail")).toString());
    }
    return text;
}

}  // namespace

// Looks in three places in order: RINKBOOK_CLI, taken as given without a check; an executable
// rinkbook-cli beside this program; and last the bare name, which QProcess looks up on the PATH
// when it starts it.
QString CliProgramPath() {
    const QString given = qEnvironmentVariable("RINKBOOK_CLI");
    if (!given.isEmpty()) return given;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/rinkbook-cli");
    return QFileInfo(beside).isExecutable() ? beside : QStringLiteral("rinkbook-cli");
}

RoutineWindow::RoutineWindow(Shell& shell) : shell_(shell) {
    setObjectName(QLatin1String(form::kRoutine));
    // Closing destroys the window, so the next ShowRoutineWindow builds a new one that reads the
    // settings afresh. A run still going at that moment is handled by the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    // The pool's paths are taken once, here. Settings, runs, schedule and history all go by pair_
    // afterwards and do not ask the shell which pool is open.
    pair_ = {shell.app().pool.headerPath, shell.app().pool.dataPath};
    setWindowTitle(
        Texts::tr("Weekly Routine - %1").arg(QFileInfo(pair_.dataPath).completeBaseName()));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto* sourceBox = new QGroupBox(Texts::tr("Source"), this);
    auto* source = new QFormLayout(sourceBox);
    kind_ = Choice(
        sourceBox, "cmbkind",
        {QT_TRANSLATE_NOOP("RoutineValue", "league"), QT_TRANSLATE_NOOP("RoutineValue", "address"),
         QT_TRANSLATE_NOOP("RoutineValue", "file")});
    season_ = Field(sourceBox, "txtseason", QStringLiteral("2026-2027"));
    games_ = Choice(sourceBox, "cmbgames",
                    {QT_TRANSLATE_NOOP("RoutineValue", "regular"),
                     QT_TRANSLATE_NOOP("RoutineValue", "playoffs")});
    leagueUrl_ = Field(sourceBox, "txtleagueurl",
                       Texts::tr("the league service's address (default when empty)"));
    address_ = Field(sourceBox, "txtaddress", Texts::tr("https://... a CSV or JSON source"));
    file_ = Field(sourceBox, "txtfile", Texts::tr("a CSV or JSON file"));
    auto* browseFile = new QPushButton(Texts::tr("Browse..."), sourceBox);
    browseFile->setObjectName(QStringLiteral("btnbrowsefile"));
    auto* fileRow = new QWidget(sourceBox);
    auto* fileLayout = new QHBoxLayout(fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(file_);
    fileLayout->addWidget(browseFile);
    Row(source, Texts::tr("&Kind:"), kind_);
    Row(source, Texts::tr("&Season:"), season_);
    Row(source, Texts::tr("&Games:"), games_);
    Row(source, Texts::tr("League &URL:"), leagueUrl_);
    Row(source, Texts::tr("&Address:"), address_);
    source->addRow(Texts::tr("File:"), fileRow);
    // The row's label belongs to fileRow, which holds both the field and its button, so Row cannot
    // name the field and it is named by hand. The publish folder below is handled the same way.
    file_->setAccessibleName(Texts::tr("File"));
    left->addWidget(sourceBox);

    auto* importBox = new QGroupBox(Texts::tr("Import"), this);
    auto* import = new QFormLayout(importBox);
    onDecrease_ = Choice(
        importBox, "cmbondecrease",
        {QT_TRANSLATE_NOOP("RoutineValue", "hold"), QT_TRANSLATE_NOOP("RoutineValue", "apply")});
    onUnmatched_ = Choice(importBox, "cmbonunmatched",
                          {QT_TRANSLATE_NOOP("RoutineValue", "apply-matched"),
                           QT_TRANSLATE_NOOP("RoutineValue", "hold")});
    date_ = Choice(
        importBox, "cmbdate",
        {QT_TRANSLATE_NOOP("RoutineValue", "today"), QT_TRANSLATE_NOOP("RoutineValue", "source")});
    Row(import, Texts::tr("On a &decrease:"), onDecrease_);
    Row(import, Texts::tr("On players &not found:"), onUnmatched_);
    Row(import, Texts::tr("Update &date:"), date_);
    left->addWidget(importBox);

    auto* notifyBox = new QGroupBox(Texts::tr("Tell me when it needs me"), this);
    auto* notify = new QFormLayout(notifyBox);
    desktop_ = new QCheckBox(Texts::tr("A desktop &notification"), notifyBox);
    desktop_->setObjectName(QStringLiteral("chkdesktop"));
    mail_ = Field(notifyBox, "txtnotifymail", QStringLiteral("organiser@example.org"));
    notify->addRow(desktop_);
    Row(notify, Texts::tr("&Mail to:"), mail_);
    left->addWidget(notifyBox);

    auto* publishBox = new QGroupBox(Texts::tr("Publish to"), this);
    auto* publish = new QFormLayout(publishBox);
    folder_ = Field(publishBox, "txtfolder", Texts::tr("a folder, e.g. one a sync client shares"));
    auto* browseFolder = new QPushButton(Texts::tr("Browse..."), publishBox);
    browseFolder->setObjectName(QStringLiteral("btnbrowsefolder"));
    auto* folderRow = new QWidget(publishBox);
    auto* folderLayout = new QHBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(folder_);
    folderLayout->addWidget(browseFolder);
    webdav_ =
        Field(publishBox, "txtwebdav",
              QStringLiteral("https://user@cloud.example.org/remote.php/dav/files/user/pool/"));
    // Load never fills this field. Left empty it means "no change": save stores a password only
    // when something was typed, then clears the field.
    webdavPassword_ =
        Field(publishBox, "txtwebdavpassword", Texts::tr("kept in the desktop's keyring"));
    webdavPassword_->setEchoMode(QLineEdit::Password);
    sftp_ = Field(publishBox, "txtsftp", QStringLiteral("sftp://user@host/srv/www/pool/"));
    publish->addRow(Texts::tr("Folder:"), folderRow);
    folder_->setAccessibleName(Texts::tr("Folder"));
    Row(publish, Texts::tr("&WebDAV:"), webdav_);
    Row(publish, Texts::tr("WebDAV &password:"), webdavPassword_);
    Row(publish, Texts::tr("S&FTP:"), sftp_);
    auto* kinds = new QWidget(publishBox);
    auto* kindsLayout = new QHBoxLayout(kinds);
    kindsLayout->setContentsMargins(0, 0, 0, 0);
    html_ = new QCheckBox(Texts::tr("Page"), kinds);
    html_->setObjectName(QStringLiteral("chkhtml"));
    csv_ = new QCheckBox(Texts::tr("CSV"), kinds);
    csv_->setObjectName(QStringLiteral("chkcsv"));
    pdf_ = new QCheckBox(Texts::tr("PDF"), kinds);
    pdf_->setObjectName(QStringLiteral("chkpdf"));
    kindsLayout->addWidget(html_);
    kindsLayout->addWidget(csv_);
    kindsLayout->addWidget(pdf_);
    kindsLayout->addStretch();
    publish->addRow(Texts::tr("Files:"), kinds);
    htmlName_ = Field(publishBox, "txthtmlname");
    csvName_ = Field(publishBox, "txtcsvname");
    pdfName_ = Field(publishBox, "txtpdfname");
    Row(publish, Texts::tr("Page's &name:"), htmlName_);
    Row(publish, Texts::tr("CSV's na&me:"), csvName_);
    Row(publish, Texts::tr("PDF's nam&e:"), pdfName_);
    right->addWidget(publishBox);

    auto* scheduleBox = new QGroupBox(Texts::tr("Schedule"), this);
    auto* schedule = new QVBoxLayout(scheduleBox);
    auto* when = new QHBoxLayout;
    day_ = new QComboBox(scheduleBox);
    day_->setObjectName(QStringLiteral("cmbday"));
    for (const char* d : kDayNames) day_->addItem(Texts::tr(d));
    day_->setAccessibleName(Texts::tr("Day"));
    // 07:00 is only a starting value; ShowSchedule replaces it with the time of the installed
    // schedule when there is one.
    time_ = new QTimeEdit(QTime(7, 0), scheduleBox);
    time_->setObjectName(QStringLiteral("timerun"));
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    time_->setAccessibleName(Texts::tr("Time"));
    auto* set = new QPushButton(Texts::tr("Set Schedule"), scheduleBox);
    set->setObjectName(QStringLiteral("btnschedule"));
    auto* unset = new QPushButton(Texts::tr("Remove"), scheduleBox);
    unset->setObjectName(QStringLiteral("btnunschedule"));
    when->addWidget(day_);
    when->addWidget(time_);
    when->addWidget(set);
    when->addWidget(unset);
    schedule->addLayout(when);
    scheduleState_ = new QLabel(scheduleBox);
    scheduleState_->setObjectName(QStringLiteral("labschedule"));
    scheduleState_->setWordWrap(true);
    schedule->addWidget(scheduleState_);
    // Without a USER variable the text keeps the literal $USER, which a shell expands when the
    // command is pasted into it. The label is made selectable so that the command can be copied.
    auto* linger = new QLabel(
        Texts::tr("A user timer runs only while your user manager runs, that is while you are "
                  "logged in, unless lingering is on: loginctl enable-linger %1")
            .arg(qEnvironmentVariable("USER", QStringLiteral("$USER"))),
        scheduleBox);
    linger->setObjectName(QStringLiteral("lablinger"));
    linger->setWordWrap(true);
    linger->setTextInteractionFlags(Qt::TextSelectableByMouse);
    schedule->addWidget(linger);
    right->addWidget(scheduleBox);

    auto* runsBox = new QGroupBox(Texts::tr("Last runs"), this);
    auto* runsLayout = new QVBoxLayout(runsBox);
    runs_ = new QTreeWidget(runsBox);
    runs_->setObjectName(QStringLiteral("listruns"));
    runs_->setAccessibleName(Texts::tr("Last runs"));
    runs_->setRootIsDecorated(false);
    runs_->setHeaderLabels({Texts::tr("When"), Texts::tr("Outcome"), Texts::tr("What")});
    runs_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    runs_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    runsLayout->addWidget(runs_);
    right->addWidget(runsBox, 1);

    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("txtreport"));
    report_->setAccessibleName(Texts::tr("Report"));
    report_->setReadOnly(true);
    report_->setPlaceholderText(Texts::tr("Test and Run Now show their report here."));

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(Texts::tr("&Save"), this);
    saveButton->setObjectName(QStringLiteral("btnsave"));
    testButton_ = new QPushButton(Texts::tr("&Test"), this);
    testButton_->setObjectName(QStringLiteral("btntest"));
    runButton_ = new QPushButton(Texts::tr("&Run Now"), this);
    runButton_->setObjectName(QStringLiteral("btnrun"));
    cancelButton_ = new QPushButton(Texts::tr("Cance&l"), this);
    cancelButton_->setObjectName(QStringLiteral("btncancel"));
    cancelButton_->setToolTip(
        Texts::tr("Stops the run: what it has not begun is left for the "
                  "next run, and nothing is left half written"));
    // Busy enables Cancel and Idle disables it, the reverse of Test and Run Now.
    cancelButton_->setEnabled(false);
    auto* closeButton = new QPushButton(Texts::tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("btnclose"));
    buttons->addWidget(saveButton);
    buttons->addWidget(testButton_);
    buttons->addWidget(runButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    // The run's stage and how far it is, while one runs.
    auto* runRow = new QHBoxLayout;
    stage_ = new QLabel(this);
    stage_->setObjectName(QStringLiteral("labstage"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("barprogress"));
    progress_->setAccessibleName(Texts::tr("Progress of the run"));
    // Thousandths of the whole run, the scale ShowStage computes its value in.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    runRow->addWidget(stage_, 1);
    runRow->addWidget(progress_, 1);
    killTimer_ = new QTimer(this);
    killTimer_->setSingleShot(true);
    // A run asked to stop ends at its next stage; one stuck in a long step (a slow server's
    // upload, within its own time bound) is ended outright, which the routine survives.
    killTimer_->setInterval(20000);
    // Only cancelRun starts this timer and Idle stops it, so it fires only when a run asked to
    // stop has not ended 20 seconds later. While it is active it also marks that a stop was asked
    // for, which ShowStage reads.
    connect(killTimer_, &QTimer::timeout, this, [this] {
        if (running()) child_->kill();
    });

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addWidget(report_);
    whole->addLayout(runRow);
    whole->addLayout(buttons);

    // Picking another kind changes which fields can be edited. Load still calls FollowSourceKind
    // itself, since the signal is not sent when the index it sets is the one already chosen.
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { FollowSourceKind(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(testButton_, &QPushButton::clicked, this, &RoutineWindow::test);
    connect(runButton_, &QPushButton::clicked, this, &RoutineWindow::runNow);
    connect(cancelButton_, &QPushButton::clicked, this, &RoutineWindow::cancelRun);
    connect(set, &QPushButton::clicked, this, &RoutineWindow::setSchedule);
    connect(unset, &QPushButton::clicked, this, &RoutineWindow::removeSchedule);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(browseFile, &QPushButton::clicked, this, [this] {
        const QString f =
            QFileDialog::getOpenFileName(this, Texts::tr("Source file"), file_->text(),
                                         Texts::tr("Statistics (*.csv *.json);;All files (*)"));
        // A cancelled dialog returns an empty text, which must not wipe the path already in the
        // field.
        if (!f.isEmpty()) file_->setText(f);
    });
    connect(browseFolder, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getExistingDirectory(this, Texts::tr("Publish to folder"),
                                                            folder_->text());
        if (!f.isEmpty()) folder_->setText(f);
    });
    // Comes after every widget and connection exists, since Load fills the fields, the schedule
    // label and the list of runs. Idle then hides the stage and the progress bar until something
    // runs.
    Load();
    Idle();
    resize(1000, 760);
    RememberWindowPlace(*this, shell.services().settings);
}

RoutineWindow::~RoutineWindow() {
    // Destroying a QProcess kills the program it is running, so a live child must not be left for
    // the unique_ptr to delete. A child that has ended is deleted in the usual way.
    if (child_ && child_->state() != QProcess::NotRunning) {
        // The run goes on by itself; the window only stops watching it.
        child_->disconnect();
        // By now the child's signals are cut, so none can reach a window that is being destroyed.
        // Without a parent and with the pointer released, nothing deletes the object any more, and
        // the run can finish.
        child_->setParent(nullptr);
        (void)child_.release();
    }
}

// Reads the pool's settings and shows them in the form. When the file cannot be read, the reason
// goes into the report and loadedOk_ turns false, which makes save refuse; the form is still
// filled, from loaded_ as it stands, so the window opens all the same.
void RoutineWindow::Load() {
    try {
        loaded_ = ReadSeasonSettings(SeasonSettingsPath(pair_));
    } catch (const RinkbookError& e) {
        loadedOk_ = false;
        report_->setPlainText(Texts::tr("The pool's settings cannot be read, so nothing is saved "
                                        "over them until they are mended:\n") +
                              e.message());
    }
    const SeasonSettings& s = loaded_;
    // Settings without a source kind are shown as "league".
    Select(kind_, s.source.kind.isEmpty() ? QStringLiteral("league") : s.source.kind);
    season_->setText(s.source.season);
    Select(games_, s.source.games);
    leagueUrl_->setText(s.source.leagueUrl);
    address_->setText(s.source.address);
    file_->setText(s.source.file);
    Select(onDecrease_, s.import.onDecrease);
    Select(onUnmatched_, s.import.onUnmatched);
    Select(date_, s.import.date);
    folder_->setText(s.publish.folder);
    webdav_->setText(s.publish.webdav);
    sftp_->setText(s.publish.sftp);
    html_->setChecked(s.publish.kinds.contains(QStringLiteral("html")));
    csv_->setChecked(s.publish.kinds.contains(QStringLiteral("csv")));
    pdf_->setChecked(s.publish.kinds.contains(QStringLiteral("pdf")));
    htmlName_->setText(s.publish.htmlName);
    csvName_->setText(s.publish.csvName);
    pdfName_->setText(s.publish.pdfName);
    desktop_->setChecked(s.notify.desktop);
    mail_->setText(s.notify.mail);
    FollowSourceKind();
    ShowSchedule();
    refreshRuns();
}

// Enables only the fields the chosen kind uses: season, games and league URL for "league", the
// address for "address", the file for "file". A disabled field keeps its text and formSettings
// still collects it, so switching to another kind and back loses nothing.
void RoutineWindow::FollowSourceKind() {
    const QString kind = kind_->currentData().toString();
    season_->setEnabled(kind == QStringLiteral("league"));
    games_->setEnabled(kind == QStringLiteral("league"));
    leagueUrl_->setEnabled(kind == QStringLiteral("league"));
    address_->setEnabled(kind == QStringLiteral("address"));
    file_->setEnabled(kind == QStringLiteral("file"));
}

SeasonSettings RoutineWindow::formSettings() const {
    // Starts from the settings as last read or saved, so any setting the form has no field for
    // goes back into the file unchanged.
    SeasonSettings s = loaded_;
    s.source.kind = kind_->currentData().toString();
    s.source.season = season_->text().trimmed();
    s.source.games = games_->currentData().toString();
    s.source.leagueUrl = leagueUrl_->text().trimmed();
    s.source.address = address_->text().trimmed();
    s.source.file = file_->text().trimmed();
    s.import.onDecrease = onDecrease_->currentData().toString();
    s.import.onUnmatched = onUnmatched_->currentData().toString();
    s.import.date = date_->currentData().toString();
    s.publish.folder = folder_->text().trimmed();
    s.publish.webdav = webdav_->text().trimmed();
    s.publish.sftp = sftp_->text().trimmed();
    // The copy already carries the loaded kinds. Without clearing them, a kind that stays ticked
    // would be listed twice and an unticked one would remain.
    s.publish.kinds.clear();
    if (html_->isChecked()) s.publish.kinds << QStringLiteral("html");
    if (csv_->isChecked()) s.publish.kinds << QStringLiteral("csv");
    if (pdf_->isChecked()) s.publish.kinds << QStringLiteral("pdf");
    s.publish.htmlName = htmlName_->text().trimmed();
    s.publish.csvName = csvName_->text().trimmed();
    s.publish.pdfName = pdfName_->text().trimmed();
    s.notify.desktop = desktop_->isChecked();
    s.notify.mail = mail_->text().trimmed();
    return s;
}

// Checks the form, stores a typed password, then writes the settings; true only when all of it
// succeeded. test and runNow go no further on false. Each failure is shown in a message here, so
// callers need not report it again.
bool RoutineWindow::save() {
    Dialogs& dialogs = shell_.services().dialogs;
    // The form may not hold what the unreadable file says, and writing it would destroy the
    // settings the organiser still has to mend.
    if (!loadedOk_) {
        dialogs.message(Texts::tr("The pool's settings file cannot be read; mend it first (the "
                                  "report says why)."),
                        ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // The settings are written out as text and read back only for the error this may throw; the
    // parsed result is dropped. Nothing has been stored or changed at that point.
    const SeasonSettings s = formSettings();
    try {
        // The file's own rules (the same a run reads it by) check the form.
        ParseSeasonSettings(FormatSeasonSettings(s), SeasonSettingsPath(pair_));
        if (!webdavPassword_->text().isEmpty()) {
            // The password is filed under the address now in the form, not the one last saved, so
            // it must be an address that can be read. Its problem is raised as an error and shown
            // by the handler below.
            const RemoteAddressRead read = ReadWebDavAddress(s.publish.webdav);
            if (!read.address) throw RinkbookError(read.problem);
            // Stored before the settings are written: if this throws, the settings file stays as
            // it was and the typed password is still in the field for another try.
            StorePublishPassword(*read.address, webdavPassword_->text());
            webdavPassword_->clear();
        }
        SaveSeasonSettings(SeasonSettingsPath(pair_), s);
        // Later calls of formSettings build on loaded_, so it has to follow what was just written.
        loaded_ = s;
        return true;
    } catch (const RinkbookError& e) {
        dialogs.message(e.message(), ProgramTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
}

namespace {

// Each place tried without writing, as Test reports it. Runs away from the window: a server
// that never answers holds its check for as long as a delivery may take.
QString ChecksOfTargets(const WeeklyPlan& plan, const PoolPaths& pair) {
    // This runs in the worker thread that test starts, so it works from its arguments, touches no
    // widget and hands its findings back as text.
    QString text;
    const RemoteOptions options = RemoteOptionsFromEnvironment();
    for (const PublishTarget& t : plan.targets) {
        // Each place has its own try block: one that fails gets its error as its line, and the
        // places after it are still tried.
        try {
            // A remote place receives PublishPassword as a function, so the password is looked up
            // only if the server asks for one.
            std::unique_ptr<Delivery> d = t.kind == TargetKind::Folder
                                              ? MakeFolderDelivery(t.address, pair)
                                              : MakeRemoteDelivery(t, &PublishPassword, options);
            d->check();
            text += Texts::tr("  %1: reached, nothing written\n").arg(t.address);
        } catch (const RinkbookError& e) {
            text += QStringLiteral("  %1: %2\n").arg(t.address, e.message());
        }
    }
    if (plan.targets.empty()) text = Texts::tr("  no place to publish to is set\n");
    return Texts::tr("Places tried:\n") + text;
}

}  // namespace

// A test has two parts: the places are tried in a worker thread, then StartCli makes a dry run and
// adds the findings to its report. The form is saved first because the command-line run is handed
// the pool's path and no form values, and so has to read its settings from the file.
void RoutineWindow::test() {
    if (!save() || running()) return;
    const WeeklyPlan plan = PlanFromSettings(formSettings());
    // Shared between the thread's function, which writes it, and the handler below, which reads it
    // once the thread has finished. Shared ownership keeps the text alive for the thread even when
    // the window closes first.
    auto checks = std::make_shared<QString>();
    // The thread is given no parent on purpose: as a child of the window it would be destroyed
    // with it, and Qt aborts the program when a running QThread is destroyed.
    QThread* worker =
        QThread::create([plan, pair = pair_, checks] { *checks = ChecksOfTargets(plan, pair); });
    // Tells cancelRun that there is no child process to stop yet, only the checks.
    checking_ = true;
    // A cancel from an earlier test must not stop this one.
    stopAsked_ = false;
    const QString heading = Texts::tr("Test (a dry run: nothing applied, nothing delivered)");
    report_->setPlainText(heading + Texts::tr(": running..."));
    Busy(Texts::tr("Trying the places to publish to..."));
    // The thread ends by itself, even after the window is gone.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // With the window as context the handler runs in the window's thread, where widgets may be
    // touched, and is dropped if the window is gone.
    connect(worker, &QThread::finished, this, [this, checks, heading] {
        checking_ = false;
        // Cancel was pressed during the checks. What they found is still shown, but the dry run is
        // not started; since StartCli would have ended the busy state, it is ended here.
        if (stopAsked_) {
            report_->setPlainText(heading + Texts::tr(" - cancelled before the dry run\n") +
                                  *checks);
            Idle();
            emit runFinished();
            return;
        }
        StartCli({QStringLiteral("--dry-run")}, heading, *checks);
    });
    // Started last, so that even a thread that finishes at once finds its handlers connected.
    worker->start();
}

// The real run: the same saving and guard as in test, but without --dry-run and with no findings
// of checks to add.
void RoutineWindow::runNow() {
    if (!save() || running()) return;
    StartCli({}, Texts::tr("Run Now"), QString());
}

// Starts rinkbook-cli for this pool and returns at once; the handlers below do the rest. The
// report comes as JSON on standard output, while progress and errors come line by line on standard
// error. extra is added to the arguments, and checks is put at the end of the report.
void RoutineWindow::StartCli(const QStringList& extra, const QString& heading,
                             const QString& checks) {
    // Assigning the new process destroys the one of the run before. It is kept until now because a
    // QProcess must not be deleted inside the handler of its own signal.
    child_ = std::make_unique<QProcess>();
    QStringList args{QStringLiteral("weekly"),    pair_.dataPath,
                     QStringLiteral("--format"),  QStringLiteral("json"),
                     QStringLiteral("--appdir"),  shell_.app().appDir,
                     QStringLiteral("--progress")};
    args << extra;
    report_->setPlainText(heading + Texts::tr(": running..."));
    // Leftovers of the previous run would otherwise be joined to the first line of this one.
    errorsPart_.clear();
    errors_.clear();
    Busy(Texts::tr("Starting the run..."));
    QProcess* p = child_.get();
    connect(p, &QProcess::readyReadStandardError, this, &RoutineWindow::ReadChildErrors);
    connect(p, &QProcess::finished, this,
            [this, p, heading, checks](int status, QProcess::ExitStatus exit) {
                // Reads whatever arrived after the last signal, so that the text below is
                // complete.
                ReadChildErrors();
                // A last line without a line break is still waiting in errorsPart_; it may be the
                // very message that explains the failure.
                if (!errorsPart_.isEmpty()) errors_ += QString::fromUtf8(errorsPart_);
                // Output that is not a JSON object gives an empty report, and the collected error
                // lines are shown in its place.
                const QJsonObject report =
                    QJsonDocument::fromJson(p->readAllStandardOutput()).object();
                // A run that was killed counts as a crash exit, and its status number means
                // nothing then, so none is shown.
                QString text = exit == QProcess::CrashExit
                                   ? heading + Texts::tr(" - ended before its report\n")
                                   : heading + Texts::tr(" - exit status %1\n").arg(status);
                if (report.isEmpty())
                    text += errors_;
                else
                    text += RunReportText(report);
                text += checks;
                report_->setPlainText(text);
                // The window is idle and the list of runs is up to date before runFinished is
                // sent, so whoever listens sees the final state.
                Idle();
                refreshRuns();
                emit runFinished();
            });
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        // When the program cannot be started, finished is never sent, so the busy state has to end
        // here. The other errors are left alone: a crash sends finished as well and would be
        // reported twice.
        if (e != QProcess::FailedToStart) return;
        report_->setPlainText(
            Texts::tr("rinkbook-cli could not be started: %1").arg(p->errorString()));
        Idle();
        emit runFinished();
    });
    p->start(CliProgramPath(), args);
}

// Splits the child's error output into lines. After "progress import 2 4" with its line break and
// then "warn", the first goes to ShowStage and "warn" waits in errorsPart_ for the rest of its
// line.
void RoutineWindow::ReadChildErrors() {
    if (!child_) return;
    errorsPart_ += child_->readAllStandardError();
    for (qsizetype end = errorsPart_.indexOf('\n'); end >= 0; end = errorsPart_.indexOf('\n')) {
        // Bytes become text only once a line is whole, so a UTF-8 character cut in two between
        // reads is not garbled.
        const QString line = QString::fromUtf8(errorsPart_.left(end));
        errorsPart_.remove(0, end + 1);
        if (line.startsWith(QLatin1String("progress ")))
            ShowStage(line);
        else
            errors_ += line + QLatin1Char('\n');
    }
}

// "progress STEP N STAGES [UNIT DONE TOTAL]", as rinkbook-cli weekly --progress writes it.
void RoutineWindow::ShowStage(const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Four words are a stage alone, seven a stage with its unit and counts. Any other length is
    // ignored and the display stays as it was.
    if (words.size() != 4 && words.size() != 7) return;
    const int number = words[2].toInt();
    const int stages = words[3].toInt();
    // toInt gives 0 for a word that is not a number, and this turns it away. Past this line stages
    // is at least 1, which the division below relies on.
    if (number < 1 || stages < number) return;
    const int done = words.size() == 7 ? words[5].toInt() : 0;
    const int total = words.size() == 7 ? words[6].toInt() : 0;
    QString text = Texts::tr("Stage %1 of %2: %3").arg(number).arg(stages).arg(StageText(words[1]));
    if (words.size() == 7) {
        const bool page = words[4] == u"page";
        // A total of 0 means the length is not known: only the count is shown, and the bar stays
        // at the start of the stage.
        if (total > 0)
            text += page ? Texts::tr(", page %1 of %2").arg(done).arg(total)
                         : Texts::tr(", row %1 of %2").arg(done).arg(total);
        else
            text += page ? Texts::tr(", page %1").arg(done) : Texts::tr(", row %1").arg(done);
    }
    // Once a stop has been asked for, "Stopping the run..." stays in place although progress lines
    // still arrive.
    if (!killTimer_->isActive()) stage_->setText(text);
    // Kept to 1 at most, so a count that runs past its total cannot push the bar into the next
    // stage.
    const double within = total > 0 ? std::min(1.0, double(done) / total) : 0.0;
    // The finished stages plus the part done of this one, in thousandths. For "progress import 2 4
    // row 50 200" that is 1000 * (2 - 1 + 0.25) / 4 = 312.5, shown as 312.
    progress_->setValue(static_cast<int>(1000.0 * (number - 1 + within) / stages));
    progress_->setAccessibleDescription(text);
}

// Asks whatever is going on to stop and returns at once. The window becomes idle again only when
// the thread or the child process reports its end.
void RoutineWindow::cancelRun() {
    if (!running()) return;
    // One request is enough; Busy enables the button again for the next run.
    cancelButton_->setEnabled(false);
    stage_->setText(Texts::tr("Stopping the run..."));
    // Places being tried are let finish (each within its own time bound); no dry run follows.
    if (checking_) {
        stopAsked_ = true;
        return;
    }
    // A request the program can answer by ending in order (SIGTERM on Unix). The timer started
    // next kills it if it does not.
    child_->terminate();
    killTimer_->start();
}

// A test passes here twice, for the checks and again when StartCli begins the dry run; the second
// call sets the bar back to 0.
void RoutineWindow::Busy(const QString& stage) {
    testButton_->setEnabled(false);
    runButton_->setEnabled(false);
    cancelButton_->setEnabled(true);
    stage_->setText(stage);
    progress_->setValue(0);
    stage_->show();
    progress_->show();
}

void RoutineWindow::Idle() {
    // Left running, the timer could kill the next run, and ShowStage would keep that run's stages
    // from being shown.
    killTimer_->stop();
    testButton_->setEnabled(true);
    runButton_->setEnabled(true);
    cancelButton_->setEnabled(false);
    stage_->hide();
    progress_->hide();
}

void RoutineWindow::ShowSchedule() {
    // The absolute path of the data file is what identifies the pool's schedule. Setting, removing
    // and looking it up all build it in this same way, and must go on doing so to find the same
    // one.
    const QString pool = QFileInfo(pair_.dataPath).absoluteFilePath();
    const std::optional<WeeklySchedule> s = InstalledSchedule(pool);
    // The day and time boxes are left alone here, so a choice not yet set is kept.
    if (!s) {
        scheduleState_->setText(
            Texts::tr("Not scheduled: the routine runs only when you press Run Now."));
        return;
    }
    day_->setCurrentIndex(s->weekday);
    time_->setTime(s->time);
    QString next = NextRunText(*s);
    // systemd's "Mon 2027-01-04 06:00:00 EST" read in words under French.
    static const QRegularExpression moment(
        QStringLiteral("(\\d{4}-\\d\\d-\\d\\d) (\\d\\d:\\d\\d)"));
    // From the example above, "2027-01-04" and "06:00" are taken; the seconds and the zone are
    // dropped. In another language, or when nothing matches, the text is shown as it came.
    if (const QRegularExpressionMatch m = moment.match(next);
        m.hasMatch() && UiLanguage() == Language::French) {
        const QDateTime when(QDate::fromString(m.captured(1), Qt::ISODate),
                             QTime::fromString(m.captured(2), QStringLiteral("HH:mm")));
        // The pattern checks digits only and would accept month 13; such a date is not valid, and
        // the original text stays.
        if (when.isValid())
            next = LocaleOf(Language::French).toString(when.date(), QStringLiteral("dddd ")) +
                   MomentShown(Language::French, when, {});
    }
    scheduleState_->setText(next.isEmpty() ? Texts::tr("Scheduled.")
                                           : Texts::tr("Scheduled; next run: %1").arg(next));
}

void RoutineWindow::setSchedule() {
    const QString pool = QFileInfo(pair_.dataPath).absoluteFilePath();
    const ScheduleResult r = InstallSchedule(QFileInfo(CliProgramPath()).absoluteFilePath(), pool,
                                             {day_->currentIndex(), time_->time()});
    if (!r.ok)
        shell_.services().dialogs.message(r.message, ProgramTitle(), MsgButtons::Ok,
                                          MsgIcon::Exclamation);
    // Called whether or not it worked, so the label tells what is installed rather than what was
    // asked for.
    ShowSchedule();
    // Must follow ShowSchedule, which writes the whole label anew and would erase the message.
    if (r.ok) scheduleState_->setText(r.message + QLatin1Char(' ') + scheduleState_->text());
}

// Shows no message of its own; the label, read again afterwards, tells whether a schedule is still
// there.
void RoutineWindow::removeSchedule() {
    RemoveSchedule(QFileInfo(pair_.dataPath).absoluteFilePath());
    ShowSchedule();
}

namespace {

// A run's outcome as the history stores it, in the organiser's words.
QString OutcomeShown(const QString& stored) {
    static const char* const kOutcomes[] = {
        QT_TRANSLATE_NOOP("RunOutcome", "done"), QT_TRANSLATE_NOOP("RunOutcome", "nothing new"),
        QT_TRANSLATE_NOOP("RunOutcome", "held"), QT_TRANSLATE_NOOP("RunOutcome", "failed")};
    for (const char* outcome : kOutcomes)
        if (stored == QLatin1String(outcome))
            return QCoreApplication::translate("RunOutcome", outcome);
    // An outcome not in the list is shown just as it is stored.
    return stored;
}

}  // namespace

void RoutineWindow::refreshRuns() {
    // Emptied first, since this runs again after each run and would otherwise list the same runs
    // twice.
    runs_->clear();
    const QString path = HistoryPathFor(pair_);
    // A pool without a history file has no runs to show; the list just stays empty.
    if (!PathExists(path)) return;
    try {
        SeasonHistory history(path, false);
        const std::vector<RunRecord> all = history.runs();
        // The latest first, the last twenty.
        for (std::size_t i = all.size(), shown = 0; i-- > 0 && shown < 20; ++shown) {
            auto* item = new QTreeWidgetItem(runs_);
            item->setText(0, MomentShown(UiLanguage(), all[i].time.toLocalTime(),
                                         QStringLiteral("yyyy-MM-dd HH:mm")));
            item->setText(1, OutcomeShown(all[i].outcome));
            item->setText(2, all[i].message);
            // The full message, for when the column is too narrow to show it.
            item->setToolTip(2, all[i].message);
        }
    } catch (const RinkbookError& e) {
        // A history that cannot be read becomes a row with the reason, so the window still opens
        // and works.
        auto* item = new QTreeWidgetItem(runs_);
        item->setText(2, e.message());
    }
}

// Keeps to one routine window: an open one is brought to the front, otherwise a new one is made.
// Returns null when no pool is open.
RoutineWindow* ShowRoutineWindow(Shell& shell) {
    if (!shell.app().pool.isOpen()) return nullptr;
    if (QWidget* open = OpenWindowNamed(QLatin1String(form::kRoutine))) {
        // The cast is unchecked and relies on no other kind of window carrying the name
        // form::kRoutine.
        auto* w = static_cast<RoutineWindow*>(open);
        w->raise();
        w->activateWindow();
        return w;
    }
    auto* w = new RoutineWindow(shell);
    // The flag is given again because setParent replaces the window flags; without it the routine
    // would be drawn inside the main window. Changing the parent also hides a widget, so show
    // comes after.
    w->setParent(&shell.mainWindow(), Qt::Window);
    w->show();
    return w;
}

// Opens the import window with the held answer's file as its source and starts the preview;
// nothing happens without an open pool.
void ShowHeldPreview(Shell& shell) {
    const PoolState& pool = shell.app().pool;
    if (!pool.isOpen()) return;
    ImportWindow* w = ShowImportWindow(shell);
    if (!w) return;
    // The field is found by its object name in the import window, so the two names must stay the
    // same. The source has to be set before preview is called.
    if (auto* source = w->findChild<QLineEdit*>(QStringLiteral("txtsource")))
        source->setText(HeldPath({pool.headerPath, pool.dataPath}));
    w->preview();
}

// Adds the menu entry and the status bar notice. Both keep a reference to shell, which must
// therefore outlive them.
void AddWeeklyEntries(Shell& shell) {
    shell.seasonMenu().add(
        {.objectName = "mnuiroutine",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Weekly Routine..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ShowRoutineWindow(shell); }});
    // The notice in the status bar: shown while the last run's held answer waits.
    auto* notice = new QPushButton(shell.mainWindow().statusBar());
    notice->setObjectName(QStringLiteral("btnweeklynotice"));
    notice->setFlat(true);
    notice->setCursor(Qt::PointingHandCursor);
    notice->setToolTip(Texts::tr("Opens the import preview of the held answer"));
    notice->hide();
    shell.mainWindow().statusBar()->addPermanentWidget(notice);
    QObject::connect(notice, &QPushButton::clicked, notice, [&shell] { ShowHeldPreview(shell); });
    // A child of the notice, so it goes when the button does and never refreshes one that is gone.
    auto* timer = new QTimer(notice);
    timer->setObjectName(QStringLiteral("weeklynoticetimer"));
    // A look at one file every few seconds: a run of the timer shows without reopening the pool.
    timer->setInterval(3000);
    auto refresh = [&shell, notice] {
        const PoolState& pool = shell.app().pool;
        std::optional<QString> text;
        // The held file is looked for first, so while there is none a tick costs one look and the
        // history is not opened.
        if (pool.isOpen() && PathExists(HeldPath({pool.headerPath, pool.dataPath}))) {
            std::string digest;
            // An unreadable history leaves the digest empty and HeldNoticeText still decides. The
            // error must not leave this function, which is called from the event loop every three
            // seconds.
            try {
                HistoryLedger ledger;
                digest = ledger.lastImportDigest({pool.headerPath, pool.dataPath});
            } catch (const RinkbookError&) {
            }
            text = HeldNoticeText(pool, shell.app().appDir, digest);
        }
        // Without a text the notice is hidden, so it goes away by itself within one tick of the
        // pool being closed or the held file disappearing.
        notice->setVisible(text.has_value());
        if (text) {
            notice->setText(*text);
            notice->setAccessibleName(*text);
        }
    };
    QObject::connect(timer, &QTimer::timeout, notice, refresh);
    timer->start();
    // The first look happens as soon as the event loop runs, instead of three seconds later.
    QTimer::singleShot(0, notice, refresh);
}

}  // namespace rinkbook

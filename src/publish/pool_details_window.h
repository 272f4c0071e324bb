// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Season > "Pool Details..." (frmpooldetails): what the participants' page says of the pool, in
// tabs over NAME.season -- "Pool" ([pool]: title, note, language, display names) and "Prizes"
// ([prizes]: a fee or a fixed pot, the currency, the paying places in per cent or as amounts,
// with what they pay now). Each tab owns its sections; Save reads the file again and replaces
// only those, checked by the settings reader's own rules, so what another window saved meanwhile
// is kept.

#include <QDialog>
#include <vector>

#include "pool/pool_files.h"
#include "pool/season_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace rinkbook {

class Shell;

// One tab of the window: shows its sections of the settings and puts the form's values back.
class PoolDetailsTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void load(const SeasonSettings& settings) = 0;
    // The form's values into `settings` (the sections this tab owns, nothing else); a text for
    // the organiser when a value cannot stand, naming the field, else the empty text.
    virtual QString store(SeasonSettings& settings) const = 0;
    // After the file is saved: what the tab changes beyond it (the Scoring tab's rules change
    // of the pool); false, the organiser told why, when that failed.
    virtual bool afterSave() { return true; }
};

class PoolDetailsWindow : public QDialog {
    Q_OBJECT
public:
    explicit PoolDetailsWindow(Shell& shell, QWidget* parent = nullptr);

    // Adds a tab after the others; the window loads it now and stores it on Save.
    void addTab(PoolDetailsTab* tab, const QString& caption);
    QTabWidget* tabs() const { return tabs_; }

    // The settings as the form holds them over `base` (the file as read); the problem, if any,
    // in *problem.
    SeasonSettings formSettings(const SeasonSettings& base, QString* problem) const;

public slots:
    // Saves the tabs' sections into NAME.season; false (the organiser told why) when a value is
    // refused or the file cannot be read or written.
    bool save();

private:
    Shell& shell_;
    PoolPaths pair_;
    SeasonSettings loaded_;
    bool loadedOk_ = true;
    QTabWidget* tabs_;
    QLabel* problem_;
    std::vector<PoolDetailsTab*> pages_;
};

// The "Pool" tab: [pool].
class PoolTab final : public PoolDetailsTab {
    Q_OBJECT
public:
    PoolTab(const QString& poolName, QWidget* parent);
    void load(const SeasonSettings& settings) override;
    QString store(SeasonSettings& settings) const override;

private:
    QLineEdit* title_;
    QPlainTextEdit* note_;
    QComboBox* language_;
    QCheckBox* displayNames_;
};

// The "Prizes" tab: [prizes], and what they would pay if the season ended now.
class PrizesTab final : public PoolDetailsTab {
    Q_OBJECT
public:
    PrizesTab(Shell& shell, QWidget* parent);
    void load(const SeasonSettings& settings) override;
    QString store(SeasonSettings& settings) const override;

private:
    void FollowChoices();
    void ShowPreview();

    Shell& shell_;
    QRadioButton* none_;
    QRadioButton* fee_;
    QRadioButton* pot_;
    QLineEdit* feeAmount_;
    QLineEdit* potAmount_;
    QLineEdit* currency_;
    QRadioButton* splits_;
    QRadioButton* amounts_;
    QLineEdit* splitList_;
    QLineEdit* amountList_;
    QLabel* preview_;
};

// Adds "Pool Details..." (mnuipooldetails) to the Season menu.
void AddPoolDetailsEntry(Shell& shell);
// Opens the window over the open pool (or brings the open one forward).
PoolDetailsWindow* ShowPoolDetailsWindow(Shell& shell);

}  // namespace rinkbook

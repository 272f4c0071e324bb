// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The download window (parser): fetches the statistics page into CBSstats.txt, offers to hang up
// the dial-up connection, and parses the page into parsed.txt and parspik.txt.

#include <QWidget>

#include "platform/services.h"
#include "pool/pool_state.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rinkbook {

class ParserWindow : public QWidget {
    Q_OBJECT
public:
    ParserWindow(const AppContext& app, Services& services, QWidget* parent = nullptr);

    // The address as the box holds it, with its line breaks as CR LF.
    QString address() const;

    // The program is ending: a Start under way stops where it is and stores nothing more (the
    // transfer is aborted, a parse leaves the parsed files as they were); the window closes once
    // it has stopped. Nothing happens when no Start runs.
    void abandon();

public slots:
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // Writes the box's address to url.txt; false (after telling the organiser) when it cannot be
    // stored.
    bool StoreAddress(bool fromStart);
    void ShowState(int state);
    void EndFailedStart(const QString& detail, const QString& message);
    void EndAbandoned();

    const AppContext& app_;
    Services& services_;
    bool running_ = false;
    bool abandoned_ = false;
    QString
        refusedAddress_;  // the address whose refusal was just shown, so Start does not repeat it

    QLabel* explanationLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QLineEdit* progressBox_ = nullptr;
    QPlainTextEdit* addressBox_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace rinkbook

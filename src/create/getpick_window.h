// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picks-entry window (GETPICK, "Select Picks"): each client's name and one pick from each of
// the 14 boxes, then the pool's files written (a new pool) or extended (an append).

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "create/client_entry.h"
#include "platform/services.h"
#include "pool/pool_files.h"
#include "pool/pool_state.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace rinkbook {

class GetPickWindow : public QDialog {
    Q_OBJECT
public:
    // The mode follows app.appendMode. For an append, pool is the chosen pool's pair of files and
    // oldCount its client count; a new pool's files are chosen when it is saved.
    GetPickWindow(AppContext& app, Services& services, const PicksTable& table,
                  const PoolPaths& pool, int oldCount, QWidget* parent = nullptr);
    ~GetPickWindow() override;

    // Asks for the number of clients; false when the organiser declined (the window is not shown).
    bool load();

    // The pool as written, once Save or Append has succeeded.
    const std::optional<PoolState>& written() const { return written_; }
    const ClientPicksEntry* entry() const { return entry_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape does not end the window: one stray key must not throw away the clients entered.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void ChoosePick(int box, int row);
    void LeaveNameBox();
    void NextClient();
    void Cancel();
    void Save();
    void SaveNewPool();
    void SaveAppend();
    void ShowChosen();
    void SetBoxColour(int box, const QColor& colour);
    bool OpenPoolBusy(const QString& dataPath);

    AppContext& app_;
    Services& services_;
    PicksTable table_;
    PoolPaths appendPaths_;
    int oldCount_;
    bool append_;
    std::unique_ptr<ClientPicksEntry> entry_;
    std::optional<PoolState> written_;
    bool leavingName_ = false;
    bool clearingBoxes_ = false;
    // The row of each box whose entry is the current client's pick; -1 when it has none.
    std::array<int, kBoxes> pickedRow_{};

    std::array<QListWidget*, kBoxes> boxLists_{};
    QListWidget* chosenList_ = nullptr;
    QLabel* nameCaption_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QLabel* remainingLabel_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QListWidget* summaryList_ = nullptr;
    QLabel* hintLabel_ = nullptr;
};

}  // namespace rinkbook

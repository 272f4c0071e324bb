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

    std::array<QListWidget*, kBoxes> lpicks_{};
    QListWidget* ltpicks_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* txtclientname_ = nullptr;
    QLabel* labcount_ = nullptr;
    QPushButton* btn1_ = nullptr;
    QPushButton* btn2_ = nullptr;
    QPushButton* btn3_ = nullptr;
    QListWidget* lstresults_ = nullptr;
    QLabel* label2_ = nullptr;
};

// A fixed-pitch font for the program's entry lists, at a size that fits 29 characters to the width.
QFont EntryListFont(int pixelSize = 11);
// A stored Latin-1 text as the lists show it.
QString EntryText(const std::string& latin1);
// The filter of the pool file dialogs.
QString PoolFileFilter();

}  // namespace rinkbook

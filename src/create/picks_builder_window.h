// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picks-file builder (Form1, "MAKE NEW PICKSFILE"): the players of the parsed statistics page
// on the left, the 98 chosen in order of choice on the right; the 98th choice writes the picks
// file.

#include <QWidget>
#include <array>
#include <vector>

#include "create/picks_builder.h"
#include "platform/services.h"
#include "pool/pool_state.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace rinkbook {

class PicksBuilderWindow : public QWidget {
    Q_OBJECT
public:
    PicksBuilderWindow(AppContext& app, Services& services, QWidget* parent = nullptr);

signals:
    // Delete Last with nothing to remove: the system beep has sounded.
    void beeped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Start();
    void Choose(int row);
    void DeleteLast();
    void Jump(int button);
    void ShowCounter();

    AppContext& app_;
    Services& services_;
    PicksBuilder builder_;
    std::vector<std::string> candidates_;
    // A mouse press that moved the selection has chosen already; its click must not choose again.
    bool choseOnPress_ = false;
    bool finished_ = false;

    QLabel* explanationLabel_ = nullptr;
    QLabel* parsedNoteLabel_ = nullptr;
    QListWidget* candidateList_ = nullptr;
    QListWidget* chosenList_ = nullptr;
    QLabel* counterLabel_ = nullptr;
    std::array<QPushButton*, kLetterButtons> letterButtons_{};
    QPushButton* startButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* deleteLastButton_ = nullptr;
};

}  // namespace rinkbook

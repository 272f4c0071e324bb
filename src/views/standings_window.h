// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// frmplstats: one client's standings page at a time, paged with Next in the order of the client
// table; also the page of the single-client view.

#include <QWidget>
#include <array>

#include "pool/pool_state.h"
#include "views/client_page.h"
#include "views/print_surface_widget.h"

class QLabel;
class QPushButton;

namespace rinkbook {

class Dialogs;

class StandingsWindow : public QWidget {
    Q_OBJECT
public:
    // standingsPosition outlives the window: closing it with the close box keeps the place.
    StandingsWindow(AppContext& app, Dialogs& dialogs, Int16& standingsPosition,
                    QWidget* parent = nullptr);

    // Prints the heading line at the print position and fills the page's fields for client c.
    void ShowClientPage(int c);
    // The page shown filled again from the pool as it is now (read again from its files), its
    // heading line left as printed; nothing when no page of a client of the pool is shown.
    void refillPage();
    void setNextVisible(bool visible);
    // The action of the Next button.
    void nextPressed();

    PrintSurfaceWidget& surface() { return *surface_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void cancelPressed();

private:
    void BuildPage();
    void FillFields(const ClientPage& page);

    AppContext& app_;
    Dialogs& dialogs_;
    Int16& standingsPosition_;
    PrintSurfaceWidget* surface_ = nullptr;
    std::array<QLabel*, kPageFields> fields_{};
    QLabel* morePicksLabel_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    int shownClient_ = 0;  // the client whose page is shown
};

}  // namespace rinkbook

// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/guide_window.h"

#include <QEvent>
#include <QPainter>

#include "platform/twips.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

// Paints a fixed list of instructions as plain text straight onto the window, with no label or
// text widget. Showing the window fills lines_ from GuideLines and asks for a repaint; paintEvent
// then draws whatever lines_ holds. changeEvent watches the activation and closes the window once
// it has been active and stops being so, which also destroys it. Empty strings in the list become
// blank lines on the window.
QStringList GuideWindow::GuideLines() {
    return {
        tr("Step by step internet updates."),
        QString(),
        tr("System Requirements"),
        tr("Any IBM or compatible"),
        tr("Internet access"),
        QString(),
        tr("Step 1:  Load your browser and access cbssportsline home page."),
        tr("Step 2:  Find the web page with N.H.L sortable statistics."),
        tr("Step 3:  Bookmark or save as favorite depending on browser."),
        tr("Step 3:  Once page is completely shown, save as file from menu."),
        tr("Step 4:  A pop up window asks for a file name."),
        tr("Step 5:  Choose a descriptive filename. note:eight characters max for win3.1"),
        tr("Step 6:  Click okay then disconnect from Internet and close browser."),
        tr("Step 7:  Load in Rinkbook"),
        tr("Step 8.  Select parse file from Internet menu or click parse picture."),
        tr("Step 9:  Choose the filename you got from the net and double click it."),
        tr("Step 10: If pool already in progress go to step 18."),
        tr("Step 11: To create a new pool, select make new picksfile from menu"),
        tr("Step 12: Select 98 Hockey players for your clients to choose from."),
        tr("Step 13: Carefully choose to balance out choices. note: first seven go "
           "into the first box "),
        tr("         and the next seven go into the second box etc."),
        tr("Step 14: Select parse file from menu or click parse picture again and do as before."),
        tr("Step 15: Select create menu and click make new pool."),
        tr("Step 16: Enter all information. After entering all info click the"),
        tr("         save button to save the hockey pool file."),
        tr("Step 17: Name file (example mypool.DAT). File must have the extension .DAT Click OK"),
        tr("Step 18: Select file menu and click open and choose your hockey pool file."),
        tr("Step 19: Select internet update from menu or click picture."),
        tr("Step 20: Stats will be updated automatically."),
    };
}

// Sets up the look only; lines_ stays empty until the first show, so lines() returns nothing
// before that.
GuideWindow::GuideWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint) {
    setObjectName(QLatin1String(form::kGuide));
    setWindowTitle(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Bold 8-point sans serif: the forms' own sans serif, as the other windows have it.
    setFont(WindowFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette p = palette();
    // The text is painted in the WindowText colour, which is given the colour the palette uses for
    // text in entry fields.
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    setPalette(p);
    SetSystemBackground(*this);
    // The size is a starting size, not a fixed one. The small negative left position puts the edge
    // just outside the origin.
    setGeometry(TwipsRect(-30, 540, 11880, 7425));
}

void GuideWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Written anew each time the window is shown.
    lines_ = GuideLines();
    // Schedules a paint, so that the fresh lines replace whatever was drawn before.
    update();
}

void GuideWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    // drawText takes the baseline, not the top, so the first line starts one ascent down. With an
    // ascent of 11 and a height of 14 the baselines are 11, 25 and 39.
    int y = metrics.ascent();
    for (const QString& line : lines_) {
        painter.drawText(0, y, line);
        // Advances for empty lines too, which is what leaves the gaps between paragraphs. Nothing
        // scrolls: lines below the window's lower edge are not seen.
        y += metrics.height();
    }
}

// This event comes both when the window becomes active and when it stops being active, so
// isActiveWindow() tells the two apart.
void GuideWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow())
        hadFocus_ = true;
    else if (hadFocus_)
        close();
}

}  // namespace rinkbook

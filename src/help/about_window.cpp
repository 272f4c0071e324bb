// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/about_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/twips.h"
#include "shell/form_names.h"
#include "widgets/window_style.h"

namespace rinkbook {

// Shows a fixed-size red window with the program's icon in both upper corners, a version label, a
// description and an OK button. The constructor builds everything once, and MainText supplies the
// description without needing a window. OK, Return, Enter and Escape all end in close(), which
// also destroys the window.
QString AboutWindow::MainText() {
    return tr(
        "Rinkbook allows you to manage a hockey pool with unlimited clients. Clients will be "
        "allowed 1 pick from "
        "each box for a total of 14 picks. The Hockey Players in each box are decided by you. "
        "Rinkbook will then "
        "keep track of all clients and their picks.\nCheck for updated versions regularly.");
}

// The parent may be null: it serves as the source of the icon, and without one the application's
// icon is used.
AboutWindow::AboutWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint) {
    // HelpTopicFor looks windows up by this name, so changing it would lead to the general help
    // topic instead of this window's own.
    setObjectName(QLatin1String(form::kAbout));
    // The caption's "Version 1.4" and the label's "version 1.0.1" differ in the program itself:
    // keep both as they are.
    setWindowTitle(tr("About Rinkbook Version 1.4"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetBackground(*this, Qt::red);
    setFixedSize(Twips(7425), Twips(4950));

    // The program's icon, as the main window carries it.
    const QIcon programIcon = parent ? parent->window()->windowIcon() : QApplication::windowIcon();
    const QPixmap icon = programIcon.pixmap(Twips(480), Twips(480));
    int n = 1;
    // Picture1 goes to the left edge and Picture2 to the right, where 6870 + 480 = 7350 stays
    // inside the width of 7425.
    for (int left : {30, 6870}) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Picture%1").arg(n++));
        picture->setPixmap(icon);
        // An icon may deliver a smaller pixmap than was asked for; scaling makes it fill the label
        // all the same.
        picture->setScaledContents(true);
        picture->setGeometry(TwipsRect(left, 45, 480, 480));
    }

    auto* label3 = new QLabel(tr(" Rinkbook version 1.0.1"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(Enlarged(font(), 13.5));
    label3->setFrameShape(QFrame::Box);
    label3->setGeometry(TwipsRect(1680, 0, 4335, 375));

    auto* label1 = new QLabel(MainText(), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(Enlarged(font(), 12));
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1->setGeometry(TwipsRect(480, 480, 6495, 3015));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btn5ok"));
    ok->setGeometry(TwipsRect(3120, 4455, 1215, 375));
    // As the default button, OK also answers Return while it has the focus, not just Space.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // The keyboard goes to OK at once: Space presses it; Return and Escape close the window too.
    setFocusProxy(ok);
}

// Receives the keys that the focused button leaves unhandled, such as Escape, since these pass up
// to the parent widget.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            close();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace rinkbook

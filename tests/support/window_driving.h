// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Driving windows as the organiser does: finding a control by its name, clicking a list row,
// answering a modal window that runs inside its command.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace rinkbook::test {

// The control of w with this objectName; the test program stops, naming it, when there is none.
template <typename T>
T* Child(QWidget* w, const QString& name) {
    T* child = w->findChild<T*>(name);
    if (!child) qFatal("no control %s in %s", qPrintable(name), qPrintable(w->objectName()));
    return child;
}
inline QListWidget* List(QWidget* w, const QString& name) {
    return Child<QListWidget>(w, name);
}
inline QPushButton* Button(QWidget* w, const QString& name) {
    return Child<QPushButton>(w, name);
}
inline QLabel* Label(QWidget* w, const QString& name) {
    return Child<QLabel>(w, name);
}

inline void ClickRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Runs f on the top-level window `name` once it shows (a modal window runs inside its command), and
// closes it afterwards if f left it open, so that a failing check cannot leave the command waiting.
// The watch ends with the returned timer.
[[nodiscard]] inline std::unique_ptr<QTimer> WhenShown(const QString& name,
                                                       const std::function<void(QWidget*)>& f,
                                                       bool* seen = nullptr) {
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(5);
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, name, f, seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != name || !w->isVisible()) continue;
            t->stop();
            if (seen) *seen = true;
            if (QTest::qWaitForWindowExposed(w)) f(w);
            if (w->isVisible()) w->close();
            return;
        }
    });
    timer->start();
    return timer;
}

}  // namespace rinkbook::test

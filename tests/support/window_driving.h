#pragma once
// Driving windows as the organiser does: clicking a list row, answering a modal window that runs
// inside its command.

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace rinkbook::test {

inline void ClickRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Runs f on the top-level window `name` once it shows (a modal window runs inside its command), and
// closes it afterwards if f left it open, so that a failing check cannot leave the command waiting.
// The watch ends with the returned timer.
[[nodiscard]] inline std::unique_ptr<QTimer> WhenShown(const QString& name,
                                                       std::function<void(QWidget*)> f,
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

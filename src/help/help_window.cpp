// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "base/errors.h"
#include "base/file_io.h"
#include "help/help_topics.h"
#include "platform/twips.h"
#include "shell/form_names.h"

namespace rinkbook {

namespace {
const QString kHelpName = QLatin1String(form::kHelp);
}  // namespace

HelpWindow::HelpWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFile_(helpFile) {
    setObjectName(kHelpName);
    setWindowTitle(tr("Rinkbook Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips(12000), Twips(8000));

    auto* splitter = new QSplitter(this);
    contents_ = new QTreeWidget(splitter);
    contents_->setObjectName(QStringLiteral("contents"));
    contents_->setHeaderLabel(tr("Contents"));
    browser_ = new QTextBrowser(splitter);
    browser_->setObjectName(QStringLiteral("topic"));
    browser_->setOpenExternalLinks(false);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({Twips(4000), Twips(7000)});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Read as every file of the program is: only a regular file, within a bound (a FIFO or a
    // device in its place would hold the window for ever).
    QString html;
    try {
        const std::string bytes = ReadWholeFile(helpFile_, 16u << 20);
        html = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } catch (const RinkbookError&) {
        browser_->setPlainText(tr("The help file %1 could not be read.").arg(helpFile_));
        return;
    }
    QTreeWidgetItem* topicItem = nullptr;
    for (const HelpContentsEntry& entry : HelpContents(html)) {
        QTreeWidgetItem* item = nullptr;
        if (entry.level == 2 && topicItem)
            item = new QTreeWidgetItem(topicItem);
        else
            item = topicItem = new QTreeWidgetItem(contents_);
        item->setText(0, entry.title);
        item->setData(0, Qt::UserRole, entry.anchor);
    }
    contents_->expandAll();
    // The contents pane as wide as its longest title, so that none is cut short.
    contents_->resizeColumnToContents(0);
    const int fit = contents_->columnWidth(0) + 2 * contents_->frameWidth() +
                    contents_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, contents_);
    if (fit > Twips(4000)) {
        resize(Twips(12000) + fit - Twips(4000), Twips(8000));
        splitter->setSizes({fit, Twips(7000)});
    }
    browser_->setSource(QUrl::fromLocalFile(helpFile_));
    connect(contents_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, Qt::UserRole).toString()); });
    connect(contents_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showTopic(item->data(0, Qt::UserRole).toString()); });
}

void HelpWindow::showTopic(const QString& anchor) {
    topic_ = anchor;
    browser_->scrollToAnchor(anchor);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == anchor) {
            contents_->setCurrentItem(*it);
            break;
        }
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

// Closes the viewer of a modal window as soon as that window is hidden: it served that window
// alone.
class CloseWithModal final : public QObject {
public:
    CloseWithModal(QWidget* modal, HelpWindow* help) : QObject(help), help_(help) {
        modal->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && help_) help_->close();
        return false;
    }

private:
    QPointer<HelpWindow> help_;
};

// Below the main window's menu bar and picture buttons, at the right of the screen: the viewer
// leaves the program's commands in sight.
void PlaceBesideMainWindow(HelpWindow& help) {
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(form::kMainWindow) && w->isVisible()) main = w;
    if (!main) return;
    const QScreen* screen = main->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The rule under the picture buttons, when the window has one; else the window's own top.
    int top = main->geometry().top();
    if (const QWidget* rule = main->findChild<QWidget*>(QStringLiteral("Shape1")))
        top = rule->mapToGlobal(QPoint(0, rule->height())).y() + Twips(120);
    // Room for the window manager's frame, which is not known before the window is shown.
    const int frame = Twips(240);
    const int width = std::min(help.width(), room.width() - frame);
    const int height = std::min(help.height(), room.bottom() - top - frame);
    help.resize(width, std::max(height, Twips(3000)));
    help.move(room.right() - width - frame / 2, top);
}

}  // namespace

HelpWindow* ShowHelp(const QString& helpFile, const QWidget* askedIn) {
    const QWidget* window = askedIn ? askedIn->window() : nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    // While a modal window runs, F1 can only come from it (or from its own help viewer).
    if (modal && (!window || (window != modal && window->parentWidget() != modal))) window = modal;
    HelpWindow* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == kHelpName && !w->isHidden() &&
            !w->testAttribute(Qt::WA_WState_Hidden))
            help = static_cast<HelpWindow*>(w);
    // The viewer of a modal window cannot serve later: it goes with that window.
    if (help && modal && help->parentWidget() != modal) help = nullptr;
    if (help && window == help) {  // F1 inside the viewer itself keeps its topic
        help->raise();
        help->activateWindow();
        return help;
    }
    if (!help) {
        help = new HelpWindow(helpFile, modal);
        if (modal) new CloseWithModal(modal, help);
        PlaceBesideMainWindow(*help);
    }
    help->showTopic(window ? HelpTopicFor(window->objectName()) : HelpOverviewTopic());
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

namespace {

class ModalHelpKey final : public QObject {
public:
    ModalHelpKey(QObject* owner, std::function<void()> onHelp)
        : QObject(owner), onHelp_(std::move(onHelp)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            QApplication::activeModalWidget() && watched->isWidgetType()) {
            onHelp_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> onHelp_;
};

}  // namespace

void InstallModalHelpKey(QObject* owner, std::function<void()> onHelp) {
    new ModalHelpKey(owner, std::move(onHelp));
}

}  // namespace rinkbook

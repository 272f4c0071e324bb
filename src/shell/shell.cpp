#include "shell/shell.h"

#include <QMainWindow>
#include <QMenuBar>

namespace rinkbook {

CommandsBlocked::CommandsBlocked(Shell& shell)
    : window_(shell.mainWindow()),
      menusWereEnabled_(window_.menuBar()->isEnabled()),
      controlsWereEnabled_(window_.centralWidget() && window_.centralWidget()->isEnabled()) {
    window_.menuBar()->setEnabled(false);
    if (window_.centralWidget()) window_.centralWidget()->setEnabled(false);
}

CommandsBlocked::~CommandsBlocked() {
    window_.menuBar()->setEnabled(menusWereEnabled_);
    if (window_.centralWidget()) window_.centralWidget()->setEnabled(controlsWereEnabled_);
}

}  // namespace rinkbook

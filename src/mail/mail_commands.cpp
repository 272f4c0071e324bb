// SPDX-License-Identifier: GPL-3.0-or-later
#include "mail/mail_commands.h"

#include <QCoreApplication>

#include "mail/people_window.h"
#include "mail/send_window.h"
#include "shell/season_menu.h"
#include "shell/shell.h"

namespace rinkbook {

// Puts the participants and send-standings entries into the shell's Season menu, each opening its
// window when chosen. Both lambdas hold the shell by reference, so it has to outlive the menu
// entries. Both need an open pool and are marked as not changing it.
void AddMailEntries(Shell& shell) {
    shell.seasonMenu().add(
        {.objectName = "mnuipeople",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Participants..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ShowPeopleWindow(shell); }});
    shell.seasonMenu().add(
        {.objectName = "mnuisend",
         .caption = QCoreApplication::translate("rinkbook::SeasonMenu", "Send Standings..."),
         .needsPool = true,
         .changesPool = false,
         .run = [&shell] { ShowSendWindow(shell); }});
}

}  // namespace rinkbook

#pragma once
// rinkbook-cli weekly: one run of the pool's weekly routine, as a timer or cron starts it. It
// needs the network, the season history and the PDF drawing, so it comes to the tool through
// CliEnvironment::moreCommands.

#include <vector>

#include "cli/cli.h"

namespace rinkbook {

std::vector<CliCommand> WeeklyCliCommands();

}  // namespace rinkbook

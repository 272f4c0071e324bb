#pragma once
// The season history's verbs of rinkbook-cli: "history" lists a pool's recorded entries, "undo"
// takes back its latest change that stands. They need QtSql, so they live with the history and
// come to the tool through CliEnvironment::moreCommands.

#include <vector>

#include "cli/cli.h"

namespace rinkbook {

std::vector<CliCommand> HistoryCliCommands();

}  // namespace rinkbook

#pragma once
// The participants' verbs of rinkbook-cli: "people" lists or sets NAME.people, "mail" sends each
// participant their standings (or writes the messages as .eml files). They need libcurl, the
// keyring and the season history, so they live with the mail and come to the tool through
// CliEnvironment::moreCommands.

#include <vector>

#include "cli/cli.h"

namespace rinkbook {

std::vector<CliCommand> MailCliCommands();

}  // namespace rinkbook

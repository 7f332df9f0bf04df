#pragma once
// The texts of velkor-cli --help, velkor-cli help COMMAND and the manual
// page velkor-cli.1, all written from the tables of cli_options.h.
#include <string>
#include <string_view>

#include "cli/help/cli_options.h"

namespace velkor {

// Every command, every option and the exit statuses.
std::string GeneralHelp();
// One command: its synopsis, what it does, its options, the exit statuses.
std::string CommandHelp(const CliCommand& command);
// The manual page in roff (man macros).
std::string ManPage(std::string_view version);

}  // namespace velkor

#pragma once
// Every command and option velkor-cli accepts, with a line of explanation
// each. The parser refuses an option that is not listed here, and --help
// and the manual page are written from these tables, so what the tool
// accepts and what it documents cannot drift apart.
#include <span>
#include <string>
#include <string_view>

namespace velkor {

struct CliOption {
    std::string_view name;   // "--pcode"
    std::string_view value;  // what follows it ("OUT.tgc"); empty for a switch
    bool valueOptional;      // given only as --name=VALUE, and may be left out
    std::string_view help;
};

struct CliCommand {
    std::string_view name;      // "run"
    std::string_view operands;  // what follows the name in the synopsis
    std::string_view summary;
    std::span<const CliOption> options;  // its own options; the compile options come on top
};

struct CliExitStatus {
    int status;
    std::string_view meaning;
};

std::span<const CliOption> CompileOptionsTable();
std::span<const CliCommand> CommandsTable();
std::span<const CliExitStatus> ExitStatusTable();

const CliCommand* FindCliCommand(std::string_view name);
// The option named by arg ("--name" or "--name=VALUE") among the command's
// own options and the compile options; nullptr when it has none such.
const CliOption* FindCliOption(const CliCommand& command, std::string_view arg);

// "--pcode OUT.tgc", "--listing[=NOTATION]", "--trace".
std::string OptionSynopsis(const CliOption& option);

}  // namespace velkor

#pragma once
// What the velkor-cli subcommands share: exit statuses, option parsing,
// reading the program file, compiling it and printing error reports.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/help/exit_status.h"
#include "cli/program_input.h"
#include "compiler/compile_source.h"
#include "compiler/compiler.h"
#include "diagnostics/error_report.h"

namespace velkor {

extern const char* const kCliUsage;

// Prints "velkor-cli: " + message and the usage to standard error; returns
// kExitUsage.
int UsageError(const std::string& message);

// True when args[i] is the option --name, given as "--name=VALUE" or as
// "--name VALUE" (then i moves past VALUE). A missing value sets error.
bool TakeValueOption(const CliArgs& args, std::size_t& i, std::string_view name, std::string& value,
                     std::string& error);

// True when text is a whole decimal number of at least minimum, which it
// then sets value to.
bool ParseWholeNumber(const std::string& text, std::int64_t minimum, std::int64_t& value);

// True when arg is one of the compile options (--integer-ref,
// --no-return-stack, --no-heap-stack, --no-method-register), which it then
// applies.
bool TakeCompileOption(std::string_view arg, CompileOptions& options);

// Takes the command's own option at args[i] (moving i past a value it
// uses) and returns true, or returns false when args[i] is not one of its
// options. Sets error for a bad value.
using OptionTaker = std::function<bool(const CliArgs& args, std::size_t& i, std::string& error)>;

// The arguments of the named command: the compile options, the command's
// own options through takeOption, and its operands (every other argument,
// in order). An option missing from the command's table of options is
// unknown; an option that takes a value may be given only once. Returns
// the usage error, or an empty text when all were understood.
std::string ParseCommandLine(std::string_view commandName, const CliArgs& args, std::vector<std::string>& operands,
                             CompileOptions& options, const OptionTaker& takeOption);

// ParseCommandLine for a command on exactly one program file.
std::string ParseProgramCommand(std::string_view commandName, const CliArgs& args, std::string& programFile,
                                CompileOptions& options, const OptionTaker& takeOption);

// True when args holds the switch (given as itself, such as "--json").
bool HasSwitch(const CliArgs& args, std::string_view name);

// ReadProgramForCli then Compile; nothing (after printing why) when the
// file could not be read (exit with kExitNoInput).
std::optional<Compilation> ReadAndCompileForCli(const std::string& path, const CompileOptions& options);

// The compilation's error: its message and its report as the error dialog
// shows it.
struct CliCompileError {
    std::string message;
    ErrorReport report;
};
CliCompileError CompileErrorOf(const Compilation& compilation);

// The report of the compilation's error as the error dialog shows it.
void PrintCompileError(const Compilation& compilation, std::ostream& out);

void PrintErrorReport(const ErrorReport& report, std::ostream& out);

}  // namespace velkor

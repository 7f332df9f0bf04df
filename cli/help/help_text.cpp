#include "cli/help/help_text.h"

#include <algorithm>

#include "cli/help/roff.h"

namespace velkor {
namespace {

constexpr std::string_view kDescription =
    "Compiles, runs and formats Velkor programs without a window. FILE.tgj is a program file; - reads the "
    "program from standard input. A file name without a folder that is not in the current folder is "
    "looked for among the built-in programs installed with Velkor (skeleton.tgj, example01.tgj .. "
    "example15.tgj, factory.tgj).";
constexpr std::string_view kCompileOptionsHeading = "Compile options (every command):";
constexpr std::size_t kOptionColumn = 34;

void AppendOption(std::string& out, const CliOption& option) {
    std::string synopsis = "  " + OptionSynopsis(option);
    synopsis.resize(std::max(synopsis.size() + 2, kOptionColumn), ' ');
    out += synopsis + std::string(option.help) + "\n";
}

void AppendOptions(std::string& out, std::string_view heading, std::span<const CliOption> options) {
    out += "\n" + std::string(heading) + "\n";
    for (const CliOption& option : options) AppendOption(out, option);
}

void AppendExitStatuses(std::string& out) {
    out += "\nExit status:\n";
    for (const CliExitStatus& exit : ExitStatusTable())
        out += "  " + std::to_string(exit.status) + std::string(exit.status < 10 ? "   " : "  ") +
               std::string(exit.meaning) + "\n";
}

std::string CommandSynopsis(const CliCommand& command) {
    return "velkor-cli " + std::string(command.name) + " " + std::string(command.operands);
}

void AppendManOptions(std::string& out, std::span<const CliOption> options) {
    for (const CliOption& option : options)
        out += ".TP\n.B " + Roff(OptionSynopsis(option)) + "\n" + Roff(option.help) + "\n";
}

}  // namespace

std::string GeneralHelp() {
    std::string out = "usage: velkor-cli COMMAND FILE.tgj [options]\n"
                      "       velkor-cli help [COMMAND]\n"
                      "       velkor-cli --help | --version\n\n";
    out += std::string(kDescription) + "\n\nCommands:\n";
    for (const CliCommand& command : CommandsTable()) {
        std::string name = "  " + std::string(command.name);
        name.resize(12, ' ');
        out += name + std::string(command.summary) + "\n";
    }
    AppendOptions(out, kCompileOptionsHeading, CompileOptionsTable());
    for (const CliCommand& command : CommandsTable())
        AppendOptions(out, "Options of " + std::string(command.name) + ":", command.options);
    AppendExitStatuses(out);
    return out;
}

std::string CommandHelp(const CliCommand& command) {
    std::string out = "usage: " + CommandSynopsis(command) + "\n\n" + std::string(command.summary) + "\n";
    AppendOptions(out, "Options:", command.options);
    AppendOptions(out, kCompileOptionsHeading, CompileOptionsTable());
    AppendExitStatuses(out);
    return out;
}

std::string ManPage(std::string_view version) {
    std::string out = ".TH VELKOR\\-CLI 1 \"\" \"Velkor " + Roff(version) + "\" \"User Commands\"\n";
    out += ".SH NAME\nvelkor\\-cli \\- compile, run and format Velkor programs without a window\n";
    out += ".SH SYNOPSIS\n";
    for (const CliCommand& command : CommandsTable()) out += ".B " + Roff(CommandSynopsis(command)) + "\n.br\n";
    out += ".B velkor\\-cli help\n[\\fICOMMAND\\fR]\n.br\n.B velkor\\-cli \\-\\-help\n|\n.B \\-\\-version\n";
    out += ".SH DESCRIPTION\n" + Roff(kDescription) + "\n";
    out += ".SH COMMANDS\n";
    for (const CliCommand& command : CommandsTable())
        out += ".TP\n.B " + Roff(command.name) + "\n" + Roff(command.summary) + "\n";
    out += ".SH OPTIONS\n.SS Compile options (every command)\n";
    AppendManOptions(out, CompileOptionsTable());
    for (const CliCommand& command : CommandsTable()) {
        out += ".SS Options of " + Roff(command.name) + "\n";
        AppendManOptions(out, command.options);
    }
    out += ".SH EXIT STATUS\n";
    for (const CliExitStatus& exit : ExitStatusTable())
        out += ".TP\n.B " + std::to_string(exit.status) + "\n" + Roff(exit.meaning) + "\n";
    out += ".SH SEE ALSO\n.BR velkor (1)\n";
    return out;
}

}  // namespace velkor

/*
 * Builds velkor-cli's three help texts from the command, option and exit-status tables.
 * GeneralHelp lists every command with its summary, then the compile options, each command's own
 * options and the exit statuses. CommandHelp shows one command's synopsis and summary, its own
 * options, the shared compile options and the exit statuses. ManPage writes the same tables as a
 * man-macro page and passes every table string through Roff, so hyphens, backslashes and leading
 * dots print literally. The helpers in the anonymous namespace lay out columns for the terminal
 * texts and tagged .TP paragraphs for the page.
 */
#include "cli/help/help_text.h"

#include <algorithm>

#include "cli/help/roff.h"

namespace velkor {
namespace {

// Shared by the terminal help and the DESCRIPTION section of the manual page, so both always say
// the same.
constexpr std::string_view kDescription =
    "Compiles, runs, formats and grades Velkor programs without a window. FILE.tgj is a program file; - reads the "
    "program from standard input. A file name without a folder that is not in the current folder is "
    "looked for among the built-in programs installed with Velkor (skeleton.tgj, example01.tgj .. "
    "example15.tgj, factory.tgj).";
// The JSON documents of run --json and grade --json, for the manual page
// (docs/json.md says the same at more length).
constexpr std::string_view kJsonSchema[] = {
    "run --json prints one document on one line for every outcome, usage errors and unreadable files "
    "included, with these members in this order: status (\"finished\", \"stopped at line\", \"cycle limit\", "
    "\"run-time error\", \"stack overflow\", \"compile error\", \"usage error\", \"unreadable\"), exitStatus, "
    "turtle (null, or an object with turtx, turty, turtd, turtt and turtc, the names of the turtle line), "
    "cycles, error, image (the image file written, or null) and variables (null, or at a --stop-at line "
    "the variables view as objects with scope, name and value).",
    "error is null exactly when exitStatus is 0; otherwise it always has the same members: message (a "
    "compile error's without its code), line (the program line it blames, or null), title and label (the "
    "error report's, or null) and lines (the report's program lines as objects with number and text; empty "
    "when there are none).",
    "grade --json prints one document: model, exitStatus, error (null, or an object with message when "
    "nothing was graded), tolerance, canvasPixels and submissions, one object per submission in the order "
    "given with file, verdict, line, cycles, pixels, percent, message (each null when the row has none), "
    "turtle (as above) and diff (the diff image written, or null).",
    "Every string is valid UTF-8: a byte that is not part of a well-formed UTF-8 character (a file name in "
    "another encoding) is replaced by U+FFFD.",
};

// Used by GeneralHelp and CommandHelp alike; ManPage writes its own heading as a .SS line instead.
constexpr std::string_view kCompileOptionsHeading = "Compile options (every command):";
// The column where an option's help begins in the terminal texts; a longer synopsis pushes its
// help further right.
constexpr std::size_t kOptionColumn = 34;

void AppendOption(std::string& out, const CliOption& option) {
    std::string synopsis = "  " + OptionSynopsis(option);
    // Pads to column 34 but always leaves at least two spaces after the synopsis. "  --trace" (9
    // characters) is padded to 34, while a 40-character synopsis gets 42, so the help never runs
    // into the synopsis.
    synopsis.resize(std::max(synopsis.size() + 2, kOptionColumn), ' ');
    out += synopsis + std::string(option.help) + "\n";
}

void AppendOptions(std::string& out, std::string_view heading, std::span<const CliOption> options) {
    // Each section opens with a blank line, which separates it from the one before.
    out.append("\n").append(heading).append("\n");
    for (const CliOption& option : options) AppendOption(out, option);
}

void AppendExitStatuses(std::string& out) {
    out += "\nExit status:\n";
    // Statuses below 10 get three spaces and two-digit ones two, so the meanings line up: "  0   "
    // and "  64  " are both six characters wide.
    for (const CliExitStatus& exit : ExitStatusTable())
        out += "  " + std::to_string(exit.status) + std::string(exit.status < 10 ? "   " : "  ") +
               std::string(exit.meaning) + "\n";
}

// The synopsis line shared by CommandHelp's usage line and the manual page's SYNOPSIS section: the
// program name, the command and its operands.
std::string CommandSynopsis(const CliCommand& command) {
    return "velkor-cli " + std::string(command.name) + " " + std::string(command.operands);
}

// One .TP tagged paragraph per option: the bold synopsis is the tag and the help is indented
// beneath it.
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
        // resize both pads and cuts: "  run" (5 characters) gets 7 spaces, so every summary starts
        // in column 12.
        name.resize(12, ' ');
        out += name + std::string(command.summary) + "\n";
    }
    // The shared compile options come first here, then each command's own options under its name.
    AppendOptions(out, kCompileOptionsHeading, CompileOptionsTable());
    for (const CliCommand& command : CommandsTable())
        AppendOptions(out, "Options of " + std::string(command.name) + ":", command.options);
    AppendExitStatuses(out);
    return out;
}

std::string CommandHelp(const CliCommand& command) {
    std::string out = "usage: " + CommandSynopsis(command) + "\n\n" + std::string(command.summary) + "\n";
    // Unlike GeneralHelp, the command's own options come before the compile options it shares with
    // the others.
    AppendOptions(out, "Options:", command.options);
    AppendOptions(out, kCompileOptionsHeading, CompileOptionsTable());
    AppendExitStatuses(out);
    return out;
}

std::string ManPage(std::string_view version) {
    // The .TH arguments are title, section, an empty date, source and manual name; the version is
    // escaped like any other text.
    std::string out = ".TH VELKOR\\-CLI 1 \"\" \"Velkor " + Roff(version) + "\" \"User Commands\"\n";
    // Fixed text is written with its roff escapes already in place rather than going through Roff.
    out += ".SH NAME\nvelkor\\-cli \\- compile, run, format and grade Velkor programs without a window\n";
    out += ".SH SYNOPSIS\n";
    // The .br after each line keeps every command's synopsis on its own line instead of filling
    // them into one paragraph.
    for (const CliCommand& command : CommandsTable()) out += ".B " + Roff(CommandSynopsis(command)) + "\n.br\n";
    // The help, --help and --version forms are not in CommandsTable, so they are written by hand.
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
    out += ".SH JSON OUTPUT\n";
    // A .PP separates the paragraphs; the first follows the .SH heading directly and needs none.
    for (std::size_t i = 0; i < std::size(kJsonSchema); ++i)
        out.append(i == 0 ? "" : ".PP\n").append(Roff(kJsonSchema[i])).append("\n");
    out += ".SH EXIT STATUS\n";
    for (const CliExitStatus& exit : ExitStatusTable())
        out += ".TP\n.B " + std::to_string(exit.status) + "\n" + Roff(exit.meaning) + "\n";
    out += ".SH SEE ALSO\n.BR velkor (1)\n";
    return out;
}

}  // namespace velkor

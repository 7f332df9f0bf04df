/*
 * Describes the command-line interface as constant tables: options shared by every command, each
 * command's own options, the commands with their usage and description, and the exit statuses with
 * their meanings. Lookups walk these tables in order. FindCliOption accepts an argument written as
 * "--name=value" and falls back from the command's own options to the shared compile options. Each
 * option entry holds its name, a value placeholder (empty when it takes none), whether the value
 * is optional, and a description; OptionSynopsis turns the first three into usage text. The tables
 * are exposed as spans, so their sizes come from the initialisers.
 */
#include "cli/help/cli_options.h"

#include "cli/help/exit_status.h"

namespace velkor {
namespace {

// Accepted by every command, through FindCliOption's fallback.
constexpr CliOption kCompileOptions[] = {
    {"--integer-ref", "", false, "compile with integer references (the Compile menu's option)"},
    {"--no-return-stack", "", false, "compile for a machine without the procedure return stack"},
    {"--no-heap-stack", "", false, "compile for a machine without the heap control stack"},
    {"--no-method-register", "", false, "compile for a machine without the method register"},
};

// --listing is the only option in these tables with an optional value, so its synopsis is
// "--listing[=decasm|hexasm|dec|hex]".
constexpr CliOption kCompileCommandOptions[] = {
    {"--listing", "decasm|hexasm|dec|hex", true,
     "print the PCode listing in that notation (decimal assembler when left out)"},
    {"--tables", "", false, "print the analysis tables (lexemes, declarations and the rest), tab-separated"},
    {"--pcode", "OUT.tgc", false, "write the compiled PCode file"},
};

constexpr CliOption kRunCommandOptions[] = {
    {"--image", "OUT.bmp|OUT.png|OUT.svg", false,
     "write the canvas as an image after the run (format from the extension; .svg as vector shapes)"},
    {"--canvas", "small|large", false, "the canvas size to run on (small unless chosen)"},
    {"--trace", "", false,
     "print the run's trace table, tab-separated, before the turtle line, each row as the run makes it "
     "(past the most rows a trace holds, the run goes on untraced, said on standard error)"},
    {"--trace-height", "", false, "add the stack height column to the trace"},
    {"--max-cycles", "N", false,
     "stop the run at the end of the PCode line in which its N-th instruction runs (exit status 3)"},
    {"--real-time", "", false, "make pauses really wait, as in the window"},
    {"--stop-at", "LINE[:HIT]", false,
     "stop at the HIT-th arrival (1 unless given) at program line LINE; print the turtle line and the "
     "variables view (scope, name, value), tab-separated (exit status 4 when the line is never reached)"},
    {"--json", "", false,
     "print one JSON document instead of the turtle line, for every outcome (usage and file errors "
     "included): status, exitStatus, file, turtle, cycles, error (message, line, title, label, program "
     "lines), image and, with --stop-at, variables; not with --trace (a usage error)"},
};

// The defaults stated in these texts (50000000 cycles, 10 seconds, tolerance 0) are the values
// GradeSettings starts with.
constexpr CliOption kGradeCommandOptions[] = {
    {"--csv", "", false, "print the report as CSV (RFC 4180, a header row) instead of a table"},
    {"--json", "", false, "print the report as one JSON document instead of a table (not with --csv)"},
    {"--diff-dir", "DIR", false,
     "write a PNG for each submission that differs, named after it: the model faded, the differing "
     "pixels in red"},
    {"--tolerance", "PIXELS", false, "differing pixels a submission may have and still be the same (0 unless given)"},
    {"--jobs", "N", false, "grade N submissions at a time, each in a process of its own (the number of cores unless given)"},
    {"--max-cycles", "N", false, "stop each run after N instructions: verdict cycle-limit (50000000 unless given)"},
    {"--time-limit", "SECONDS", false, "stop each run after SECONDS of wall time: verdict cycle-limit (10 unless given)"},
};

constexpr CliOption kFormatCommandOptions[] = {
    {"--comments", "0|1|2|3", false, "the autoformatter's comment mode (0 unless chosen)"},
    {"--spacing", "0|1", false, "the autoformatter's spacing mode (0, standard spacing, unless chosen)"},
};

// Each command pairs its name with a usage line, a description and its own option table.
// FindCliCommand matches the name exactly.
constexpr CliCommand kCommands[] = {
    {"compile", "FILE.tgj [options]",
     "Compiles the program; prints its PCode listing and analysis tables or writes its PCode file.",
     kCompileCommandOptions},
    {"run", "FILE.tgj [options]",
     "Compiles the program and runs it on the Turtle machine without a window; prints the turtle's final "
     "state (turtx, turty, turtd, turtt, turtc).",
     kRunCommandOptions},
    {"format", "FILE.tgj [options]", "Prints the program as the autoformatter lays it out.", kFormatCommandOptions},
    {"grade", "MODEL.tgj SUBMISSION.tgj... [options]",
     "Runs the model solution and every submission headless and compares each drawing with the model's "
     "pixel by pixel, and the final turtle state; prints one row per submission: file, verdict (same, "
     "differs, compile-error, run-time-error, cycle-limit, unreadable), line, cycles, differing pixels "
     "and their percentage of the canvas, the turtle state (turtx, turty, turtd, turtt, turtc) and a "
     "message. A bar on standard error shows the progress on a terminal.",
     kGradeCommandOptions},
};

// Pairs each exit status constant with its meaning, in the order listed.
constexpr CliExitStatus kExitStatuses[] = {
    {kExitOk, "success"},
    {kExitCompileError, "compile error"},
    {kExitRunError, "run-time error or stack overflow"},
    {kExitStopped, "run stopped by --max-cycles"},
    {kExitNeverReached, "the line of --stop-at was never reached"},
    {kExitNotAllSame, "grade: some submission is not the same as the model"},
    {kExitUsage, "usage error"},
    {kExitNoInput, "unreadable program file (grade: a model that cannot be read, compiled or run to its end)"},
    {kExitCantCreate, "output file (image or PCode) or grade's --diff-dir could not be written"},
    {kExitIoError, "standard output could not be written (a full disk, a file-size limit ...)"},
};

// Cuts at the first '=', so "--listing=hex" gives "--listing". Without an '=', find returns npos
// and the whole argument is kept.
std::string_view OptionName(std::string_view arg) { return arg.substr(0, arg.find('=')); }

const CliOption* FindIn(std::span<const CliOption> options, std::string_view name) {
    // The first entry with a matching name wins.
    for (const CliOption& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

}  // namespace

std::span<const CliOption> CompileOptionsTable() { return kCompileOptions; }
std::span<const CliCommand> CommandsTable() { return kCommands; }
std::span<const CliExitStatus> ExitStatusTable() { return kExitStatuses; }

const CliCommand* FindCliCommand(std::string_view name) {
    for (const CliCommand& command : kCommands)
        if (command.name == name) return &command;
    // Returns nullptr for an unknown command name.
    return nullptr;
}

const CliOption* FindCliOption(const CliCommand& command, std::string_view arg) {
    const std::string_view name = OptionName(arg);
    // The command's own options are searched first, so one of them would shadow a compile option
    // of the same name.
    if (const CliOption* own = FindIn(command.options, name)) return own;
    // Returns nullptr when the name is in neither table.
    return FindIn(kCompileOptions, name);
}

std::string OptionSynopsis(const CliOption& option) {
    std::string text(option.name);
    // An option without a value shows as its bare name.
    if (option.value.empty()) return text;
    // An optional value is attached with '=' inside brackets, as in
    // "--listing[=decasm|hexasm|dec|hex]".
    if (option.valueOptional) return text + "[=" + std::string(option.value) + "]";
    // A required value follows after a space, as in "--tolerance PIXELS".
    return text + " " + std::string(option.value);
}

}  // namespace velkor

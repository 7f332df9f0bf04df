// velkor-cli: compiles, runs, formats and grades Velkor programs without a window.
#include <algorithm>
#include <iostream>
#include <string_view>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/help/help_text.h"
#include "cli/program_input.h"
#include "cli/standard_output.h"

namespace velkor {
namespace {

struct CommandEntry {
    std::string_view name;
    int (*run)(const CliArgs& args);
};

// Each command name in argv[1] is matched to its function, which gets the arguments after the name
// and returns the exit status.
constexpr CommandEntry kCommandEntries[] = {
    {"compile", RunCompileCommand},
    {"run", RunRunCommand},
    {"format", RunFormatCommand},
    {"grade", RunGradeCommand},
};

bool AsksForHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// velkor-cli help [COMMAND]
int PrintHelp(const CliArgs& args) {
    // Without a command name it prints the general help, followed by the folder the built-in
    // programs were found in.
    if (args.empty()) {
        std::cout << GeneralHelp() << "\nThe built-in programs: " << BuiltinProgramsFolder() << "\n";
        return kExitOk;
    }
    const CliCommand* command = FindCliCommand(args.front());
    // An unknown name or more than one operand is a usage error naming the last argument, so "help
    // run x" reports "x".
    if (command == nullptr || args.size() > 1) return UsageError("no help on \"" + args.back() + "\"");
    std::cout << CommandHelp(*command);
    return kExitOk;
}

int RunCommandLine(int argc, char** argv) {
    if (argc < 2) return UsageError("no command given");
    const std::string_view command = argv[1];
    // The arguments from argv[2] onward; for help, this is the name of the command to explain.
    const CliArgs args(argv + 2, argv + argc);
    // "help", "--help" and "-h" as the first argument all go to PrintHelp with the rest of the
    // line.
    if (command == "help" || AsksForHelp(command)) return PrintHelp(args);
    if (command == "--version") {
        std::cout << "velkor-cli " << VELKOR_VERSION << "\n";
        return kExitOk;
    }
    for (const CommandEntry& entry : kCommandEntries) {
        if (entry.name != command) continue;
        // Help anywhere on the line: added to a command that was being
        // written, it shows what the command takes.
        if (std::any_of(args.begin(), args.end(), AsksForHelp)) return PrintHelp({std::string(command)});
        return entry.run(args);
    }
    // Reached only when no entry matched the first argument.
    return UsageError("unknown command \"" + std::string(command) + "\"");
}

}  // namespace
}  // namespace velkor

int main(int argc, char** argv) {
    using namespace velkor;
    InstallStandardOutput();
    // The command's exit status passes through FinishStandardOutput, and its result becomes the
    // process's exit status.
    return FinishStandardOutput(RunCommandLine(argc, argv));
}

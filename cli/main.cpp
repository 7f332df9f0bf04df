// velkor-cli: compiles, runs and formats Velkor programs without a window.
#include <iostream>
#include <string_view>

#include "cli/cli_common.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
    using namespace velkor;
    if (argc < 2) return UsageError("no command given");
    const std::string_view command = argv[1];
    const CliArgs args(argv + 2, argv + argc);
    if (command == "compile") return RunCompileCommand(args);
    if (command == "run") return RunRunCommand(args);
    if (command == "format") return RunFormatCommand(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kCliUsage;
        return kExitOk;
    }
    return UsageError("unknown command \"" + std::string(command) + "\"");
}

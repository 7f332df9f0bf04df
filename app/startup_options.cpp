#include "app/startup_options.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velkor {
namespace {

struct StartupOption {
    std::string_view name;
    StartupCommand::Action action;
    std::string_view help;
};

constexpr StartupOption kStartupOptions[] = {
    {"--help", StartupCommand::Action::ShowHelp, "show this help and exit"},
    {"-h", StartupCommand::Action::ShowHelp, "the same as --help"},
    {"--version", StartupCommand::Action::ShowVersion, "show Velkor's version and exit"},
};

bool NamesProgramFile(std::string_view arg) {
    std::string lower(arg);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(".tgj") != std::string::npos;
}

}  // namespace

StartupCommand ParseStartupArguments(const std::vector<std::string>& args) {
    StartupCommand command;
    for (const std::string& arg : args) {
        if (!arg.starts_with("-") || arg == "-" || NamesProgramFile(arg)) continue;
        const auto option = std::find_if(std::begin(kStartupOptions), std::end(kStartupOptions),
                                         [&arg](const StartupOption& o) { return o.name == arg; });
        if (option == std::end(kStartupOptions))
            return {StartupCommand::Action::UsageError, "", "unknown option \"" + arg + "\"", arg};
        return {option->action, "", "", ""};
    }
    if (!args.empty()) command.programArg = args.front();
    return command;
}

std::string StartupHelpText() {
    std::string text =
        "usage: velkor [FILE.tgj | OPTIONS.tgo]\n"
        "       velkor --help | --version\n\n"
        "Opens the Velkor window, the environment in which learners write programs, compile them to PCode "
        "and watch the turtle draw. A program file given (its name contains .tgj) is loaded into the first "
        "tab; a name without a folder is looked for in the program's own folder. An options file given "
        "(its name ends in .tgo) is loaded after Default.tgo.\n\n"
        "Options:\n";
    for (const StartupOption& option : kStartupOptions) {
        std::string name = "  " + std::string(option.name);
        name.resize(14, ' ');
        text += name + std::string(option.help) + "\n";
    }
    text += "\nQt's own options (such as -platform offscreen) are accepted too. velkor-cli compiles, runs "
            "and formats programs without a window; see velkor-cli --help.\n";
    return text;
}

}  // namespace velkor

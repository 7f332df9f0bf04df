#pragma once
// The window's command line: velkor [--help | --version | FILE.tgj |
// OPTIONS.tgo]. An argument naming a program file (it contains ".tgj" in
// any letter case) is the program to load, whatever it starts with; an
// options file is loaded after "Default.tgo"; any other argument starting
// with "-" is an option. Qt takes its own options (-platform and the like)
// before these are looked at.
#include <string>
#include <vector>

namespace velkor {

struct StartupCommand {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, UsageError };
    Action action = Action::OpenWindow;
    std::string programArg;  // the first argument for the window, if any
    std::string error;       // for UsageError
    std::string refused;     // for UsageError: the option refused
};

StartupCommand ParseStartupArguments(const std::vector<std::string>& args);

// The text of velkor --help, listing every option the parser accepts.
std::string StartupHelpText();

inline constexpr int kStartupUsageExit = 64;

}  // namespace velkor

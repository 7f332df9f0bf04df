#pragma once
// The window's command line: velkor [--help | --version | FILE.tgj |
// OPTIONS.tgo]. An argument naming a program file (it contains ".tgj" in
// any letter case) is the program to load, whatever it starts with; an
// options file is loaded after "Default.tgo"; Qt's own options (-platform
// and the like, with their values) are left to Qt; any other argument
// starting with "-" is an option. The arguments are judged before the
// platform starts, so a wrong one is refused without a display.
#include <span>
#include <string>
#include <string_view>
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

// The window's own options: the parser, velkor --help and the manual page
// velkor(1) are made from this table.
struct StartupOption {
    std::string_view name;
    StartupCommand::Action action;
    std::string_view help;
};
std::span<const StartupOption> StartupOptionsTable();

// Qt's options the window accepts and leaves to Qt.
struct QtStartupOption {
    std::string_view name;
    bool takesValue;  // the next argument, or "=VALUE" joined to the name
};
std::span<const QtStartupOption> QtStartupOptionsTable();

// The lines of the usage synopsis, without "usage: ".
std::span<const std::string_view> StartupSynopsis();
// What the window does with its arguments (a paragraph of --help).
std::string_view StartupDescription();
// Where "Default.tgo" is read from, in order (a paragraph of --help, the
// manual page and the help file's page on options files).
std::string_view StartupOptionsFileOrder();

// The usage lines ("usage: velkor ..."), each ended by a newline.
std::string StartupUsage();

// The text of velkor --help, listing every option the parser accepts.
std::string StartupHelpText();

inline constexpr int kStartupUsageExit = 64;

}  // namespace velkor

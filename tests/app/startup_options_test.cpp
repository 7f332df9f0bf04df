// The window's command line: help, version, a clear refusal of an unknown
// option, and a program file passed on exactly as before.
#include "app/startup_options.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

using Action = StartupCommand::Action;

TEST(StartupOptionsTest, Arguments) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string programArg;
        std::string error;
        std::string refused = "";
    };
    const Case cases[] = {
        {{}, Action::OpenWindow, "", ""},
        {{"demo.tgj"}, Action::OpenWindow, "demo.tgj", ""},
        {{"/home/ann/Demo.TGJ", "extra"}, Action::OpenWindow, "/home/ann/Demo.TGJ", ""},
        {{"-odd-name.tgj"}, Action::OpenWindow, "-odd-name.tgj", ""},
        {{"notes.txt"}, Action::OpenWindow, "notes.txt", ""},  // the window ignores it, as before
        {{"-"}, Action::OpenWindow, "-", ""},
        {{"--help"}, Action::ShowHelp, "", ""},
        {{"-h"}, Action::ShowHelp, "", ""},
        {{"demo.tgj", "--version"}, Action::ShowVersion, "", ""},
        {{"--verbose"}, Action::UsageError, "", "unknown option \"--verbose\"", "--verbose"},
        {{"demo.tgj", "-x"}, Action::UsageError, "", "unknown option \"-x\"", "-x"},
    };
    for (const Case& c : cases) {
        const StartupCommand got = ParseStartupArguments(c.args);
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(got.action, c.action) << shown;
        EXPECT_EQ(got.programArg, c.programArg) << shown;
        EXPECT_EQ(got.error, c.error) << shown;
        EXPECT_EQ(got.refused, c.refused) << shown;
    }
}

TEST(StartupOptionsTest, HelpNamesEveryOptionTheParserAccepts) {
    const std::string help = StartupHelpText();
    for (const char* option : {"--help", "-h", "--version"}) {
        EXPECT_NE(ParseStartupArguments({option}).action, Action::UsageError) << option;
        EXPECT_NE(help.find("  " + std::string(option) + " "), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace velkor

// The window's command line: help, version, a clear refusal of an unknown
// option, Qt's options left to Qt, and a program file passed on exactly as
// before.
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
        {{"-bogus"}, Action::UsageError, "", "unknown option \"-bogus\"", "-bogus"},
        // Qt's own options and their values are Qt's.
        {{"-platform", "offscreen", "demo.tgj"}, Action::OpenWindow, "demo.tgj", ""},
        {{"-style=fusion", "-reverse", "-display", ":1", "x.tgo"}, Action::OpenWindow, "x.tgo", ""},
        {{"-qwindowtitle", "-bogus"}, Action::OpenWindow, "", ""},  // a value, whatever it looks like
        {{"-platform"}, Action::OpenWindow, "", ""},                 // Qt itself says what is missing
        {{"-reverse", "-bogus"}, Action::UsageError, "", "unknown option \"-bogus\"", "-bogus"},
        {{"-reverse=1"}, Action::UsageError, "", "unknown option \"-reverse=1\"", "-reverse=1"},
        {{"-platformx"}, Action::UsageError, "", "unknown option \"-platformx\"", "-platformx"},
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
    for (const StartupOption& option : StartupOptionsTable()) {
        const std::string name(option.name);
        EXPECT_EQ(ParseStartupArguments({name}).action, option.action) << name;
        EXPECT_NE(help.find("  " + name + " "), std::string::npos) << name;
    }
    EXPECT_EQ(help.rfind(StartupUsage(), 0), 0u);
    EXPECT_NE(help.find("/etc/xdg/velkor/Default.tgo"), std::string::npos);
}

}  // namespace
}  // namespace velkor

// velkor-cli's help, version, manual page and standard input: the help and
// the manual page list every option of the parser's own tables, every
// listed option is accepted and every other one refused.
#include <algorithm>
#include <span>

#include "cli/help/cli_options.h"
#include "cli/help/help_text.h"
#include "cli_fixture.h"

namespace {

using namespace velkor_cli_test;
using velkor::CliCommand;
using velkor::CliOption;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives the command's own options followed by the compile options table; the tests expect every
// command to list and accept those as well.
std::vector<const CliOption*> OptionsOf(const CliCommand& command) {
    std::vector<const CliOption*> options;
    for (const CliOption& option : command.options) options.push_back(&option);
    for (const CliOption& option : velkor::CompileOptionsTable()) options.push_back(&option);
    return options;
}

class CliHelpTest : public CliTest {
protected:
    // The option with a value its placeholder allows: the first of
    // alternatives, a file or folder in the test's folder for a file name or
    // DIR, 1000 for a number.
    std::vector<std::string> WithSampleValue(const CliOption& option) {
        // A placeholder written as alternatives, for example a|b, gives its first one, a. A
        // placeholder containing a dot, or DIR, becomes a path in the test's folder. A
        // valueOptional option is joined as name=value, and any other option takes its value as a
        // separate argument.
        const std::string name(option.name);
        if (option.value.empty()) return {name};
        std::string value(option.value.substr(0, option.value.find('|')));
        if (Contains(value, ".") || value == "DIR") value = (dir / value).string();
        else if (value == "N" || value == "PIXELS" || value == "SECONDS") value = "1000";
        else if (value.starts_with("LINE")) value = "11";  // the square's loop line, reached
        if (option.valueOptional) return {name + "=" + value};
        return {name, value};
    }

    // The command on the program: grade takes it as the model and as a
    // submission.
    std::vector<std::string> CommandOn(const CliCommand& command, const fs::path& program) {
        std::vector<std::string> args{std::string(command.name), program.string()};
        // Only a command whose operands mention SUBMISSION gets the program a second time, so
        // grade compares the square against itself.
        if (command.operands.find("SUBMISSION") != std::string_view::npos) args.push_back(program.string());
        return args;
    }
};

TEST_F(CliHelpTest, HelpListsEveryCommandOptionAndExitStatus) {
    const CliResult general = Run({"--help"});
    ASSERT_EQ(general.status, 0);
    // Both ways of asking for general help must print exactly the same text.
    EXPECT_EQ(Run({"help"}).out, general.out);
    for (const CliCommand& command : velkor::CommandsTable()) {
        // The two leading spaces and trailing space require the name as an indented entry, not
        // just a substring of some other word.
        EXPECT_TRUE(Contains(general.out, "  " + std::string(command.name) + " ")) << command.name;
        const CliResult own = Run({"help", std::string(command.name)});
        ASSERT_EQ(own.status, 0) << command.name;
        EXPECT_EQ(Run({std::string(command.name), "--help"}).out, own.out) << command.name;
        for (const CliOption* option : OptionsOf(command)) {
            // The synopsis comes from the same code that writes the help, so it is compared as
            // text and never written by hand.
            const std::string synopsis = velkor::OptionSynopsis(*option);
            EXPECT_TRUE(Contains(general.out, "  " + synopsis + " ")) << synopsis;
            EXPECT_TRUE(Contains(own.out, "  " + synopsis + " ")) << command.name << " " << synopsis;
            EXPECT_TRUE(Contains(own.out, std::string(option->help))) << command.name << " " << synopsis;
        }
        for (const velkor::CliExitStatus& exit : velkor::ExitStatusTable())
            EXPECT_TRUE(Contains(own.out, std::to_string(exit.status) + "  ")) << exit.meaning;
    }
    for (const velkor::CliExitStatus& exit : velkor::ExitStatusTable())
        EXPECT_TRUE(Contains(general.out, std::string(exit.meaning))) << exit.meaning;
    EXPECT_EQ(general.err, "");
}

TEST_F(CliHelpTest, EveryListedOptionIsAccepted) {
    const fs::path program = Write("square.tgj", kSquare);
    for (const CliCommand& command : velkor::CommandsTable()) {
        for (const CliOption* option : OptionsOf(command)) {
            std::vector<std::string> args = CommandOn(command, program);
            for (const std::string& arg : WithSampleValue(*option)) args.push_back(arg);
            const CliResult result = Run(args);
            // Status 0 is required, so each sample value must be valid for the square program; the
            // output itself is not checked.
            EXPECT_EQ(result.status, 0) << command.name << " " << option->name << ": " << result.err;
        }
    }
}

TEST_F(CliHelpTest, OptionsOfOtherCommandsAreRefused) {
    const fs::path program = Write("square.tgj", kSquare);
    for (const CliCommand& command : velkor::CommandsTable()) {
        for (const CliCommand& other : velkor::CommandsTable()) {
            for (const CliOption& option : other.options) {
                // An option whose name the command also has is skipped, since FindCliOption finds
                // it in the command.
                if (velkor::FindCliOption(command, option.name) != nullptr) continue;
                std::vector<std::string> args = CommandOn(command, program);
                for (const std::string& arg : WithSampleValue(option)) args.push_back(arg);
                const CliResult result = Run(args);
                // Other commands' options must be usage errors (64) whose message names the
                // option.
                EXPECT_EQ(result.status, 64) << command.name << " " << option.name;
                EXPECT_TRUE(Contains(result.err, "unknown option \"" + std::string(option.name)))
                    << command.name << " " << option.name << ": " << result.err;
            }
        }
    }
}

TEST_F(CliHelpTest, VersionAndHelpErrors) {
    const CliResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    // VELKOR_VERSION is a string literal joined to the surrounding text at compile time.
    EXPECT_EQ(version.out, "velkor-cli " VELKOR_VERSION "\n");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"help", "bogus"}, {"help", "run", "format"}, {"--bogus"}}) {
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, 64) << args.front();
        EXPECT_EQ(result.out, "") << args.front();
    }
}

TEST_F(CliHelpTest, ManualPageIsWrittenFromTheSameTables) {
    const std::string page = ReadFile(VELKOR_CLI_MAN_PAGE);
    // The installed page must match what ManPage produces now, so a page left stale after a table
    // change fails here.
    EXPECT_EQ(page, velkor::ManPage(VELKOR_VERSION));
    for (const CliCommand& command : velkor::CommandsTable()) {
        for (const CliOption* option : OptionsOf(command)) {
            std::string escaped;
            // The page writes each hyphen as \- and must carry every synopsis on a .B line of its
            // own.
            for (const char c : velkor::OptionSynopsis(*option)) escaped += c == '-' ? "\\-" : std::string(1, c);
            EXPECT_TRUE(Contains(page, ".B " + escaped + "\n")) << escaped;
        }
    }
    // groff finds nothing to warn about in the page (when it is installed).
    if (std::system("command -v groff >/dev/null 2>&1") == 0) {
        const fs::path warnings = dir / "groff.txt";
        const std::string groff =
            "groff -man -Tutf8 -ww -z " + Quote(VELKOR_CLI_MAN_PAGE) + " 2>" + Quote(warnings.string());
        EXPECT_EQ(std::system(groff.c_str()), 0);
        EXPECT_EQ(ReadFile(warnings), "");
    }
}

TEST_F(CliHelpTest, DashReadsTheProgramFromStandardInput) {
    const fs::path program = Write("square.tgj", kSquare);
    const std::vector<std::vector<std::string>> commands = {
        {"run"}, {"run", "--json"}, {"compile", "--listing", "--tables"}, {"format", "--comments=1"}};
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string> fromFile = command, fromInput = command;
        // The operand goes right after the command name, before any options, in both forms.
        fromFile.insert(fromFile.begin() + 1, program.string());
        fromInput.insert(fromInput.begin() + 1, "-");
        const CliResult expected = Run(fromFile);
        // Standard input is redirected from the same file, so the output must match the run on the
        // named file byte for byte.
        const CliResult got = Run(fromInput, program.string());
        EXPECT_EQ(got.status, 0) << command.front() << ": " << got.err;
        EXPECT_EQ(got.out, expected.out) << command.front();
        // Also guards against both runs printing nothing, which would make the equality above
        // meaningless.
        EXPECT_FALSE(got.out.empty()) << command.front();
    }
    // The NUL byte makes the input binary; the error names it "standard input" since there is no
    // file name.
    const fs::path binary = Write("binary.bin", std::string("Program B\0{}", 12));
    const CliResult refused = Run({"run", "-"}, binary.string());
    EXPECT_EQ(refused.status, 66);
    EXPECT_TRUE(Contains(refused.err, "\"standard input\" is not a program file")) << refused.err;
}

TEST_F(CliHelpTest, BareNamesFindTheInstalledBuiltinPrograms) {
    // The test runs in its own folder, which holds no example01.tgj.
    const CliResult builtin = Run({"run", "example01.tgj"});
    EXPECT_EQ(builtin.status, 0) << builtin.err;
    EXPECT_TRUE(builtin.out.starts_with("turtx=")) << builtin.out;
    // A bare name that matches no installed program cannot be read: status 66.
    EXPECT_EQ(Run({"run", "example99.tgj"}).status, 66);
    const fs::path local = Write("example01.tgj", kSquare);
    // The local example01.tgj holds the square, so equal output with square.tgj shows that a path
    // with a folder is run as given and not swapped for the installed program.
    EXPECT_EQ(Run({"run", local.string()}).out, Run({"run", Write("square.tgj", kSquare).string()}).out)
        << "a file of that name given with its folder is that file";
}

// Help asked for anywhere on the line shows the command's help, as a
// person adding --help to a command being written expects.
TEST_F(CliHelpTest, HelpAnywhereOnTheLineShowsTheCommandsHelp) {
    const fs::path program = Write("square.tgj", kSquare);
    for (const CliCommand& command : velkor::CommandsTable()) {
        const std::string expected = Run({"help", std::string(command.name)}).out;
        for (const std::vector<std::string>& rest : std::vector<std::vector<std::string>>{
                 {program.string(), "--help"}, {program.string(), "-h", "--bogus"}, {"--bogus", "--help"}}) {
            std::vector<std::string> args{std::string(command.name)};
            args.insert(args.end(), rest.begin(), rest.end());
            const CliResult result = Run(args);
            EXPECT_EQ(result.status, 0) << command.name << " " << rest.back() << ": " << result.err;
            EXPECT_EQ(result.out, expected) << command.name;
        }
    }
}

// A single-valued option given twice is a usage error naming it, never a
// silent choice of the last value.
TEST_F(CliHelpTest, ARepeatedOptionIsAUsageErrorNamingIt) {
    const fs::path program = Write("square.tgj", kSquare);
    for (const CliCommand& command : velkor::CommandsTable()) {
        for (const CliOption& option : command.options) {
            // Flags without a value are skipped; only options that take a value are tested.
            if (option.value.empty()) continue;
            std::vector<std::string> args = CommandOn(command, program);
            // The same option and sample value are appended twice.
            for (int twice = 0; twice < 2; ++twice)
                for (const std::string& arg : WithSampleValue(option)) args.push_back(arg);
            const CliResult result = Run(args);
            EXPECT_EQ(result.status, 64) << command.name << " " << option.name;
            EXPECT_TRUE(Contains(result.err, std::string("option ").append(option.name).append(" given more than once")))
                << command.name << " " << option.name << ": " << result.err;
            // A usage error prints nothing on standard output.
            EXPECT_EQ(result.out, "") << command.name << " " << option.name;
        }
    }
}

// The one pair of run options that cannot go together is said in the help.
TEST_F(CliHelpTest, HelpSaysJsonDoesNotGoWithTrace) {
    // The restriction must be stated both in run's own help and in the general help.
    EXPECT_TRUE(Contains(Run({"help", "run"}).out, "not with --trace"));
    EXPECT_TRUE(Contains(Run({"--help"}).out, "not with --trace"));
}

}  // namespace

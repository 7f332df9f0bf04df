// velkor-cli format: output, options and errors.
#include "cli_fixture.h"

namespace {

using namespace velkor_cli_test;

// VELKOR_CLI_PROGRAMS is a folder of sample programs whose path the build supplies as a string
// macro.
std::string Program(const std::string& name) { return std::string(VELKOR_CLI_PROGRAMS) + "/" + name; }

struct FormatCase {
    std::vector<std::string> args;
    std::string output;
};

TEST_F(CliTest, FormatPrintsTheFormattedProgramForEachOption) {
    const std::vector<FormatCase> cases = {
        {{Program("one_line.tgj")}, "Program p\n{\n void main()\n {\n  forward(100);\n }\n}\n"},
        {{Program("commented.tgj"), "--comments=3", "--spacing=1"},
         "Program p\n{\n  void main() { forward( 1 ); }\n}\n"},
    };
    for (const FormatCase& c : cases) {
        // The command name comes first, so args[1] is always the program path, which labels each
        // failed expectation.
        std::vector<std::string> args = {"format"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, 0) << args[1];
        EXPECT_EQ(result.out, c.output) << args[1];
        EXPECT_EQ(result.err, "") << args[1];
    }
}

TEST_F(CliTest, FormatKeepsCommentsInAutomaticMode) {
    const CliResult result = Run({"format", Program("commented.tgj"), "--comments", "1"});
    EXPECT_EQ(result.status, 0);
    // rfind with position 0 is a prefix test: it is 0 only if the output begins with the head
    // comment, the program line and the brace carrying its trailing comment.
    EXPECT_EQ(result.out.rfind("/* head */\n\nProgram p\n{ // a comment\n void main()\n", 0), 0u) << result.out;
}

// A lexical error is reported and the program printed as it was.
TEST_F(CliTest, FormatReportsALexicalErrorAndFails) {
    const CliResult result = Run({"format", Program("lexical_error.tgj")});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("Only integer (whole) numbers are permitted"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("  {\n    forward(3.5);\n  }\n"), std::string::npos) << result.out;
}

TEST_F(CliTest, FormatRefusesAnUnknownCommentMode) {
    // Only the failing status is checked; what is printed for the refused mode is not.
    EXPECT_NE(Run({"format", Program("one_line.tgj"), "--comments=4"}).status, 0);
}

}  // namespace

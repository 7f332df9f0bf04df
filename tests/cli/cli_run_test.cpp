// velkor-cli run: exit statuses, the turtle line, images, traces and the
// reports of run-time errors and stack overflows.
#include "cli_fixture.h"

#include <chrono>

namespace {

using namespace velkor_cli_test;

// Joins the directory the build passes in as VELKOR_CLI_PROGRAMS with a program's file name, so
// the tests reach the shared sample programs.
std::string Program(const std::string& name) { return std::string(VELKOR_CLI_PROGRAMS) + "/" + name; }

// Joins the arguments for failure messages, each followed by one space; for example {"run",
// "x.tgj"} gives "run x.tgj ".
std::string Shown(const std::vector<std::string>& args) {
    std::string shown;
    for (const std::string& arg : args) shown += arg + " ";
    return shown;
}

// Returns the number-th tab-separated field, counting from 1, by reading that many fields and
// keeping the last; Field(row, 1) is the first column.
std::string Field(const std::string& row, int number) {
    std::istringstream in(row);
    std::string field;
    for (int k = 0; k < number; ++k) std::getline(in, field, '\t');
    return field;
}

// One run of the table: the arguments after "run", the exit status expected, a text stdout must
// contain and texts stderr must each contain.
struct RunCase {
    std::vector<std::string> args;
    int status;
    std::string outHas;
    std::vector<std::string> errHas;
};

// An empty outHas passes for any output, since find("") returns 0; the cases that expect nothing
// on stdout use it. Exit statuses checked here are 0 for a normal end, 1 for a compile error, 2
// for a run-time error, 3 for the cycle limit and 64 for a bad option, including --max-cycles=0.
TEST_F(CliTest, RunStatusesTurtleLinesAndReports) {
    const std::vector<RunCase> cases = {
        {{Program("square.tgj")}, 0, "turtx=500 turty=400 turtd=0 turtt=1 turtc=255", {}},
        {{Program("square.tgj"), "--canvas=large"}, 0, "turtx=0 turty=-100 turtd=0 turtt=1 turtc=255", {}},
        {{Program("divzero.tgj")}, 2, "",
         {"Velkor Run-Time Error", "RUN-TIME ERROR in lines 6 to 7:  Division by zero"}},
        {{Program("recurse.tgj")}, 2, "",
         {"Procedure return stack overflow - probable cause is unterminated recursion"}},
        {{Program("loop.tgj"), "--max-cycles", "1000"}, 3, "", {}},
        {{Program("loop.tgj"), "--max-cycles=1000"}, 3, "", {}},
        {{Program("loop.tgj"), "--max-cycles=0"}, 64, "", {}},
        {{Program("broken.tgj")}, 1, "", {"Velkor Compiler Error"}},
        {{Program("square.tgj"), "--frobnicate"}, 64, "", {}},
    };
    for (const RunCase& c : cases) {
        // Every case runs the "run" command, so it is put in front of the case's own arguments.
        std::vector<std::string> args = {"run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, c.status) << Shown(args) << result.err;
        EXPECT_NE(result.out.find(c.outHas), std::string::npos) << Shown(args) << result.out;
        for (const std::string& text : c.errHas)
            EXPECT_NE(result.err.find(text), std::string::npos) << Shown(args) << result.err;
    }
}

TEST_F(CliTest, RunOfAMissingProgramExitsWith66) {
    // The file is named inside the test's own folder and is never written there.
    EXPECT_EQ(Run({"run", (dir / "none.tgj").string()}).status, 66);
}

TEST_F(CliTest, RunWritesTheImageInTheFormatItsNameAsksFor) {
    const fs::path png = dir / "square.png";
    const fs::path bmp = dir / "square.bmp";
    EXPECT_EQ(Run({"run", Program("square.tgj"), "--image", png.string()}).status, 0);
    // A PNG file begins with one byte and then the letters "PNG", so they are looked for at offset
    // 1; a BMP file begins with "BM".
    EXPECT_EQ(ReadFile(png).find("PNG"), 1u);
    EXPECT_EQ(Run({"run", Program("square.tgj"), "--image", bmp.string()}).status, 0);
    EXPECT_EQ(ReadFile(bmp).rfind("BM", 0), 0u);
    // A folder that does not exist makes the image unwritable, which is exit status 73.
    EXPECT_EQ(Run({"run", Program("square.tgj"), "--image", (dir / "no/such/dir/x.bmp").string()}).status, 73);
}

TEST_F(CliTest, RunTraceHasItsHeadingAndRows) {
    const CliResult trace = Run({"run", Program("square.tgj"), "--trace"});
    ASSERT_EQ(trace.status, 0) << trace.err;
    const std::vector<std::string> rows = Lines(trace.out);
    ASSERT_GE(rows.size(), 2u);
    // The heading has ten tab-separated columns. The first row is cycle 1 at PCode 1.1, the call
    // of main.
    EXPECT_EQ(rows[0], "Cycle\tPCode\tInstr\tParam\tFlags\tHeap\tMeth\tStack1\tStack2\tStack3");
    EXPECT_EQ(Field(rows[1], 1), "1");
    EXPECT_EQ(Field(rows[1], 2), "1.1");
    EXPECT_EQ(Field(rows[1], 3), "METH");

    const CliResult height = Run({"run", Program("square.tgj"), "--trace", "--trace-height"});
    ASSERT_EQ(height.status, 0) << height.err;
    // With --trace-height the tenth heading is "Height".
    EXPECT_EQ(Field(Lines(height.out).at(0), 10), "Height");
}

// Without --real-time a minute's pause does not wait.
TEST_F(CliTest, HeadlessRunDoesNotWaitForPauses) {
    // A steady clock, so that changes to the wall clock cannot change the measured time; 20
    // seconds is well short of the minute's pause.
    const auto start = std::chrono::steady_clock::now();
    const CliResult result = Run({"run", Program("pause.tgj")});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("turtd=90"), std::string::npos) << result.out;
}

}  // namespace

// velkor-cli run --stop-at LINE[:HIT]: the turtle line and the variables
// view at the HIT-th arrival at a program line; a line never reached; a
// bad LINE.
#include "cli_fixture.h"

namespace {

using namespace velkor_cli_test;

const char* const kLoop =
    "Program Loop\n"
    "{\n"
    "  void main()\n"
    "  {\n"
    "    int size = 10;\n"
    "    int i;\n"
    "    for (i = 1; i <= 5; i++)\n"
    "    {\n"
    "      forward(size);\n"
    "      size = size * 2;\n"
    "    }\n"
    "  }\n"
    "}\n";

const char* const kRecursion =
    "Program Down\n"
    "{\n"
    "  int calls = 0;\n"
    "  void down(int n)\n"
    "  {\n"
    "    calls = calls + 1;\n"
    "    if (n > 0)\n"
    "      down(n - 1);\n"
    "  }\n"
    "  void main()\n"
    "  {\n"
    "    down(3);\n"
    "  }\n"
    "}\n";

TEST_F(CliTest, StopAtTheThirdPassOfALoop) {
    const CliResult result = Run({"run", Write("loop.tgj", kLoop).string(), "--stop-at", "10:3"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The turtle line comes first, then main's variables in the order they were declared, then the
    // five turtle variables. The forward moves done so far are 10, 20 and 40, a total of 70, which
    // matches turty going from 500 to 430.
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{"turtx=500 turty=430 turtd=0 turtt=1 turtc=0",
                                                          "main\tsize\t40", "main\ti\t3", "turtle\tturtx\t500",
                                                          "turtle\tturty\t430", "turtle\tturtd\t0",
                                                          "turtle\tturtt\t1", "turtle\tturtc\t0"}));
    // A stop that is reached is a normal end, so nothing is written to stderr.
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, StopAtInRecursionShowsEveryCallInnermostFirst) {
    const fs::path program = Write("down.tgj", kRecursion);
    const CliResult result = Run({"run", program.string(), "--stop-at=7:3"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 5),
              (std::vector<std::string>{"global\tcalls\t3", "down\tn\t1", "down\tn\t2", "down\tn\t3"}));
    // Without a hit number the first arrival stops.
    EXPECT_EQ(Lines(Run({"run", program.string(), "--stop-at", "7"}).out)[2], "down\tn\t3");
}

TEST_F(CliTest, StopAtALineNeverReached) {
    const fs::path program = Write("loop.tgj", kLoop);
    for (const char* at : {"10:6", "13", "400"}) {
        const CliResult result = Run({"run", program.string(), "--stop-at", at});
        // A line that is never reached ends with status 4 and a "not reached" message.
        EXPECT_EQ(result.status, 4) << at;
        EXPECT_NE(result.err.find("not reached"), std::string::npos) << at << ": " << result.err;
    }
}

TEST_F(CliTest, StopAtWithABadLineIsAUsageError) {
    const fs::path program = Write("loop.tgj", kLoop);
    // Each of these values is rejected before the run, as usage status 64 with nothing printed: a
    // value that is not a number, zero, a negative line, an empty or zero or non-numeric hit
    // count, an empty value, and 99999.
    for (const char* at : {"x", "0", "-3", "10:", "10:0", "10:x", "", "99999"}) {
        const CliResult result = Run({"run", program.string(), "--stop-at", at});
        EXPECT_EQ(result.status, 64) << at;
        EXPECT_EQ(result.out, "") << at;
    }
    // --stop-at as the last argument, with no value after it, is a usage error too.
    EXPECT_EQ(Run({"run", program.string(), "--stop-at"}).status, 64);
}

// With --json the variables view is part of the document.
TEST_F(CliTest, StopAtWithJsonGivesTheVariablesInTheDocument) {
    const CliResult json = Run({"run", Write("loop.tgj", kLoop).string(), "--stop-at", "10:3", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    // The JSON document has the stop as its status. Its variables array lists main's size and i
    // with their values as strings, in the same order as the plain output.
    EXPECT_NE(json.out.find("\"status\":\"stopped at line\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"variables\":[{\"scope\":\"main\",\"name\":\"size\",\"value\":\"40\"},"
                            "{\"scope\":\"main\",\"name\":\"i\",\"value\":\"3\"},"),
              std::string::npos)
        << json.out;
}

// A line never reached is exit status 4 only for a run that ended
// normally: a run-time error and a cycle-limit stop keep their statuses
// and reports, as in a plain run.
TEST_F(CliTest, StopAtKeepsTheStatusOfARunThatDidNotEndNormally) {
    const fs::path loop = Write("loop.tgj", kLoop);
    const fs::path divzero = std::string(VELKOR_CLI_PROGRAMS) + "/divzero.tgj";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errHas;
        std::string errHasNot;
    };
    // errHasNot checks that the other outcome's message is missing from stderr. A limit of 20
    // cycles stops the loop before a sixth pass could happen, so the cycle-limit report is given
    // in place of "not reached".
    const std::vector<Case> cases = {
        {{divzero.string(), "--stop-at", "300"}, 2, "RUN-TIME ERROR in lines 6 to 7:  Division by zero",
         "not reached"},
        {{loop.string(), "--stop-at", "10:6", "--max-cycles", "20"}, 3, "run stopped after", "not reached"},
        {{loop.string(), "--stop-at", "10:6"}, 4, "line 10 was not reached 6 times", "run stopped"},
    };
    for (const Case& c : cases) {
        // As in the run table, "run" goes in front of each case's arguments.
        std::vector<std::string> args = {"run"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult result = Run(args);
        EXPECT_EQ(result.status, c.status) << c.args.front() << ": " << result.err;
        EXPECT_NE(result.err.find(c.errHas), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find(c.errHasNot), std::string::npos) << result.err;
    }
}

}  // namespace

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
    EXPECT_EQ(Lines(result.out), (std::vector<std::string>{"turtx=500 turty=430 turtd=0 turtt=1 turtc=0",
                                                          "main\tsize\t40", "main\ti\t3", "turtle\tturtx\t500",
                                                          "turtle\tturty\t430", "turtle\tturtd\t0",
                                                          "turtle\tturtt\t1", "turtle\tturtc\t0"}));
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
        EXPECT_EQ(result.status, 4) << at;
        EXPECT_NE(result.err.find("not reached"), std::string::npos) << at << ": " << result.err;
    }
}

TEST_F(CliTest, StopAtWithABadLineIsAUsageError) {
    const fs::path program = Write("loop.tgj", kLoop);
    for (const char* at : {"x", "0", "-3", "10:", "10:0", "10:x", "", "99999"}) {
        const CliResult result = Run({"run", program.string(), "--stop-at", at});
        EXPECT_EQ(result.status, 64) << at;
        EXPECT_EQ(result.out, "") << at;
    }
    EXPECT_EQ(Run({"run", program.string(), "--stop-at"}).status, 64);
    // The variables view has no place in the JSON object.
    const CliResult json = Run({"run", program.string(), "--stop-at", "9", "--json"});
    EXPECT_EQ(json.status, 64);
    EXPECT_EQ(json.out, "");
}

}  // namespace

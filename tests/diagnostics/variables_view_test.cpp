// The variables view of a stopped run: globals, every active call innermost
// first with the variables in scope, references naming what they refer to,
// booleans as words, the turtle variables; under every machine option set.
#include <gtest/gtest.h>

#include "stepping_fixture.h"

namespace velkor::test {
namespace {

constexpr std::string_view kReferences = R"(Program Refs
{
  int count = 7;
  boolean done = false;
  void bump(int step, Integer r, Boolean flag)
  {
    int local = step * 10;
    r = r + step;
    flag = true;
    if (step > 1)
    {
      boolean inner = true;
      bump(step - 1, r, flag);
    }
  }
  void main()
  {
    int mine = 3;
    forward(50);
    bump(2, count, done);
    bump(1, mine, done);
  }
}
)";

std::vector<std::string> Texts(const std::vector<VariableRow>& rows) {
    std::vector<std::string> texts;
    for (const VariableRow& row : rows) texts.push_back(VariableRowText(row));
    return texts;
}

// Stops at the assignment to flag in the innermost of the first calls
// (the second arrival at line 9).
std::vector<std::string> ViewAtInnermostCall(const CompileOptions& options) {
    SteppingRun run(kReferences, options);
    run.watch().SetBreakpoint(9, 2);
    EXPECT_EQ(run.Start(false), 9);
    return Texts(run.Variables());
}

TEST(VariablesView, EveryCallInnermostFirstUnderEveryOptionSet) {
    const std::vector<std::string> expected = {
        "global\tcount\t10",  // 7 + 2, then + 1
        "global\tdone\ttrue",
        "bump\tstep\t1",
        "bump\tr\tcount = 10",
        "bump\tflag\tdone = true",
        "bump\tlocal\t10",
        "bump\tstep\t2",
        "bump\tr\tcount = 10",
        "bump\tflag\tdone = true",
        "bump\tlocal\t20",
        "bump\tinner\ttrue",
        "main\tmine\t3",
        "turtle\tturtx\t500",
        "turtle\tturty\t450",
        "turtle\tturtd\t0",
        "turtle\tturtt\t1",
        "turtle\tturtc\t0",
    };
    for (int set = 0; set < 8; ++set) {
        CompileOptions options;
        options.integerRef = true;
        options.machine = {(set & 1) != 0, (set & 2) != 0, (set & 4) != 0};
        EXPECT_EQ(ViewAtInnermostCall(options), expected) << "option set " << set;
    }
}

TEST(VariablesView, AReferenceToALocalNamesIt) {
    CompileOptions options;
    options.integerRef = true;
    SteppingRun run(kReferences, options);
    run.watch().SetBreakpoint(9, 3);  // in bump(1, mine, done)
    ASSERT_EQ(run.Start(false), 9);
    EXPECT_EQ(run.Value("bump", "r"), "mine = 4");
    EXPECT_EQ(run.Value("bump", "inner"), "");  // not in scope at line 9
}

TEST(VariablesView, BooleansShowAsWords) {
    SteppingRun run("Program B\n{\n boolean b = true;\n void main()\n {\n  b = b;\n }\n}\n");
    ASSERT_EQ(run.Start(true), 3);
    EXPECT_EQ(run.Value("global", "b"), "false");  // not yet initialised: 0
    EXPECT_EQ(run.Step(StepMode::Into), 6);
    EXPECT_EQ(run.Value("global", "b"), "true");
}

}  // namespace
}  // namespace velkor::test

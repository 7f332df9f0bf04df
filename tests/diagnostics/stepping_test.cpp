// Step, Step over, Step out, Continue and breakpoints over a program with a
// loop, a nested call and a recursive method.
#include <gtest/gtest.h>

#include "stepping_fixture.h"

namespace velkor::test {
namespace {

constexpr std::string_view kCalls = R"(Program Steps
{
  int total = 0;
  void inner(int n)
  {
    total = total + n;
  }
  void outer(int n)
  {
    inner(n);
    total = total * 2;
  }
  void down(int n)
  {
    if (n > 0)
      down(n - 1);
    total = total + 1;
  }
  void main()
  {
    int i;
    for (i = 1; i <= 2; i++)
      outer(i);
    down(2);
  }
}
)";

std::vector<int> Lines(SteppingRun& run, StepMode mode, int first) {
    std::vector<int> lines{first};
    for (int line = first; line != 0 && lines.size() < 200;) {
        line = run.Step(mode);
        lines.push_back(line);
    }
    return lines;
}

TEST(Stepping, ExactLineSequences) {
    const struct {
        StepMode mode;
        std::vector<int> lines;
    } cases[] = {
        // Statements only: no method header, no closing brace of a method.
        {StepMode::Into, {3, 22, 23, 10, 6, 11, 22, 23, 10, 6, 11, 22, 24, 15, 16, 15, 16, 15, 17, 17, 17, 0}},
        {StepMode::Over, {3, 22, 23, 22, 23, 22, 24, 0}},
        {StepMode::Out, {3, 0}},
    };
    for (const auto& c : cases) {
        SteppingRun run(kCalls);
        EXPECT_EQ(Lines(run, c.mode, run.Start(true)), c.lines) << static_cast<int>(c.mode);
    }
}

TEST(Stepping, StepOutLeavesTheCurrentCall) {
    SteppingRun run(kCalls);
    int line = run.Start(true);
    while (line != 6) line = run.Step(StepMode::Into);  // in inner, called by outer
    EXPECT_EQ(run.Step(StepMode::Out), 11);              // outer's line after the call
    EXPECT_EQ(run.Step(StepMode::Out), 22);              // main's loop
    EXPECT_EQ(run.Value("global", "total"), "2");
}

TEST(Stepping, StepOverFromInsideACallStopsInTheCaller) {
    SteppingRun run(kCalls);
    run.watch().SetBreakpoint(7);  // inner's closing brace: a stop only when asked for
    EXPECT_EQ(run.Start(false), 7);
    EXPECT_EQ(run.Step(StepMode::Over), 11);
}

TEST(Stepping, StepIntoACallStopsOnItsFirstStatementWithItsParameters) {
    SteppingRun run(kCalls);
    int line = run.Start(true);
    while (line != 10 && line != 0) line = run.Step(StepMode::Into);
    ASSERT_EQ(line, 10);
    EXPECT_EQ(run.Value("inner", "n"), "");
    EXPECT_EQ(run.Step(StepMode::Into), 6);
    EXPECT_EQ(run.Value("inner", "n"), "1");
    EXPECT_EQ(run.Value("outer", "n"), "1");
}

TEST(Stepping, ABreakpointOnAMethodsHeaderStandsForItsFirstStatement) {
    SteppingRun run(kCalls);
    run.watch().SetBreakpoint(8);  // outer's header
    EXPECT_EQ(run.Start(false), 10);
    EXPECT_EQ(run.Value("outer", "n"), "1");
}

TEST(Breakpoints, ContinueStopsAtEveryArrivalOrAtTheHitAsked) {
    const struct {
        int line;
        int hit;
        std::vector<int> stops;  // the value of total at each stop
    } cases[] = {
        {17, 0, {8, 9, 10}},  // the three recursive calls of down, innermost first
        {17, 2, {9}},
        {15, 3, {8}},         // the innermost call of down (n == 0)
        {6, 0, {0, 2}},
        {5, 0, {0, 2}},      // a line without code stands for the next line that has some
        {26, 0, {}},         // nothing after it
    };
    for (const auto& c : cases) {
        SteppingRun run(kCalls);
        run.watch().SetBreakpoint(c.line, c.hit);
        std::vector<int> stops;
        for (int line = run.Start(false); line != 0; line = run.Step(StepMode::Continue))
            stops.push_back(std::stoi(run.Value("global", "total")));
        EXPECT_EQ(stops, c.stops) << c.line << ":" << c.hit;
    }
}

TEST(Breakpoints, HitInsideRecursionShowsThatCallsFrames) {
    SteppingRun run(kCalls);
    run.watch().SetBreakpoint(15, 3);
    EXPECT_EQ(run.Start(false), 15);
    std::vector<std::string> frames;
    for (const VariableRow& row : run.Variables())
        if (row.scope == "down") frames.push_back(row.value);
    EXPECT_EQ(frames, (std::vector<std::string>{"0", "1", "2"}));  // innermost first
    EXPECT_EQ(run.Step(StepMode::Continue), 0);
}

}  // namespace
}  // namespace velkor::test

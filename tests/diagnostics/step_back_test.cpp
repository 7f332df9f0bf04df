// Step back runs the run again from its start: after every step of a
// drawing program with random colours and pauses, stepping back gives
// exactly the state the forward run showed at the step before.
#include <gtest/gtest.h>

#include <functional>

#include "stepping_fixture.h"

namespace velkor::test {
namespace {

constexpr std::string_view kDrawing = R"(Program Back
{
  int drawn = 0;
  void main()
  {
    int i;
    canvas(0, 0, 2000, 2000);
    for (i = 1; i <= 60; i++)
    {
      randcol(8);
      thickness(i % 4 + 1);
      forward(i * 9);
      right(61);
      drawn = drawn + 1;
      if (i % 20 == 0)
        pause(5);
    }
  }
}
)";

struct Seen {
    int line = 0;
    MachineState state;
    std::uint32_t seed = 0;
    std::size_t picture = 0;  // a hash of everything drawn
    std::int64_t cycles = 0;
    std::vector<VariableRow> variables;
};

std::size_t PictureHash(const RecordingSurface& surface) {
    std::size_t hash = surface.calls().size();
    for (const SurfaceCall& call : surface.calls()) hash = hash * 1000003u ^ std::hash<std::string>{}(call.Text());
    return hash;
}

Seen Look(SteppingRun& run, int line) {
    return {line, run.machine().state(), run.machine().random().seed(), PictureHash(run.surface()),
            run.machine().cycles(), run.Variables()};
}

void ExpectSame(const Seen& a, const Seen& b, int step) {
    EXPECT_EQ(a.line, b.line) << step;
    EXPECT_EQ(a.cycles, b.cycles) << step;
    EXPECT_EQ(a.seed, b.seed) << step;
    EXPECT_EQ(a.picture, b.picture) << step;
    EXPECT_TRUE(a.state.memory == b.state.memory && a.state.stack == b.state.stack &&
                a.state.stackPointer == b.state.stackPointer && a.state.returnPointer == b.state.returnPointer &&
                a.state.heapStack == b.state.heapStack && a.state.display == b.state.display &&
                a.state.ring == b.state.ring && a.state.ringIndex == b.state.ringIndex &&
                a.state.penDown == b.state.penDown)
        << step;
    ASSERT_EQ(a.variables.size(), b.variables.size()) << step;
    for (std::size_t i = 0; i < a.variables.size(); ++i)
        EXPECT_EQ(VariableRowText(a.variables[i]), VariableRowText(b.variables[i])) << step;
}

TEST(StepBack, EveryStepBackShowsTheForwardState) {
    constexpr int kSteps = 200;
    SteppingRun run(kDrawing);
    run.machine().random().Draw(5);  // a run that does not start from the first seed
    std::vector<Seen> forward{Look(run, run.Start(true))};
    for (int step = 1; step < kSteps; ++step) {
        const int line = run.Step(StepMode::Into);
        ASSERT_NE(line, 0) << "the program ended after " << step << " steps";
        forward.push_back(Look(run, line));
    }
    // Back to the start, one step at a time; then forward again from halfway.
    for (int step = kSteps - 2; step >= 0; --step) {
        const int line = run.Back();
        ASSERT_EQ(line, forward[static_cast<std::size_t>(step)].line) << step;
        ExpectSame(Look(run, line), forward[static_cast<std::size_t>(step)], step);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(run.Back(), -1);  // nothing before the first stop
    for (int step = 1; step < kSteps / 2; ++step) run.Step(StepMode::Into);
    ExpectSame(Look(run, run.watch().stoppedLine()), forward[kSteps / 2 - 1], kSteps / 2 - 1);
}

TEST(StepBack, AfterContinueToABreakpointGoesToThePreviousStop) {
    SteppingRun run(kDrawing);
    run.watch().SetBreakpoint(15);
    ASSERT_EQ(run.Start(false), 15);
    const Seen first = Look(run, 15);
    ASSERT_EQ(run.Step(StepMode::Continue), 15);
    ASSERT_EQ(run.Step(StepMode::Continue), 15);
    ASSERT_EQ(run.Back(), 15);
    ASSERT_EQ(run.Back(), 15);
    ExpectSame(Look(run, 15), first, 0);
    EXPECT_EQ(run.Value("global", "drawn"), "1");
}

}  // namespace
}  // namespace velkor::test

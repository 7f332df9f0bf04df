// Whole programs compiled from source and run on the machine: final turtle
// state, checked pixels, and the call sequences of every machine option set.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/compile_source.h"
#include "machine/headless_host.h"
#include "machine/turtle_machine.h"
#include "raster/raster_surface.h"
#include "tests/machine/machine_fixture.h"

namespace velkor::test {
namespace {

struct ProgramRun {
    Compilation compiler;
    RasterSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine{surface, host};
    RunResult result;

    Rgb Pixel(int x, int y) { return surface.PixelAt(x, y); }
    Word Turtle(int address) const { return machine.state().Turtle(address); }
    Word Global(int index) const { return machine.state().memory[static_cast<std::size_t>(5 + index)]; }
};

std::unique_ptr<ProgramRun> RunProgram(std::string_view source, const CompileOptions& options = {}) {
    auto run = std::make_unique<ProgramRun>();
    run->compiler = Compile(source, options);
    EXPECT_TRUE(run->compiler->compiledOK()) << run->compiler->errorText();
    if (!run->compiler->compiledOK()) return run;
    const Tmethitem& program = run->compiler->methodTable(0);
    run->machine.SelectEngine(EngineUnderTest());
    run->machine.SetCycleLimit(50'000'000);
    run->result = run->machine.RunPCode(run->compiler->pcode(), {program.entry, program.heap}, false);
    return run;
}

constexpr Rgb kRed = 0x0000FF;
constexpr Rgb kGreen = 0x00FF00;

TEST(WholeProgram, SkeletonDrawsAGreenBlot) {
    auto run = RunProgram(
        "Program progname\n{\n void main()\n {\n  int var1 = 100;\n  colour(green);\n  blot(var1);\n }\n}\n");
    EXPECT_EQ(run->result.end, RunEnd::Finished);
    EXPECT_EQ(run->Turtle(TurtleAddress::Colour), static_cast<Word>(kGreen));
    EXPECT_EQ(run->Pixel(230, 230), kGreen);
    EXPECT_EQ(run->Pixel(230, 190), kGreen);  // 40 pixels up, inside radius 46
    EXPECT_EQ(run->Pixel(230, 180), kWhite);
    EXPECT_EQ(run->host.RunCaption(), "RUN");
}

constexpr std::string_view kSquare = R"(Program Square
{
  void main()
  {
    int i;
    colour(red);
    thickness(3);
    for (i = 0; i < 4; i++)
    {
      forward(100);
      right(90);
    }
    penup();
    forward(50);
  }
}
)";

TEST(WholeProgram, SquareEndsAboveTheCentreWithRedSides) {
    auto run = RunProgram(kSquare);
    EXPECT_EQ(run->result.end, RunEnd::Finished);
    EXPECT_EQ(run->Turtle(TurtleAddress::X), 500);
    EXPECT_EQ(run->Turtle(TurtleAddress::Y), 450);
    EXPECT_EQ(run->Turtle(TurtleAddress::Direction), 0);
    EXPECT_EQ(run->Turtle(TurtleAddress::Thickness), 3);
    EXPECT_EQ(run->Turtle(TurtleAddress::Colour), 255);
    // The square's corners are pixels (230, 230), (230, 184), (276, 184), (276, 230).
    EXPECT_EQ(run->Pixel(230, 200), kRed);
    EXPECT_EQ(run->Pixel(250, 184), kRed);
    EXPECT_EQ(run->Pixel(276, 210), kRed);
    EXPECT_EQ(run->Pixel(250, 230), kRed);
    EXPECT_EQ(run->Pixel(253, 207), kWhite);  // inside
    EXPECT_EQ(run->Pixel(230, 240), kWhite);  // below: the last move was pen up
}

constexpr std::string_view kRecursiveTree = R"(Program Tree
{
  void branch(int length, int depth)
  {
    if (depth > 0)
    {
      forward(length);
      left(30);
      branch(length * 2 / 3, depth - 1);
      right(60);
      branch(length * 2 / 3, depth - 1);
      left(30);
      back(length);
    }
  }
  void main()
  {
    penup();
    back(300);
    pendown();
    colour(green);
    branch(200, 8);
  }
}
)";

// Every combination of the three machine options compiles calls and
// frames differently; the picture and the final state must not change.
class MachineOptionSets : public ::testing::TestWithParam<int> {
protected:
    CompileOptions Options() const {
        CompileOptions options;
        options.machine.returnStack = (GetParam() & 1) != 0;
        options.machine.heapControlStack = (GetParam() & 2) != 0;
        options.machine.methodRegister = (GetParam() & 4) != 0;
        return options;
    }
};

TEST_P(MachineOptionSets, RecursiveTreeReturnsHome) {
    auto run = RunProgram(kRecursiveTree, Options());
    EXPECT_EQ(run->result.end, RunEnd::Finished) << run->result.Message();
    EXPECT_EQ(run->Turtle(TurtleAddress::X), 500);
    EXPECT_EQ(run->Turtle(TurtleAddress::Y), 800);
    EXPECT_EQ(run->Turtle(TurtleAddress::Direction), 0);
    EXPECT_EQ(run->Pixel(230, 300), kGreen);  // the trunk
    EXPECT_EQ(run->machine.state().returnPointer, 0);
    EXPECT_EQ(run->machine.state().methodPointer, 0);
    EXPECT_EQ(run->machine.state().stackPointer, 0);
}

// The update of this for loop calls a method with local storage; with the
// Heap Control Stack off, its frame code does not fit the loop's single
// update line, and the loop must still step and test correctly.
constexpr std::string_view kForUpdateCall = R"(Program ForUpdate
{
  int count = 0;
  int rounds = 0;
  void advance(int by)
  {
    int twice = by * 2;
    count = count + twice;
  }
  void main()
  {
    for (count = 0; count < 20; advance(1))
    {
      rounds++;
      forward(10);
    }
  }
}
)";

TEST_P(MachineOptionSets, ForLoopWhoseUpdateCallsAMethodWithLocals) {
    auto run = RunProgram(kForUpdateCall, Options());
    EXPECT_EQ(run->result.end, RunEnd::Finished) << run->result.Message();
    EXPECT_EQ(run->Global(1), 20);
    EXPECT_EQ(run->Global(2), 10);
    EXPECT_EQ(run->Turtle(TurtleAddress::Y), 400);
}

constexpr std::string_view kRunaway = R"(Program Runaway
{
  void down(int n)
  {
    int local = n;
    down(local + 1);
  }
  void main()
  {
    down(1);
  }
}
)";

// With both separate stacks, the Return Stack fills first (1000 calls).
// Otherwise each level keeps a return line or a saved frame on the
// evaluation stack, which fills before any other store.
TEST_P(MachineOptionSets, RunawayRecursionEndsWithAnOverflowOrRangeError) {
    auto run = RunProgram(kRunaway, Options());
    if (Options().machine.heapControlStack && Options().machine.returnStack) {
        EXPECT_EQ(run->result.end, RunEnd::StackOverflow);
        EXPECT_EQ(run->result.Message(),
                  "Procedure return stack overflow - probable cause is unterminated recursion");
        EXPECT_EQ(run->host.messages().size(), 1u);
        EXPECT_TRUE(run->host.errors().empty());
    } else {
        EXPECT_EQ(run->result.end, RunEnd::RunTimeError);
        EXPECT_EQ(run->result.Message(), "Numerical range error");
        EXPECT_TRUE(run->host.messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(AllEight, MachineOptionSets, ::testing::Range(0, 8));

TEST(WholeProgram, DivisionByZeroIsReportedAgainstItsPCodeLine) {
    auto run = RunProgram(
        "Program Div\n{\n  int x = 0;\n  void main()\n  {\n    forward(10);\n    forward(10 / x);\n  }\n}\n");
    EXPECT_EQ(run->result.end, RunEnd::RunTimeError);
    ASSERT_EQ(run->host.errors().size(), 1u);
    EXPECT_EQ(run->host.errors()[0].message, "Division by zero");
    EXPECT_EQ(run->Turtle(TurtleAddress::Y), 490);
    // The reported line holds the division.
    const Tpcodeline& line = run->compiler->pcode().Line(run->host.errors()[0].pcodeLine);
    bool hasDivision = false;
    for (int w = 1; w <= line.wordCount; ++w) hasDivision |= line.words[static_cast<std::size_t>(w)] == Op::DIV;
    EXPECT_TRUE(hasDivision);
}

TEST(WholeProgram, RandomColoursRepeatInAFreshMachine) {
    constexpr std::string_view kRandom =
        "Program Rnd\n{\n  void main()\n  {\n    randcol(6);\n  }\n}\n";
    auto first = RunProgram(kRandom);
    auto second = RunProgram(kRandom);
    EXPECT_GE(first->Turtle(TurtleAddress::Colour), 1);
    EXPECT_LE(first->Turtle(TurtleAddress::Colour), 6);
    EXPECT_EQ(first->Turtle(TurtleAddress::Colour), second->Turtle(TurtleAddress::Colour));
}

// A headless host shows nothing unless told: a run under the update flag
// then yields only when the update interval is due, not at every line, and
// ends exactly as the shown run does.
TEST(WholeProgram, AHeadlessHostShowsNothingUnlessTold) {
    constexpr std::string_view kLoop =
        "Program Loop\n{\n void main()\n {\n  int i;\n  for (i = 0; i < 3000; i++)\n   forward(1);\n }\n}\n";
    struct Outcome {
        long long events;
        Word y;
        std::int64_t cycles;
    };
    const auto run = [&](bool shown) {
        ProgramRun rig;
        rig.compiler = Compile(kLoop);
        rig.host.SetShowsRun(shown);
        rig.machine.SelectEngine(EngineUnderTest());
        const Tmethitem& program = rig.compiler->methodTable(0);
        const RunResult result = rig.machine.RunPCode(rig.compiler->pcode(), {program.entry, program.heap}, false);
        EXPECT_EQ(result.end, RunEnd::Finished);
        return Outcome{rig.host.eventCount(), rig.Turtle(TurtleAddress::Y), result.cycles};
    };
    const Outcome alone = run(false);
    const Outcome shown = run(true);
    EXPECT_GE(shown.events, 3000);
    EXPECT_LT(alone.events, 10);
    EXPECT_EQ(alone.y, shown.y);
    EXPECT_EQ(alone.cycles, shown.cycles);
    EXPECT_FALSE(HeadlessRunHost().ShowsRun());
}

}  // namespace
}  // namespace velkor::test

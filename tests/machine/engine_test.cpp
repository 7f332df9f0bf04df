// The execution engine: stepping through lines, calls and returns, the
// yields, stop requests, the halt request, the cycle limit, run-time errors
// and the four stack overflows.
#include "tests/machine/machine_fixture.h"

namespace velkor::test {
namespace {

using EngineTest = MachineTest;

// An empty line still counts one cycle, so three empty lines give three cycles, and the run
// button's caption is back to "RUN" once the run finishes.
TEST_F(EngineTest, EmptyLinesExecuteOneNullEach) {
    RunResult result = Run({{}, {}, {}});
    EXPECT_EQ(result.end, RunEnd::Finished);
    EXPECT_EQ(result.cycles, 3);
    EXPECT_EQ(host_.RunCaption(), "RUN");
}

TEST_F(EngineTest, CallAndReturnRunTheMethodThenHalt) {
    // 1: call line 3; 2: HALT; 3: method body; 4: return.
    RunResult result = Run({{Op::METH, 3}, {Op::HALT}, {Op::LDIN, 7, Op::STVG, 6}, {Op::ENDM},
                            {Op::LDIN, 99, Op::STVG, 6}},
                           false, {1, 6});
    EXPECT_EQ(result.end, RunEnd::Finished);
    EXPECT_EQ(machine_.state().memory[6], 7);
    EXPECT_EQ(result.cycles, 5);  // METH, LDIN, STVG, ENDM, HALT
    // A return pointer of zero means the single METH entry was popped again by ENDM.
    EXPECT_EQ(machine_.state().returnPointer, 0);
}

TEST_F(EngineTest, ReturnStackCallSequenceWithoutSeparateStack) {
    // The caller pushes its own line, the method returns with PLRJ.
    Run({{Op::LDRJ, Op::METH, 3}, {Op::HALT}, {Op::LDIN, 7, Op::STVG, 6}, {Op::PLRJ}}, false, {1, 6});
    // The return line travels on the ordinary value stack here: LDRJ pushes it and PLRJ pops it,
    // so the stack pointer ends at zero and the return stack is never touched.
    EXPECT_TRUE(host_.errors().empty());
    EXPECT_EQ(machine_.state().memory[6], 7);
    EXPECT_EQ(machine_.state().stackPointer, 0);
    EXPECT_EQ(machine_.state().returnPointer, 0);
}

TEST_F(EngineTest, StartResetsGlobalsAndPointersButKeepsHeap) {
    // Cell 8 is at the second start value and is cleared, while cell 9 lies above it and survives;
    // the stack pointer set to 5 is also reset, so LDHT's value is the only stack entry.
    machine_.mutableState().memory[6] = 11;
    machine_.mutableState().memory[8] = 12;
    machine_.mutableState().memory[9] = 13;
    machine_.mutableState().stackPointer = 5;
    Run({{Op::LDHT}}, false, {1, 8});
    EXPECT_EQ(machine_.state().memory[6], 0);
    EXPECT_EQ(machine_.state().memory[8], 0);
    EXPECT_EQ(machine_.state().memory[9], 13);
    EXPECT_EQ(Stack(), std::vector<Word>{8});  // heap top is G
}

TEST_F(EngineTest, StartsAtTheEntryLine) {
    Run({{Op::LDIN, 1}, {Op::LDIN, 2}, {Op::LDIN, 3}}, false, {2, 5});
    EXPECT_EQ(Stack(), (std::vector<Word>{2, 3}));
}

TEST_F(EngineTest, JumpBeforeFirstLineIsARangeError) {
    RunResult result = Run({{Op::JUMP, -3}, {Op::HALT}});
    EXPECT_EQ(result.end, RunEnd::RunTimeError);
    EXPECT_EQ(result.Message(), "Numerical range error");
}

TEST_F(EngineTest, JumpToLineZeroRunsTheEmptyLineZero) {
    // Line 0 is empty (one NULL), then line 1 runs again: an endless count
    // that the cycle limit ends.
    machine_.SetCycleLimit(100);
    RunResult result =
        Run({{Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::JUMP, 0}}, false, {1, 6});
    EXPECT_EQ(result.end, RunEnd::CycleLimit);
    EXPECT_TRUE(host_.errors().empty());
    EXPECT_EQ(machine_.state().memory[6], 17);  // 6 cycles per round, 100 cycles
}

TEST_F(EngineTest, UpdateFlagYieldsEveryLine) {
    Run({{}, {}, {}, {}});
    // With a display and no NDAT, each line end yields once: four lines give four events.
    EXPECT_EQ(host_.eventCount(), 4);
}

TEST_F(EngineTest, WithoutADisplayNeitherUpdateNorTraceYieldsEveryLine) {
    // The loop runs once without tracing and once with it; neither mode yields at line ends once
    // the host shows no run.
    host_.SetShowsRun(false);
    for (const bool tracing : {false, true}) {
        RunResult result = Run({{}, {}, {}, {}}, tracing);
        EXPECT_EQ(result.end, RunEnd::Finished);
        EXPECT_EQ(host_.eventCount(), 0) << "tracing " << tracing;
    }
    // The forced yields of the update interval stay: four instructions a
    // line, a yield at the first line end at or after each ten cycles.
    machine_.settings().updateInterval = 10;
    machine_.SetCycleLimit(100);
    RunResult result = Run({{Op::LDIN, 1, Op::STVG, 6, Op::LDVG, 6, Op::JUMP, 1}}, false, {1, 6});
    EXPECT_EQ(result.end, RunEnd::CycleLimit);
    EXPECT_EQ(result.cycles, 100);
    // The interval counts from the previous yield: line ends fall at 4, 8, 12, …, so after 12 the
    // next yield is at 24, not 20, giving eight yields within 100 cycles.
    EXPECT_EQ(host_.eventCount(), 8);  // at 12, 24, ..., 96
}

TEST_F(EngineTest, NoUpdateYieldsOnlyAtTheInterval) {
    machine_.settings().updateInterval = 100000;
    // 1: noupdate; 2: count down a global from 100000 in a loop of 3 lines.
    RunResult result = Run({{Op::NDAT, Op::LDIN, 100000, Op::STVG, 6},
                            {Op::LDVG, 6, Op::IFNO, 5},
                            {Op::LDVG, 6, Op::LDIN, 1, Op::SUBT, Op::STVG, 6},
                            {Op::JUMP, 2},
                            {Op::HALT}},
                           false, {1, 6});
    EXPECT_EQ(result.end, RunEnd::Finished);
    // 7 instructions per round, 100000 rounds: about seven forced yields.
    EXPECT_GE(host_.eventCount(), 6);
    EXPECT_LE(host_.eventCount(), 8);
}

TEST_F(EngineTest, UpdateIntervalIsReadAtEachYield) {
    machine_.settings().updateInterval = 10;
    // The first event enlarges the interval, and no second event follows within 100000 cycles, so
    // the engine takes the new value instead of the one it started with.
    host_.SetOnEvents([&] { machine_.settings().updateInterval = 1073741823; });
    machine_.SetCycleLimit(100000);
    RunResult result = Run({{Op::NDAT}, {Op::LDIN, 1, Op::STVG, 6, Op::JUMP, 2}}, false, {1, 6});
    EXPECT_EQ(result.end, RunEnd::CycleLimit);
    EXPECT_EQ(host_.eventCount(), 1);  // after the first forced yield, none for a long time
}

TEST_F(EngineTest, TracingYieldsEveryLineEvenAfterNoUpdate) {
    // Tracing keeps one yield per line even after NDAT: three lines, three events.
    Run({{Op::NDAT}, {}, {}}, true);
    EXPECT_EQ(host_.eventCount(), 3);
}

TEST_F(EngineTest, StopRequestEndsTheRunAtTheLineEnd) {
    int lines = 0;
    host_.SetOnEvents([&] {
        if (++lines == 3) host_.SetRunCaption("RUN");
    });
    RunResult result = Run({{Op::LDIN, 1}, {Op::LDIN, 2}, {Op::LDIN, 3}, {Op::LDIN, 4}});
    EXPECT_EQ(result.end, RunEnd::Stopped);
    EXPECT_EQ(Stack(), (std::vector<Word>{1, 2, 3}));
    EXPECT_EQ(host_.RunCaption(), "RUN");
}

TEST_F(EngineTest, CaptionIsStopDuringTheRun) {
    std::string seen;
    host_.SetOnEvents([&] { seen = host_.RunCaption(); });
    Run({{}});
    EXPECT_EQ(seen, "STOP");
    EXPECT_EQ(host_.RunCaption(), "RUN");
}

TEST_F(EngineTest, HaltRequestFromOutsideEndsTheRun) {
    host_.SetOnEvents([&] { machine_.RequestHalt(); });
    RunResult result = Run({{Op::LDIN, 1}, {Op::LDIN, 2}});
    EXPECT_EQ(result.end, RunEnd::Halted);
    EXPECT_EQ(Stack(), std::vector<Word>{1});
}

TEST_F(EngineTest, CycleLimitStopsAnEndlessLoop) {
    machine_.SetCycleLimit(1000);
    RunResult result = Run({{Op::NDAT}, {Op::LDIN, 1, Op::STVG, 6, Op::JUMP, 2}}, false, {1, 6});
    EXPECT_EQ(result.end, RunEnd::CycleLimit);
    EXPECT_GE(result.cycles, 1000);
    // The limit may be passed, but by less than one line's worth of words.
    EXPECT_LT(result.cycles, 1000 + kMaxLineWords);
    EXPECT_EQ(host_.RunCaption(), "RUN");
}

TEST_F(EngineTest, RunTimeErrorStopsTheLineAndIsReportedWithItsLine) {
    RunResult result = Run({{Op::LDIN, 100, Op::FWRD},
                            {Op::LDIN, 1, Op::LDIN, 0, Op::DIV, Op::LDIN, 5, Op::FWRD},
                            {Op::LDIN, 9}});
    EXPECT_EQ(result.end, RunEnd::RunTimeError);
    ASSERT_EQ(host_.errors().size(), 1u);
    EXPECT_EQ(host_.errors()[0].pcodeLine, 2);
    EXPECT_EQ(host_.errors()[0].message, "Division by zero");
    EXPECT_EQ(Turtle(TurtleAddress::Y), 400);  // only the first forward happened
    EXPECT_EQ(surface_.CallsOf(SurfaceCall::Kind::LineTo).size(), 1u);
    EXPECT_EQ(Stack(), (std::vector<Word>{1, 0}));
    EXPECT_EQ(host_.RunCaption(), "RUN");
}

// One overflow scenario: a name for output, a program that recurses without end, and the exact
// message expected.
struct OverflowCase {
    const char* name;
    std::vector<std::vector<Word>> lines;
    std::string message;
};

// Lets a failing parameter be printed as its name.
void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class StackOverflows : public MachineTest, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(StackOverflows, EndTheRunWithAPlainMessage) {
    RunResult result = Run(GetParam().lines);
    EXPECT_EQ(result.end, RunEnd::StackOverflow);
    EXPECT_TRUE(host_.errors().empty());
    ASSERT_EQ(host_.messages().size(), 1u);
    EXPECT_EQ(host_.messages()[0], GetParam().message);
    EXPECT_EQ(result.Message(), GetParam().message);
    EXPECT_EQ(host_.RunCaption(), "RUN");
    // The rest of the overflowing line was skipped.
    EXPECT_EQ(machine_.state().memory[6], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Recursion, StackOverflows,
    ::testing::Values(
        OverflowCase{"ReturnStack",
                     {{Op::METH, 1, Op::LDIN, 1, Op::STVG, 6}},
                     "Procedure return stack overflow - probable cause is unterminated recursion"},
        OverflowCase{"MethodRegisterStack",
                     {{Op::PSHM, 1, Op::JUMP, 1}, {Op::LDIN, 1, Op::STVG, 6}},
                     "Procedure register stack overflow - probable cause is unterminated recursion"},
        OverflowCase{"HeapPointerStack",
                     {{Op::HPCL, 1, 1, Op::JUMP, 1}, {Op::LDIN, 1, Op::STVG, 6}},
                     "Heap pointer stack overflow - probable cause is unterminated recursion"},
        OverflowCase{"Heap",
                     {{Op::HPCL, 1, 500, Op::JUMP, 1}, {Op::LDIN, 1, Op::STVG, 6}},
                     "Heap overflow - probable cause is unterminated recursion"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ReturnStackOverflowAtThousandEntries) {
    Run({{Op::METH, 1}});
    // After the overflow the return pointer rests at the stack top and not past it.
    EXPECT_EQ(machine_.state().returnPointer, kStackTop);
}

TEST_F(EngineTest, RandomSequenceContinuesAcrossRuns) {
    // The generator is not reseeded at each run: the two draws of this run and the one of the next
    // match the first three draws of a fresh generator.
    Run({{Op::LDIN, 1000000, Op::RAND, Op::LDIN, 1000000, Op::RAND}});
    std::vector<Word> firstRun = Stack();
    Run({{Op::LDIN, 1000000, Op::RAND}});
    Word secondRun = Stack()[0];

    RandomGenerator fresh;
    EXPECT_EQ(firstRun[0], static_cast<Word>(fresh.Draw(1000000)));
    EXPECT_EQ(firstRun[1], static_cast<Word>(fresh.Draw(1000000)));
    EXPECT_EQ(secondRun, static_cast<Word>(fresh.Draw(1000000)));
}

TEST(RandomGenerator, FollowsTheLinearCongruence) {
    RandomGenerator generator;
    // seed 1, then 134775814: the draws are the upper halves of seed x range.
    EXPECT_EQ(generator.Draw(6), static_cast<std::uint32_t>((1ull * 6) >> 32));
    EXPECT_EQ(generator.seed(), 1u);
    EXPECT_EQ(generator.Draw(0x80000000u), static_cast<std::uint32_t>((134775814ull * 0x80000000ull) >> 32));
    EXPECT_EQ(generator.seed(), 134775814u);
    // A range of zero makes the product zero, whatever the seed.
    EXPECT_EQ(generator.Draw(0), 0u);
}

TEST_F(EngineTest, PauseWaitsThroughTheHost) {
    // WAIT pops its duration and hands it to the host's Pause.
    Run({{Op::LDIN, 500, Op::WAIT}});
    EXPECT_EQ(host_.pauseCount(), 1);
    EXPECT_EQ(host_.lastPause(), 500);
}

TEST_F(EngineTest, StopDuringPauseTakesEffectAtTheLineEnd) {
    // A host whose pause issues a stop request, with a machine of its own built on it.
    class StoppingHost : public HeadlessRunHost {
    public:
        void Pause(int) override { SetRunCaption("RUN"); }
    } host;
    TurtleMachine machine(surface_, host);
    machine.SelectEngine(EngineUnderTest());
    auto store = MakeStore({{Op::LDIN, 1, Op::WAIT, Op::LDIN, 2}, {Op::LDIN, 3}});
    RunResult result = machine.RunPCode(*store, {}, false);
    EXPECT_EQ(result.end, RunEnd::Stopped);
    const MachineState& s = machine.state();
    EXPECT_EQ(s.stackPointer, 1);
    EXPECT_EQ(s.stack[1], 2);
}

// HALT, ENDM and PLRJ change the current line without leaving the one
// being executed: a pause later in that line resumes in that line's words.
TEST_F(EngineTest, PauseAfterTheLineChangedResumesInTheSameWords) {
    RunResult result = Run({{Op::HALT, Op::LDIN, 1, Op::WAIT, Op::LDIN, 5}, {Op::LDIN, 9}, {Op::LDIN, 7, Op::LDIN, 8}});
    EXPECT_EQ(result.end, RunEnd::Finished);
    EXPECT_EQ(host_.pauseCount(), 1);
    EXPECT_EQ(Stack(), std::vector<Word>{5});
    EXPECT_EQ(result.cycles, 4);
}

TEST_F(EngineTest, RunWhileRunningIsRefused) {
    RunResult inner;
    // The nested call comes during the outer run and must be refused without running.
    host_.SetOnEvents([&] { inner = machine_.RunPCode(*store_, {}, false); });
    Run({{}});
    EXPECT_EQ(inner.end, RunEnd::NotStarted);
}

TEST_F(EngineTest, LabelsAreRefreshedBeforeEventsAndAtTheEnd) {
    TurtleLabels seen;
    host_.SetOnEvents([&] { seen = host_.labels(); });
    Run({{Op::LDIN, 100, Op::FWRD}, {Op::LDIN, 90, Op::RGHT}});
    EXPECT_EQ(seen.direction, 90);
    EXPECT_EQ(host_.labels().y, 400);
    EXPECT_EQ(host_.labels().Text(TurtleLabels::Y), "400");
    EXPECT_EQ(host_.labels().Text(TurtleLabels::Colour), "");
}

}  // namespace
}  // namespace velkor::test

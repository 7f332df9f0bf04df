// The stepper over fakes of the window's run control, editor and variables
// view, with a real machine: what a step, a breakpoint, an edit and the end
// of a run ask of each of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compiler/compile_source.h"
#include "diagnostics/run_view.h"
#include "machine/headless_host.h"
#include "machine/recording_surface.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"
#include "ui/stepper.h"
#include "loop_program.h"

namespace velkor::ui {
namespace {

// Runs the compiled loop program on a real TurtleMachine under a Stepper, with fakes standing in
// for the window's run control, program editor and variables view, and checks what each fake is
// asked. FakeRun drives the machine one slice after another without an event loop. It calls back
// into the stepper with ShowStop when a slice ends at a break, and with RunEnded when the run is
// over. FakeProgram supplies the text and tab slot and records the lines shown. FakeReport records
// the rows and status. The fixture builds the compilation before the run that borrows it, then
// points the run at the stepper, so the two refer to each other.
constexpr std::string_view kLoop = test::kLoopProgram;

// A run driven to its next stop at once, as the window's event loop would.
class FakeRun final : public SteppedRun {
public:
    explicit FakeRun(Compiler& compiler) : compiler_(compiler) {
        host_.SetShowsRun(true);  // it stands for the window
    }
    TurtleMachine& Machine() override { return machine_; }
    bool Running() const override { return machine_.running(); }
    bool Stopped() const override { return stopped_; }
    // Records whether the run starts stopped and lets the stepper prepare its watch before the
    // machine begins. The program's entry and heap come from method table slot 0. If BeginRun
    // fails, nothing is driven, so the stepper hears neither ShowStop nor RunEnded.
    void Start(bool stepAtStart) override {
        starts.push_back(stepAtStart);
        stepper->PrepareWatch(stepAtStart);
        const Tmethitem& program = compiler_.methodTable(0);
        if (machine_.BeginRun(compiler_.pcode(), {program.entry, program.heap}, false)) Drive();
    }
    void Resume() override { Drive(); }
    // Stops the machine at once and then reports the end through Over, the same way a run that
    // finishes by itself is reported.
    void EndNow() override {
        ++endings;
        machine_.EndRunNow();
        Over();
    }
    void RepaintNow() override { ++repaints; }

    // Set by the fixture once the stepper exists; Start, Drive and Over all dereference it, so it
    // must be set before any run begins.
    Stepper* stepper = nullptr;
    std::vector<bool> starts;
    int endings = 0;
    int repaints = 0;

private:
    // Does the event loop's work in one call: it keeps taking slices until the run is over or a
    // slice ends at a break. A slice that ends any other way just leads to the next one. stopped_
    // is cleared first, so Stopped() is false while the run goes on.
    void Drive() {
        stopped_ = false;
        for (;;) {
            const Slice slice = machine_.RunSlice();
            if (slice.RunOver()) return Over();
            if (slice.end == SliceEnd::Break) {
                stopped_ = true;
                return stepper->ShowStop();
            }
        }
    }
    void Over() {
        stopped_ = false;
        stepper->RunEnded();
    }

    Compiler& compiler_;
    RecordingSurface surface_;
    HeadlessRunHost host_;
    // Declared after surface_ and host_ because it is built from references to them, and members
    // are initialised in declaration order.
    TurtleMachine machine_{surface_, host_};
    bool stopped_ = false;
};

// Text() is what the stepper sees as the editor's current program, so changing text makes it
// differ from the compiled kLoop. slot selects the tab whose breakpoints are in force.
class FakeProgram final : public SteppedProgram {
public:
    std::string Text() const override { return text; }
    int Slot() const override { return slot; }
    void ShowLine(int line) override { shown.push_back(line); }
    void RepaintMarks() override { ++repaints; }

    std::string text{kLoop};
    int slot = 1;
    std::vector<int> shown;
    int repaints = 0;
};

// ShowRows replaces the rows and the status together; ShowStatus changes only the status.
class FakeReport final : public StopReport {
public:
    void ShowRows(const std::vector<VariableRow>& shown, const std::string& text) override {
        rows = shown;
        status = text;
    }
    void ShowStatus(const std::string& text) override { status = text; }
    std::string StatusText() const override { return status; }

    // Returns the first row with that name, or an empty string when there is none.
    std::string Value(std::string_view name) const {
        for (const VariableRow& row : rows)
            if (row.name == name) return row.value;
        return "";
    }

    std::vector<VariableRow> rows;
    std::string status;
};

class StepperTest : public ::testing::Test {
protected:
    // EXPECT rather than ASSERT, so a failed compile is reported and the test still runs. Wiring
    // the stepper here closes the loop that FakeRun's callbacks need.
    StepperTest() {
        EXPECT_TRUE(compilation->compiledOK()) << compilation->errorText();
        run.stepper = &stepper;
    }

    // Compiled from the same text FakeProgram starts with, so the program counts as unedited until
    // a test changes program.text.
    Compilation compilation = Compile(kLoop);
    FakeRun run{*compilation};
    FakeProgram program;
    FakeReport report;
    Stepper stepper{*compilation, run, program, report};
};

TEST_F(StepperTest, StepStartsARunThatStopsAtItsFirstLine) {
    stepper.Step(StepMode::Into);
    EXPECT_EQ(run.starts, std::vector<bool>{true});
    EXPECT_EQ(stepper.StoppedLine(), 5);
    EXPECT_EQ(program.shown, std::vector<int>{5});
    EXPECT_EQ(report.status, "Stopped before line 5");
    stepper.Step(StepMode::Into);
    stepper.Step(StepMode::Into);
    EXPECT_EQ(program.shown, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(report.Value("i"), "1");
    EXPECT_EQ(run.starts.size(), 1u) << "the steps go on with the same run";
}

TEST_F(StepperTest, StepBackShowsTheStopBeforeAndRepaints) {
    for (int step = 0; step < 4; ++step) stepper.Step(StepMode::Into);
    EXPECT_EQ(stepper.StoppedLine(), 10);
    stepper.StepBack();
    EXPECT_EQ(stepper.StoppedLine(), 9);
    EXPECT_EQ(run.repaints, 1);
    EXPECT_EQ(report.status, "Stopped before line 9");
}

// Continue with no breakpoints starts the run unstopped and without a watch on the machine. It
// runs to the end and shows no line.
TEST_F(StepperTest, ContinueWithoutBreakpointsRunsUnwatchedToTheEnd) {
    stepper.Step(StepMode::Continue);
    EXPECT_EQ(run.starts, std::vector<bool>{false});
    EXPECT_EQ(run.Machine().watch(), nullptr);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(stepper.StoppedLine(), 0);
    EXPECT_TRUE(program.shown.empty());
}

TEST_F(StepperTest, BreakpointsStopTheRunAndCountWhenChangedWhileStopped) {
    stepper.ToggleBreakpoint(10);
    EXPECT_EQ(program.repaints, 1);
    stepper.Step(StepMode::Continue);
    EXPECT_EQ(stepper.StoppedLine(), 10);
    EXPECT_EQ(report.Value("size"), "10");
    stepper.ToggleBreakpoint(10);
    stepper.ToggleBreakpoint(9);
    stepper.Step(StepMode::Continue);
    EXPECT_EQ(stepper.StoppedLine(), 9);
    EXPECT_EQ(report.Value("size"), "20");
    stepper.ToggleBreakpoint(9);
    stepper.Step(StepMode::Continue);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(stepper.StoppedLine(), 0);
    EXPECT_EQ(report.status, "The run has ended.");
}

TEST_F(StepperTest, BreakpointsFollowTheirLinesAndBelongToTheirTab) {
    const struct {
        int first;
        int delta;
        std::set<int> after;
    } moves[] = {
        {5, 1, {3, 11}},   // a line inserted above the second mark
        {12, 1, {3, 11}},  // below both: nothing moves
        {6, -1, {3, 10}},  // a line joined above it
        {4, -1, {9}},      // the marked line 3 deleted: its mark goes
    };
    stepper.ToggleBreakpoint(3);
    stepper.ToggleBreakpoint(10);
    for (const auto& move : moves) {
        stepper.MoveBreakpoints(move.first, move.delta);
        EXPECT_EQ(stepper.Breakpoints(), move.after) << move.first << " " << move.delta;
    }
    program.slot = 2;
    EXPECT_TRUE(stepper.Breakpoints().empty());
    program.slot = 1;
    EXPECT_EQ(stepper.Breakpoints(), (std::set<int>{9}));
}

// Once the text gains a newline, the next Step ends the stopped run through EndNow instead of
// stepping. No new line is shown, and the status gives the reason.
TEST_F(StepperTest, AnEditedProgramEndsTheStoppedRunInsteadOfStepping) {
    stepper.Step(StepMode::Into);
    EXPECT_FALSE(stepper.EndRunIfEdited()) << "the program is unchanged";
    program.text += "\n";
    stepper.Step(StepMode::Into);
    EXPECT_EQ(run.endings, 1);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(stepper.StoppedLine(), 0);
    EXPECT_EQ(report.status, "The program was edited, so its run has ended.");
    EXPECT_EQ(program.shown, std::vector<int>{5});
}

// Nothing is stopped, so EndNow is not called and the status stays empty.
TEST_F(StepperTest, EndRunAsEditedLeavesARunThatIsNotStoppedAlone) {
    stepper.EndRunAsEdited();
    EXPECT_EQ(run.endings, 0);
    EXPECT_EQ(report.status, "");
}

}  // namespace
}  // namespace velkor::ui

// Run control over fakes of the window's run loop and run parts, with a real
// machine and a real stepper: what the RUN button, "&Run program", "&Halt
// program", a step and the commands that wait for a run do to the caption,
// the run, the error report and the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "compiler/compile_source.h"
#include "diagnostics/error_report.h"
#include "diagnostics/run_view.h"
#include "files/settings.h"
#include "machine/recording_surface.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"
#include "ui/run_control.h"
#include "ui/stepper.h"
#include "loop_program.h"

namespace velkor::ui {
namespace {

constexpr std::string_view kLoop = test::kLoopProgram;

// This loop never ends by itself, so each slice leaves it running and only a stop, a halt or an
// immediate end can finish the run.
constexpr std::string_view kEndless =
    "Program Endless\n{\n  void main()\n  {\n    while (true)\n    {\n      forward(1);\n      right(1);\n"
    "    }\n  }\n}\n";

// The division by zero is in the sixth line of this text, which is the line the run-time error
// case expects the report to name.
constexpr std::string_view kDivide =
    "Program Divide\n{\n  void main()\n  {\n    int x = 0;\n    forward(10 / x);\n  }\n}\n";

// The window's event loop, whose timers run the next slice only when the
// test says so; it passes the machine's reports on as the window's host does.
class FakeLoop final : public RunLoop {
public:
    // Counts every round and fires onEvents at most once; std::exchange empties it before the
    // call, so a RunBtnClick made inside it that takes events again finds nothing left to fire.
    void ProcessEvents() override {
        ++eventRounds;
        if (auto events = std::exchange(onEvents, nullptr)) events();
    }
    std::string RunCaption() const override { return caption; }
    // Keeps the current caption for RunCaption and also appends every caption set, so a case can
    // compare the whole sequence.
    void SetRunCaption(std::string_view text) override {
        caption = text;
        captions.emplace_back(text);
    }
    // Repaints before passing the report on to the control, so the canvas shows the run's state
    // when the error is reported.
    void ReportRunError(int pcodeLine, int word, std::string_view message) override {
        RepaintNow();
        control->ReportRunError(pcodeLine, word, message);
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void RefreshTurtleLabels(const TurtleLabels& shown) override { labels = shown; }
    void ShowCanvasPage() override { ++canvasPages; }
    void RunStarted() override { control->RunStarted(); }

    // Keeps the callback for the end of the run and runs one slice only; every further slice waits
    // for Slices, so each case decides how far the run goes.
    void DriveRun(std::function<void()> runOver) override {
        runOver_ = std::move(runOver);
        Slices(1);
    }
    // Does nothing without a run; otherwise the machine's run ends now and Over clears any stop
    // and fires the end-of-run callback.
    void EndRunNow() override {
        if (!machine->running()) return;
        machine->EndRunNow();
        Over();
    }
    // The caption turns to RUN at once; a run that stands still at a break is ended now, while a
    // running one goes on until a later slice sees it end.
    void RequestStop() override {
        SetRunCaption(kCaptionRun);
        if (stopped_) EndRunNow();
    }
    bool Stopped() const override { return stopped_; }
    // Only a run stopped at a break can go on; the stop is cleared and one slice is run, as a
    // timer would.
    void ResumeRun() override {
        if (!stopped_) return;
        stopped_ = false;
        Slices(1);
    }
    void RepaintNow() override { ++repaints; }

    // The next `count` slices of the run in progress, as the timers would
    // run them; a stop of the watch waits for ResumeRun.
    void Slices(int count) {
        // Stops early when the run is over or stands still, so Drive's INT_MAX means until the run
        // ends or stops at a break; with count 0 nothing runs.
        for (; count > 0 && machine->running() && !stopped_; --count) {
            const Slice slice = machine->RunSlice();
            // The run is over, whether it finished, was stopped or hit an error; Over hands this
            // to the control through the kept callback.
            if (slice.RunOver()) return Over();
            // A break makes the run stand still: further slices are refused until ResumeRun, and
            // the control is told so the stepper can show the stop.
            if (slice.end == SliceEnd::Break) {
                stopped_ = true;
                RepaintNow();
                return control->RunStopped();
            }
        }
    }

    // Both are set by Rig before any run; neither is owned here.
    TurtleMachine* machine = nullptr;
    RunControl* control = nullptr;
    std::function<void()> onEvents;  // once, at the next ProcessEvents
    std::string caption{kCaptionRun};
    std::vector<std::string> captions;  // every caption set, in order
    std::vector<std::string> messages;
    TurtleLabels labels;
    int eventRounds = 0;
    int canvasPages = 0;
    int repaints = 0;

private:
    // Moving runOver_ out leaves it empty, so the callback runs at most once for each DriveRun
    // even if EndRunNow follows.
    void Over() {
        stopped_ = false;
        RepaintNow();
        if (auto runOver = std::move(runOver_)) runOver();
    }

    std::function<void()> runOver_;
    bool stopped_ = false;
};

// Stands for the window: compiles decides what each compilation returns, and the vectors record
// each run start's trace flag and each error report's label.
class FakeWindow final : public RunWindow {
public:
    bool CompileChangedProgram() override {
        ++compilations;
        return compiles;
    }
    bool PCodeHex() const override { return hex; }
    void ShowRunStarted(bool traced) override { startsTraced.push_back(traced); }
    void ShowRunError(const ErrorReport& report) override { errors.push_back(report.label); }
    // Returns the flag and clears it, so an overflowing drawing is reported once.
    bool TakeShapesGivenUp() override { return std::exchange(shapesGivenUp, false); }

    bool compiles = true;
    bool hex = false;
    bool shapesGivenUp = false;
    int compilations = 0;
    std::vector<bool> startsTraced;
    std::vector<std::string> errors{};
};

// Gives the stepper the program text and slot 1; showing a line and repainting marks do nothing
// here.
class FakeProgram final : public SteppedProgram {
public:
    explicit FakeProgram(std::string_view text) : text_(text) {}
    std::string Text() const override { return text_; }
    int Slot() const override { return 1; }
    void ShowLine(int) override {}
    void RepaintMarks() override {}

private:
    std::string text_;
};

// Keeps only the last text shown, whether it came with variable rows or alone.
class FakeReport final : public StopReport {
public:
    void ShowRows(const std::vector<VariableRow>&, const std::string& text) override { status = text; }
    void ShowStatus(const std::string& text) override { status = text; }
    std::string StatusText() const override { return status; }

    std::string status;
};

// Run control with everything it is given, over one compiled program.
struct Rig {
    // Members are built in declaration order, so compilation exists before control and stepper
    // take *compilation, and loop and surface before the machine; the loop's pointers and the
    // stepper as watch are set before any act runs.
    explicit Rig(std::string_view text) : compilation(Compile(text)), program(text) {
        EXPECT_TRUE(compilation->compiledOK()) << compilation->errorText();
        loop.machine = &machine;
        loop.control = &control;
        control.WatchWith(stepper);
        machine.settings().blankCanvasOnRun = true;
    }

    Compilation compilation;
    FakeLoop loop;
    RecordingSurface surface;
    TurtleMachine machine{surface, loop};
    Settings settings;
    FakeWindow window;
    RunControl control{machine, loop, *compilation, settings, window};
    FakeProgram program;
    FakeReport report;
    Stepper stepper{*compilation, control, program, report};
    // Each WhenIdle command adds one here when it runs.
    int idleCommands = 0;
    bool idleWhileRunning = false;  // a waiting command found the run going on
};

enum class Act {
    PressRun,                 // the RUN button
    PressRunWhileCompiling,   // the RUN button, pressed again while "WAIT" shows
    RunProgram,               // "&Run program"
    HaltProgram,              // "&Halt program"
    Step,                     // "Step": a run that stops before its first line
    Slice,                    // the event loop runs one slice
    Drive,                    // the event loop runs slices until the run is over or stands still
    WhenIdle,                 // a command that replaces the program
};

void Do(Rig& rig, Act act) {
    switch (act) {
    case Act::PressRun: rig.control.RunBtnClick(); return;
    // The second click is made inside the ProcessEvents that the first click does before it
    // compiles, while the caption shows WAIT; that case expects WAIT, RUN, RUN and no run.
    case Act::PressRunWhileCompiling:
        rig.loop.onEvents = [&rig] { rig.control.RunBtnClick(); };
        rig.control.RunBtnClick();
        return;
    case Act::RunProgram: rig.control.RunProgram(); return;
    case Act::HaltProgram: rig.control.HaltProgram(); return;
    case Act::Step: rig.stepper.Step(StepMode::Into); return;
    case Act::Slice: rig.loop.Slices(1); return;
    // INT_MAX slices: runs until the run is over or stands still at a break.
    case Act::Drive: rig.loop.Slices(INT_MAX); return;
    case Act::WhenIdle:
        // The command notes whether a run was still going when it ran; every case expects none
        // was.
        rig.control.WhenIdle([&rig] {
            ++rig.idleCommands;
            rig.idleWhileRunning |= rig.control.Running();
        });
        return;
    }
}

// Defaults fit a run that started and finished: not running, ended as Finished, one compilation,
// no errors and no stopped line.
struct RunCase {
    const char* name;
    std::string_view program;
    std::vector<Act> acts;
    std::vector<std::string> captions;  // every caption set, in order
    bool running = false;               // after the acts
    RunEnd end = RunEnd::Finished;      // once over
    int compilations = 1;
    std::vector<std::string> errors{};
    int stoppedLine = 0;
};

const RunCase kRunCases[] = {
    {.name = "RUN shows WAIT while compiling, STOP while running, RUN at the end",
     .program = kLoop,
     .acts = {Act::PressRun, Act::Drive},
     .captions = {"WAIT", "STOP", "RUN"}},
    {.name = "RUN pressed during a run asks it to stop at its line end",
     .program = kEndless,
     .acts = {Act::PressRun, Act::Slice, Act::PressRun, Act::Slice},
     .captions = {"WAIT", "STOP", "RUN", "RUN"},
     .end = RunEnd::Stopped},
    {.name = "RUN pressed again before the line end does nothing more",
     .program = kEndless,
     .acts = {Act::PressRun, Act::PressRun, Act::PressRun},
     .captions = {"WAIT", "STOP", "RUN"},
     .running = true},
    {.name = "STOP pressed while compiling: the run does not start",
     .program = kEndless,
     .acts = {Act::PressRunWhileCompiling},
     .captions = {"WAIT", "RUN", "RUN"}},
    {.name = "Halt program during a run stops it at its line end",
     .program = kEndless,
     .acts = {Act::RunProgram, Act::Slice, Act::HaltProgram, Act::Slice},
     .captions = {"STOP", "RUN", "RUN"},
     .end = RunEnd::Stopped},
    {.name = "Run program during a run ends it and runs the program again",
     .program = kEndless,
     .acts = {Act::RunProgram, Act::Slice, Act::RunProgram},
     .captions = {"STOP", "RUN", "STOP"},
     .running = true,
     .compilations = 2},
    {.name = "A command that replaces the program ends the run first",
     .program = kEndless,
     .acts = {Act::RunProgram, Act::Slice, Act::WhenIdle},
     .captions = {"STOP", "RUN"},
     .end = RunEnd::Stopped},
    {.name = "A run-time error is reported on its program line",
     .program = kDivide,
     .acts = {Act::RunProgram, Act::Drive},
     .captions = {"STOP", "RUN"},
     .end = RunEnd::RunTimeError,
     .errors = {"RUN-TIME ERROR in line 6:  Division by zero"}},
    {.name = "A step starts a run that stands before its first line",
     .program = kLoop,
     .acts = {Act::Step, Act::Drive},
     .captions = {"STOP"},
     .running = true,
     .stoppedLine = 5},
    {.name = "RUN pressed while the run stands still ends it at once",
     .program = kLoop,
     .acts = {Act::Step, Act::Drive, Act::PressRun},
     .captions = {"STOP", "RUN", "RUN"},
     .end = RunEnd::Stopped},
    {.name = "A step while the run goes on unwatched does nothing",
     .program = kEndless,
     .acts = {Act::RunProgram, Act::Step, Act::Slice},
     .captions = {"STOP"},
     .running = true},
};

TEST(RunControl, CommandsDriveTheCaptionAndTheRun) {
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.program);
        for (Act act : c.acts) Do(rig, act);
        EXPECT_EQ(rig.loop.captions, c.captions);
        EXPECT_EQ(rig.control.Running(), c.running);
        // The end is checked only for a run that started and is over; a run that never started
        // leaves startsTraced empty and lastResult means nothing for it.
        if (!c.running && !rig.window.startsTraced.empty()) {
            EXPECT_EQ(rig.machine.lastResult().end, c.end);
        }
        EXPECT_EQ(rig.window.compilations, c.compilations);
        EXPECT_EQ(rig.window.errors, c.errors);
        EXPECT_EQ(rig.stepper.StoppedLine(), c.stoppedLine);
        // Each WhenIdle act must have run its command exactly once by the end of the acts.
        EXPECT_EQ(rig.idleCommands, std::ranges::count(c.acts, Act::WhenIdle));
        EXPECT_FALSE(rig.idleWhileRunning);
        EXPECT_TRUE(rig.loop.messages.empty());
    }
}

// Neither the button nor the menu runs a program that fails to compile, and the caption goes from
// WAIT back to RUN.
TEST(RunControl, AProgramThatDoesNotCompileIsNotRun) {
    Rig rig(kLoop);
    rig.window.compiles = false;
    rig.control.RunBtnClick();
    EXPECT_EQ(rig.loop.captions, (std::vector<std::string>{"WAIT", "RUN"}));
    rig.control.RunProgram();
    EXPECT_FALSE(rig.control.Running());
    EXPECT_TRUE(rig.window.startsTraced.empty());
    // One round of events for each of the two attempts, each taken before its compilation.
    EXPECT_EQ(rig.loop.eventRounds, 2) << "the window's events are taken before each compilation";
}

// The hex choice reaches the machine's settings, and each start passes on the traceOnRun value it
// found: true for the first run, false for the second.
TEST(RunControl, ARunStartsWithTheTraceChosenAndTheGridsNumbers) {
    Rig rig(kLoop);
    rig.window.hex = true;
    rig.settings.traceOnRun = true;
    rig.control.RunProgram();
    rig.loop.Slices(INT_MAX);
    EXPECT_TRUE(rig.machine.settings().pcodeHex);
    EXPECT_EQ(rig.window.startsTraced, std::vector<bool>{true});
    EXPECT_GT(rig.machine.trace().RowCount(), 0);
    rig.settings.traceOnRun = false;
    rig.control.RunProgram();
    EXPECT_EQ(rig.window.startsTraced, (std::vector<bool>{true, false}));
}

TEST(RunControl, AnOverflowingDrawingIsReportedOnceTheRunIsOver) {
    Rig rig(kLoop);
    rig.control.RunProgram();
    // The flag is raised only after the run has started, so the message can come only from the
    // check made at the end of the run.
    rig.window.shapesGivenUp = true;
    EXPECT_TRUE(rig.loop.messages.empty()) << "nothing is said while the run goes on";
    rig.loop.Slices(INT_MAX);
    ASSERT_EQ(rig.loop.messages.size(), 1u);
    EXPECT_TRUE(rig.loop.messages[0].starts_with("The canvas is kept as a bitmap only: ")) << rig.loop.messages[0];
    EXPECT_TRUE(rig.loop.messages[0].ends_with(", so it cannot be saved as SVG.")) << rig.loop.messages[0];
}

// Each reset brings the labels back to the position recorded after the first reset, repaints once
// and shows the canvas page once; only a blanking reset draws one white rectangle.
TEST(RunControl, TheCanvasResetSendsTheTurtleHomeAndBlanksOnlyWhenAsked) {
    const struct {
        bool blank;
        std::size_t whitened;  // white rectangles drawn
    } resets[] = {{false, 0}, {true, 1}};
    for (const auto& reset : resets) {
        Rig rig(kLoop);
        rig.control.ResetCanvas(true);
        const TurtleLabels home = rig.loop.labels;
        rig.control.RunProgram();
        rig.loop.Slices(INT_MAX);
        ASSERT_NE(rig.loop.labels.y, home.y) << "the run moved the turtle";
        // Clearing the surface leaves only the drawing made by the reset under test to be counted.
        rig.surface.Clear();
        const int repaints = rig.loop.repaints;
        const int pages = rig.loop.canvasPages;
        rig.control.ResetCanvas(reset.blank);
        EXPECT_EQ(rig.loop.labels.x, home.x);
        EXPECT_EQ(rig.loop.labels.y, home.y);
        EXPECT_EQ(rig.loop.labels.direction, home.direction);
        EXPECT_EQ(rig.loop.repaints, repaints + 1);
        EXPECT_EQ(rig.loop.canvasPages, pages + 1);
        EXPECT_EQ(rig.surface.CallsOf(SurfaceCall::Kind::Rectangle).size(), reset.whitened) << reset.blank;
    }
}

TEST(RunControl, TheStepperSeesTheStopsAndTheEndOfItsRun) {
    Rig rig(kLoop);
    const auto step = [&rig](StepMode mode) {
        rig.stepper.Step(mode);
        rig.loop.Slices(INT_MAX);
    };
    step(StepMode::Into);
    EXPECT_TRUE(rig.control.Stopped());
    EXPECT_EQ(rig.stepper.StoppedLine(), 5);
    EXPECT_EQ(rig.report.status, "Stopped before line 5");
    step(StepMode::Into);
    EXPECT_EQ(rig.stepper.StoppedLine(), 7);
    step(StepMode::Continue);
    EXPECT_FALSE(rig.control.Running());
    EXPECT_EQ(rig.stepper.StoppedLine(), 0);
    EXPECT_EQ(rig.report.status, "The run has ended.");
    rig.control.RunProgram();
    rig.loop.Slices(INT_MAX);
    EXPECT_EQ(rig.machine.watch(), nullptr) << "a run without a step or a breakpoint goes unwatched";
    EXPECT_EQ(rig.loop.captions.back(), "RUN");
}

}  // namespace
}  // namespace velkor::ui

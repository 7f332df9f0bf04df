#pragma once
// Run control: the RUN button and its captions, "&Run program" and "&Halt
// program", the commands that wait until no run is in progress, the canvas
// reset, and what the window does as a run starts and ends (the trace grid,
// a run-time error's report, the limits the run met). Plain C++: it knows
// the window through the two interfaces below, which tests implement; the
// stepper watches its runs through SteppedRun.
#include <functional>
#include <string_view>

#include "machine/run_host.h"
#include "ui/stepper.h"

namespace velkor {
class Compiler;
class TurtleMachine;
struct ErrorReport;
struct Settings;
}

namespace velkor::ui {

// The machine's host in the window, which also drives the window's runs
// slice by slice from its event loop (WindowRunHost). Its ProcessEvents
// lets the window handle the events waiting now (a press of STOP, a
// repaint) before a command goes on.
class RunLoop : public RunHost {
public:
    // Drives the run just begun on the machine: its first slice now, the
    // others from the event loop; `runOver` is called once it is over.
    virtual void DriveRun(std::function<void()> runOver) = 0;
    // Ends the run in progress at once (inside a pause too).
    virtual void EndRunNow() = 0;
    // The stop request: the caption "RUN", which a running program sees at
    // its next line end. A run standing where its watch stopped it has no
    // next slice to see it, so it ends now.
    virtual void RequestStop() = 0;
    // The run stands still where its watch stopped it, until ResumeRun.
    virtual bool Stopped() const = 0;
    virtual void ResumeRun() = 0;
    // Shows everything the run changed, now.
    virtual void RepaintNow() = 0;
};

// The parts of the window a run shows itself in.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    // Compiles the program if it changed since it was last compiled (its
    // errors shown); true when the PCode is the program's.
    virtual bool CompileChangedProgram() = 0;
    // The PCode grid shows its numbers in hexadecimal: the trace follows it.
    virtual bool PCodeHex() const = 0;
    // A run started on the program tab shown: the canvas is that tab's now;
    // `traced`: the trace grid shows the run's trace.
    virtual void ShowRunStarted(bool traced) = 0;
    virtual void ShowRunError(const ErrorReport& report) = 0;
    // Whether the drawing's shapes were given up (for want of room) since
    // this was last asked.
    virtual bool TakeShapesGivenUp() = 0;
};

class RunControl final : public SteppedRun {
public:
    RunControl(TurtleMachine& machine, RunLoop& loop, const Compiler& compiler, const Settings& settings,
               RunWindow& window);

    // The stepper chooses the watch of every run from now on and is told
    // of its stops and its end.
    void WatchWith(Stepper& stepper) { stepper_ = &stepper; }

    // The RUN button: "RUN" compiles a changed program ("WAIT" meanwhile)
    // and runs it; any other caption asks the run to stop.
    void RunBtnClick();
    // "&Run program": a run in progress ends first. A run started by a step
    // stops before its first line.
    void RunProgram(bool stepAtStart = false);
    // "&Halt program".
    void HaltProgram();
    // Sets the machine's halt request flag.
    void RequestHalt();
    // Carries out a command that replaces the program, the PCode or the
    // machine's state. A run in progress ends first (it stands between two
    // of its slices), so a run never goes on over a store or a state
    // replaced under it.
    void WhenIdle(const std::function<void()>& command);
    // The canvas reset outside a run, with the run settings' canvas size.
    void ResetCanvas(bool blank);

    // What the machine and the loop report, passed on by the window's host.
    void RunStarted();
    void ReportRunError(int pcodeLine, int word, std::string_view message);
    void RunStopped();  // the run's watch stopped it before a line

    // SteppedRun: the run the stepper watches.
    TurtleMachine& Machine() override { return machine_; }
    bool Running() const override;
    bool Stopped() const override { return loop_.Stopped(); }
    void Start(bool stepAtStart) override { RunProgram(stepAtStart); }
    void Resume() override { loop_.ResumeRun(); }
    void EndNow() override { loop_.EndRunNow(); }
    void RepaintNow() override { loop_.RepaintNow(); }

private:
    void StartRun(bool stepAtStart);
    void RunOver();
    // After a run: what it drew or traced past the room kept for it.
    void ReportRunLimits();

    TurtleMachine& machine_;
    RunLoop& loop_;
    const Compiler& compiler_;
    const Settings& settings_;
    RunWindow& window_;
    Stepper* stepper_ = nullptr;
};

}  // namespace velkor::ui

#pragma once
// Watching a run: Step, Step over, Step out, Continue, Step back and the
// breakpoints of each program tab. A stopped run stands between two slices;
// its line is made current in the editor and the variables view shows its
// state. A run never goes on over a program that no longer matches the
// editor. The stepper knows the window only through the three interfaces
// below, which tests implement.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velkor {
class Compiler;
class RunWatch;
class TurtleMachine;
enum class StepMode;
struct VariableRow;
}

namespace velkor::ui {

// The run the stepper watches: the machine and the window's run control.
class SteppedRun {
public:
    virtual ~SteppedRun() = default;
    virtual TurtleMachine& Machine() = 0;
    virtual bool Running() const = 0;
    // The run stands still where its watch stopped it.
    virtual bool Stopped() const = 0;
    // Runs the program (compiling it first when changed); a run started by
    // a step stops before its first line.
    virtual void Start(bool stepAtStart) = 0;
    virtual void Resume() = 0;
    virtual void EndNow() = 0;
    // Shows the canvas and the turtle as the machine holds them, now.
    virtual void RepaintNow() = 0;
};

// The program the stepper follows: the editor's text, tab and line marks.
class SteppedProgram {
public:
    virtual ~SteppedProgram() = default;
    virtual std::string Text() const = 0;
    virtual int Slot() const = 0;  // the program tab shown
    // Makes the line current and scrolls it into view.
    virtual void ShowLine(int line) = 0;
    // The breakpoint and stopped-line marks changed.
    virtual void RepaintMarks() = 0;
};

// Where a stop is shown: the variables view and its status line.
class StopReport {
public:
    virtual ~StopReport() = default;
    virtual void ShowRows(const std::vector<VariableRow>& rows, const std::string& status) = 0;
    virtual void ShowStatus(const std::string& status) = 0;
    virtual std::string StatusText() const = 0;
};

class Stepper {
public:
    Stepper(const Compiler& compiler, SteppedRun& run, SteppedProgram& program, StopReport& report);
    ~Stepper();

    // Step, Step over, Step out, Continue: start a watched run (stopping at
    // its first line, or at a breakpoint for Continue) or go on with the
    // stopped run. Step back shows the stop before the current one.
    void Step(StepMode mode);
    void StepBack();

    // Breakpoints of the current program tab (program lines).
    const std::set<int>& Breakpoints() { return breakpoints_[program_.Slot()]; }
    void ToggleBreakpoint(int line);
    // Lines from `first` on moved by `delta` (inserted or deleted above).
    void MoveBreakpoints(int first, int delta);

    // Chooses the watch of a run about to start: stepping from its first
    // line, or stopping at the breakpoints of the program's tab, or none.
    void PrepareWatch(bool stepAtStart);
    // The run's watch stopped it: the line and the variables show the stop.
    void ShowStop();
    void RunEnded();
    // Ends a stopped run whose program the editor no longer shows.
    bool EndRunIfEdited();
    // Ends a stopped run for a command about to change its program.
    void EndRunAsEdited();

    int StoppedLine() const { return stoppedLine_; }

private:
    void SetBreakpoints(std::set<int> lines);
    void WatchBreakpoints();
    bool StandsStill() const { return run_.Running() && run_.Stopped(); }

    const Compiler& compiler_;
    SteppedRun& run_;
    SteppedProgram& program_;
    StopReport& report_;
    std::unique_ptr<RunWatch> watch_;
    std::map<int, std::set<int>> breakpoints_;  // by program slot
    int stoppedLine_ = 0;
    std::string runText_;  // the program text of the watched run
};

}  // namespace velkor::ui

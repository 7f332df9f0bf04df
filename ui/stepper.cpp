/*
 * Stepper drives stepping runs and keeps breakpoints per program tab. RunControl calls
 * PrepareWatch as a run starts, ShowStop at each stop and RunEnded at the end. The step commands
 * arm the RunWatch and resume, or start a run when none is going. A stopped run whose program text
 * no longer matches the text at its start is ended, not resumed.
 */
#include "ui/stepper.h"

#include <algorithm>
#include <cstdint>

#include "diagnostics/run_view.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"

namespace velkor::ui {

Stepper::Stepper(const Compiler& compiler, SteppedRun& run, SteppedProgram& program, StopReport& report)
    : compiler_(compiler), run_(run), program_(program), report_(report), watch_(std::make_unique<RunWatch>()) {}

Stepper::~Stepper() = default;

void Stepper::SetBreakpoints(std::set<int> lines) {
    // Stored under the tab shown now, and handed to the watch if a watched run is going.
    breakpoints_[program_.Slot()] = std::move(lines);
    WatchBreakpoints();
}

// Breakpoints follow their lines as lines are inserted or deleted above them.
void Stepper::MoveBreakpoints(int first, int delta) {
    std::set<int> moved;
    for (int line : Breakpoints()) {
        if (line < first + std::min(delta, 0)) moved.insert(line);
        else if (line >= first) moved.insert(line + delta);
    }
    SetBreakpoints(std::move(moved));
}

void Stepper::ToggleBreakpoint(int line) {
    std::set<int> marks = Breakpoints();
    // erase returns 0 when the line had no mark, and then the mark is added.
    if (!marks.erase(line)) marks.insert(line);
    SetBreakpoints(std::move(marks));
    program_.RepaintMarks();
}

// The watch of a run in progress stops at the marks as they are now, so a
// mark set or removed while the run stands still counts when it goes on.
void Stepper::WatchBreakpoints() {
    // Only a run watched by this stepper is updated. Otherwise the marks are read at the next
    // PrepareWatch.
    if (run_.Machine().watch() != watch_.get()) return;
    watch_->ClearBreakpoints();
    for (int line : Breakpoints()) watch_->SetBreakpoint(line);
}

void Stepper::Step(StepMode mode) {
    if (!run_.Running()) {
        // Continue starts without stopping at the first line. Every other mode stops there.
        run_.Start(mode != StepMode::Continue);
        return;
    }
    // A run going between stops ignores the step, and an edited program ends the run instead.
    if (!run_.Stopped() || EndRunIfEdited()) return;
    watch_->Arm(mode);
    run_.Resume();
}

void Stepper::StepBack() {
    if (!StandsStill() || EndRunIfEdited()) return;
    std::int64_t cycles = 0;
    // If the watch has no earlier stop, or replay fails, the current stop stays shown.
    if (!watch_->BackToPreviousStop(cycles) || !run_.Machine().ReplayTo(cycles)) return;
    run_.RepaintNow();
    ShowStop();
}

void Stepper::PrepareWatch(bool stepAtStart) {
    TurtleMachine& machine = run_.Machine();
    // With no first-line stop and no breakpoints, the run goes unwatched.
    if (!stepAtStart && Breakpoints().empty()) {
        machine.SetWatch(nullptr);
        return;
    }
    watch_->SetStopPlaces(StopLines(compiler_));
    machine.SetWatch(watch_.get());
    watch_->StartRun(stepAtStart);
    WatchBreakpoints();
    // Kept so EndRunIfEdited can tell whether the editor changed since the run began.
    runText_ = program_.Text();
}

void Stepper::ShowStop() {
    const int line = watch_->stoppedLine();
    stoppedLine_ = line;
    program_.ShowLine(line);
    program_.RepaintMarks();
    report_.ShowRows(VariablesView(compiler_, run_.Machine()), "Stopped before line " + std::to_string(line));
}

void Stepper::RunEnded() {
    // Zero means this run never stopped, so no marks need clearing.
    if (stoppedLine_ == 0) return;
    stoppedLine_ = 0;
    program_.RepaintMarks();
    // Only a stop status is replaced, so a message such as the edited-program one stays.
    if (report_.StatusText().starts_with("Stopped")) report_.ShowStatus("The run has ended.");
}

bool Stepper::EndRunIfEdited() {
    if (!StandsStill() || program_.Text() == runText_) return false;
    EndRunAsEdited();
    return true;
}

void Stepper::EndRunAsEdited() {
    if (!StandsStill()) return;
    run_.EndNow();
    report_.ShowStatus("The program was edited, so its run has ended.");
}

}  // namespace velkor::ui

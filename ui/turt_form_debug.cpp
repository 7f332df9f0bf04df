// Watching a run from the Compile menu: Step, Step over, Step out,
// Continue, Step back and breakpoints (per program tab). A stopped run
// stands between two slices; its line is made current in the editor and
// the variables window shows its state. A run never goes on over a program
// that no longer matches the editor.
#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "compiler/compiler.h"
#include "diagnostics/run_view.h"
#include "editor/program_editor.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/variables_window.h"
#include "ui/window_run_host.h"

namespace velkor::ui {

void TTurtForm::ConnectDebugCommands() {
    watch_ = std::make_unique<RunWatch>();
    variables_ = new VariablesWindow(this);
    const std::pair<MenuId, StepMode> steps[] = {{MenuId::MenuCompStep, StepMode::Into},
                                                 {MenuId::MenuCompStepOver, StepMode::Over},
                                                 {MenuId::MenuCompStepOut, StepMode::Out},
                                                 {MenuId::MenuCompContinue, StepMode::Continue}};
    for (const auto& [name, mode] : steps)
        connect(menus_->Item(name), &QAction::triggered, this, [this, mode = mode] { StepCommand(mode); });
    connect(menus_->Item(MenuId::MenuCompStepBack), &QAction::triggered, this, [this] { StepBack(); });
    connect(menus_->Item(MenuId::MenuCompBreakpoint), &QAction::triggered, this,
            [this] { ToggleBreakpoint(editor_->Lines().CurrentLine()); });
    // Typing is seen as it is made; every other change of the program text
    // (the Edit menu, the autoformatter, New, Load ...) as the lines change.
    connect(editor_->Grid(), &TurtleGrid::Edited, this, [this] { EndRunIfEdited(); });
    programEditor_->lines().SetTextsChangedListener([this] { EndRunIfEdited(); });
    programEditor_->lines().SetLinesMovedListener([this](int first, int delta) { MoveBreakpoints(first, delta); });
    connect(editor_->Grid(), &TurtleGrid::NumberDoubleClicked, this, [this](int line) { ToggleBreakpoint(line); });
    editor_->Grid()->SetNumberMarks({[this](int line) { return Breakpoints().contains(line); },
                                     [this] { return stoppedLine_; }});
}

std::set<int>& TTurtForm::Breakpoints() { return breakpoints_[programEditor_->currentSlot()]; }

// Breakpoints follow their lines as lines are inserted or deleted above them.
void TTurtForm::MoveBreakpoints(int first, int delta) {
    std::set<int> moved;
    for (int line : Breakpoints()) {
        if (line < first + std::min(delta, 0)) moved.insert(line);
        else if (line >= first) moved.insert(line + delta);
    }
    Breakpoints() = std::move(moved);
    WatchBreakpoints();
}

void TTurtForm::ToggleBreakpoint(int line) {
    std::set<int>& marks = Breakpoints();
    if (!marks.erase(line)) marks.insert(line);
    WatchBreakpoints();
    editor_->Grid()->viewport()->update();
}

// The watch of a run in progress stops at the marks as they are now, so a
// mark set or removed while the run stands still counts when it goes on.
void TTurtForm::WatchBreakpoints() {
    if (Machine().watch() != watch_.get()) return;
    watch_->ClearBreakpoints();
    for (int line : Breakpoints()) watch_->SetBreakpoint(line);
}

void TTurtForm::StepCommand(StepMode mode) {
    if (!Running()) {
        stepAtStart_ = mode != StepMode::Continue;
        RunProgram();
        stepAtStart_ = false;
        return;
    }
    if (!RunHost().Stopped() || EndRunIfEdited()) return;
    watch_->Arm(mode);
    RunHost().ResumeRun();
}

void TTurtForm::StepBack() {
    if (!Running() || !RunHost().Stopped() || EndRunIfEdited()) return;
    std::int64_t cycles = 0;
    if (!watch_->BackToPreviousStop(cycles) || !Machine().ReplayTo(cycles)) return;
    RunHost().RepaintNow();
    ShowStop();
}

// Chooses the watch of a run about to start: stepping from its first line,
// or stopping at the breakpoints of the program's tab, or none at all.
void TTurtForm::PrepareWatch() {
    const std::set<int>& marks = Breakpoints();
    if (!stepAtStart_ && marks.empty()) {
        Machine().SetWatch(nullptr);
        return;
    }
    watch_->SetStopPlaces(StopLines(*compiler_));
    Machine().SetWatch(watch_.get());
    watch_->StartRun(stepAtStart_);
    WatchBreakpoints();
    runText_ = programEditor_->EditorLinesToText();
}

void TTurtForm::ShowStop() {
    const int line = watch_->stoppedLine();
    stoppedLine_ = line;
    editor_->Lines().SetCurrentLine(line);
    editor_->Grid()->ShowCurrentLine();
    editor_->Grid()->viewport()->update();
    variables_->ShowRows(VariablesView(*compiler_, Machine()),
                         "Stopped before line " + std::to_string(line));
}

void TTurtForm::RunEnded() {
    if (stoppedLine_ == 0) return;
    stoppedLine_ = 0;
    editor_->Grid()->viewport()->update();
    if (variables_->Status()->text().startsWith("Stopped")) variables_->ShowStatus("The run has ended.");
}

bool TTurtForm::EndRunIfEdited() {
    if (!Running() || !RunHost().Stopped() || programEditor_->EditorLinesToText() == runText_) return false;
    EndRunAsEdited();
    return true;
}

void TTurtForm::EndRunAsEdited() {
    if (!Running() || !RunHost().Stopped()) return;
    RunHost().EndRunNow();
    variables_->ShowStatus("The program was edited, so its run has ended.");
}

}  // namespace velkor::ui

// Watching a run from the Compile menu: the stepper over the run control,
// the window's editor and the variables window, and the commands, keys and
// editor changes that drive it.
#include <QAction>

#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "machine/run_watch.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"
#include "ui/run_control.h"
#include "ui/stepper.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/variables_window.h"

namespace velkor::ui {
namespace {

class EditorSteppedProgram final : public SteppedProgram {
public:
    EditorSteppedProgram(ProgramEditor& programs, EditorPageArea& editor) : programs_(programs), editor_(editor) {}
    std::string Text() const override { return programs_.EditorLinesToText(); }
    int Slot() const override { return programs_.currentSlot(); }
    void ShowLine(int line) override {
        editor_.Lines().SetCurrentLine(line);
        editor_.Grid()->ShowCurrentLine();
    }
    void RepaintMarks() override { editor_.Grid()->viewport()->update(); }

private:
    ProgramEditor& programs_;
    EditorPageArea& editor_;
};

}  // namespace

void TTurtForm::ConnectDebugCommands() {
    variables_ = new VariablesWindow(this);
    steppedProgram_ = std::make_unique<EditorSteppedProgram>(*programEditor_, *editor_);
    stepper_ = std::make_unique<Stepper>(*compiler_, *runControl_, *steppedProgram_, *variables_);
    runControl_->WatchWith(*stepper_);
    Stepper& stepper = *stepper_;
    const std::pair<MenuId, StepMode> steps[] = {{MenuId::MenuCompStep, StepMode::Into},
                                                 {MenuId::MenuCompStepOver, StepMode::Over},
                                                 {MenuId::MenuCompStepOut, StepMode::Out},
                                                 {MenuId::MenuCompContinue, StepMode::Continue}};
    for (const auto& [name, mode] : steps)
        connect(menus_->Item(name), &QAction::triggered, this, [&stepper, mode = mode] { stepper.Step(mode); });
    connect(menus_->Item(MenuId::MenuCompStepBack), &QAction::triggered, this, [&stepper] { stepper.StepBack(); });
    connect(menus_->Item(MenuId::MenuCompBreakpoint), &QAction::triggered, this,
            [this] { stepper_->ToggleBreakpoint(editor_->Lines().CurrentLine()); });
    // Typing is seen as it is made; every other change of the program text
    // (the Edit menu, the autoformatter, New, Load ...) as the lines change.
    connect(editor_->Grid(), &TurtleGrid::Edited, this, [&stepper] { stepper.EndRunIfEdited(); });
    programEditor_->lines().SetTextsChangedListener([&stepper] { stepper.EndRunIfEdited(); });
    programEditor_->lines().SetLinesMovedListener(
        [&stepper](int first, int delta) { stepper.MoveBreakpoints(first, delta); });
    connect(editor_->Grid(), &TurtleGrid::NumberDoubleClicked, this,
            [&stepper](int line) { stepper.ToggleBreakpoint(line); });
    editor_->Grid()->SetNumberMarks({[&stepper](int line) { return stepper.Breakpoints().contains(line); },
                                     [&stepper] { return stepper.StoppedLine(); }});
}

}  // namespace velkor::ui

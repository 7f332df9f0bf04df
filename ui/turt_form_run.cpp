// The window's side of run control: the machine and its host, the run
// control over them and the window's parts a run shows itself in, and the
// RUN button's and the Compile menu's run commands.
#include <QAction>
#include <QPushButton>
#include <string>

#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "files/settings.h"
#include "machine/turtle_machine.h"
#include "raster/raster_surface.h"
#include "raster/vector_picture.h"
#include "ui/analysis_pages.h"
#include "ui/canvas_view.h"
#include "ui/compile_bridge.h"
#include "ui/run_control.h"
#include "ui/run_engine.h"
#include "ui/table_model.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/window_run_host.h"

namespace velkor::ui {
namespace {

// Adapts the window's parts to the RunWindow interface that RunControl calls during a run. It
// holds only references, so the form, program editor, analysis pages, error dialog and engine must
// all outlive it.
class FormRunWindow final : public RunWindow {
public:
    FormRunWindow(TTurtForm& form, ProgramEditor& programs, AnalysisPages& analysis, TErrorDlg& errorDlg,
                  RunEngine& engine)
        : form_(form), programs_(programs), analysis_(analysis), errorDlg_(errorDlg), engine_(engine) {}

    bool CompileChangedProgram() override { return form_.CompileChangedProgram(); }
    bool PCodeHex() const override { return analysis_.Display().hex; }
    void ShowRunStarted(bool traced) override {
        // Records the program slot whose run drew the canvas. ImageToFile proposes that slot's
        // image folder and file name whenever canvasSlot is not 0.
        programs_.canvasSlot = programs_.currentSlot();
        // Only a traced run fills the Run grid, so only then is its model refreshed at the start.
        if (traced) analysis_.Model(Grid::Run)->Refresh();
    }
    void ShowRunError(const ErrorReport& report) override {
        ShowErrorReport(errorDlg_, form_.TheCompiler(), report);
    }
    bool TakeShapesGivenUp() override { return engine_.TakeShapesGivenUp(); }

private:
    TTurtForm& form_;
    ProgramEditor& programs_;
    AnalysisPages& analysis_;
    TErrorDlg& errorDlg_;
    RunEngine& engine_;
};

}  // namespace

// These all delegate to engine_, so they are valid only once BuildMachine has created it.
TurtleMachine& TTurtForm::Machine() { return engine_->Machine(); }
RasterSurface& TTurtForm::Surface() { return engine_->Surface(); }
WindowRunHost& TTurtForm::RunHost() { return engine_->Host(); }
const VectorPicture& TTurtForm::Picture() const { return engine_->Picture(); }

// The hooks capture this and call runControl_, which is created after the engine. That works
// because they run only when the host calls them. The order engine_, runWindow_, runControl_ is
// required because each constructor takes references to the ones before it.
void TTurtForm::BuildMachine() {
    WindowRunHost::Hooks hooks;
    hooks.reportError = [this](int line, int word, std::string_view message) {
        runControl_->ReportRunError(line, word, message);
    };
    hooks.repaint = [this] { RepaintRun(); };
    hooks.showCanvasPage = [this] { analysis_->ShowPage(Page::Canvas); };
    hooks.stopped = [this] { runControl_->RunStopped(); };
    hooks.runStarted = [this] { runControl_->RunStarted(); };
    engine_ = std::make_unique<RunEngine>(*runBtn_, *statusStrip_, std::move(hooks));
    runWindow_ = std::make_unique<FormRunWindow>(*this, *programEditor_, *analysis_, *errorDlg_, *engine_);
    runControl_ = std::make_unique<RunControl>(Machine(), RunHost(), *compiler_, *settings_, *runWindow_);
    // The canvas view keeps a pointer to the surface's image, which the engine owns.
    analysis_->Canvas()->SetImage(&Surface().image());
    // The machine's run settings start as the settings' defaults do; the
    // settings come into force once they are loaded (ApplySettings).
    runControl_->ResetCanvas(true);
}

void TTurtForm::ConnectRunCommands() {
    RunControl& runs = *runControl_;
    // Each lambda captures the RunControl object itself, not runControl_. Replacing runControl_
    // later would therefore leave these connections dangling.
    connect(runBtn_, &QPushButton::clicked, this, [&runs] { runs.RunBtnClick(); });
    connect(menus_->Item(MenuId::MenuCompRun), &QAction::triggered, this, [&runs] { runs.RunProgram(); });
    connect(menus_->Item(MenuId::MenuCompHalt), &QAction::triggered, this, [&runs] { runs.HaltProgram(); });
}

// update() only schedules a repaint of the canvas. The Run grid's rows are synced only while a
// view shows that model.
void TTurtForm::RepaintRun() {
    analysis_->Canvas()->update();
    if (analysis_->Model(Grid::Run)->View() != nullptr) analysis_->Model(Grid::Run)->SyncRows();
}

}  // namespace velkor::ui

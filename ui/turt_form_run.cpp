// Run control: the RUN button, "&Run program", "&Halt program", the update
// interval, the canvas reset, and commands that end a run before they act.
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <string>

#include "compiler/compiler.h"
#include "diagnostics/error_report.h"
#include "editor/program_editor.h"
#include "files/settings.h"
#include "machine/turtle_machine.h"
#include "raster/raster_surface.h"
#include "raster/vector_picture.h"
#include "ui/analysis_pages.h"
#include "ui/canvas_view.h"
#include "ui/compile_bridge.h"
#include "ui/run_engine.h"
#include "ui/stepper.h"
#include "ui/table_model.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/window_run_host.h"

namespace velkor::ui {

TurtleMachine& TTurtForm::Machine() { return engine_->Machine(); }
RasterSurface& TTurtForm::Surface() { return engine_->Surface(); }
WindowRunHost& TTurtForm::RunHost() { return engine_->Host(); }
const VectorPicture& TTurtForm::Picture() const { return engine_->Picture(); }

void TTurtForm::BuildMachine() {
    WindowRunHost::Hooks hooks;
    hooks.reportError = [this](int line, int word, std::string_view message) {
        ShowErrorReport(*errorDlg_, *compiler_, BuildRunErrorReport(*compiler_, line, word, std::string(message)));
    };
    hooks.repaint = [this] { RepaintRun(); };
    hooks.showCanvasPage = [this] { analysis_->ShowPage(Page::Canvas); };
    hooks.stopped = [this] { stepper_->ShowStop(); };
    hooks.runStarted = [this] {
        programEditor_->canvasSlot = programEditor_->currentSlot();
        if (Machine().running() && settings_->traceOnRun) ShowTraceGrid(Machine().trace());
    };
    engine_ = std::make_unique<RunEngine>(*runBtn_, *statusStrip_, std::move(hooks));
    analysis_->Canvas()->SetImage(&Surface().image());
    // The machine's run settings start as the settings' defaults do; the
    // settings come into force once they are loaded (ApplySettings).
    ResetCanvas(true);
}

void TTurtForm::ConnectRunCommands() {
    connect(runBtn_, &QPushButton::clicked, this, [this] { RunBtnClick(); });
    connect(menus_->Item(MenuId::MenuCompRun), &QAction::triggered, this, [this] { RunProgram(); });
    connect(menus_->Item(MenuId::MenuCompHalt), &QAction::triggered, this, [this] { HaltProgram(); });
}

void TTurtForm::RequestHalt() { Machine().RequestHalt(); }

bool TTurtForm::Running() const { return engine_->Machine().running(); }

void TTurtForm::WhenIdle(std::function<void()> command) {
    RunHost().EndRunNow();
    command();
}

void TTurtForm::ResetCanvas(bool blank) {
    Machine().ResetCanvas(blank);
    RunHost().RepaintNow();
}

void TTurtForm::RepaintRun() {
    analysis_->Canvas()->update();
    if (analysis_->Model(Grid::Run)->View() != nullptr) analysis_->Model(Grid::Run)->SyncRows();
}

void TTurtForm::StartRun(bool stepAtStart) {
    // The trace's numbers follow the PCode grid's display as the run starts.
    Machine().settings().pcodeHex = analysis_->Display().hex;
    const Tmethitem& program = compiler_->methodTable(0);
    stepper_->PrepareWatch(stepAtStart);
    if (Machine().BeginRun(compiler_->pcode(), {program.entry, program.heap}, settings_->traceOnRun))
        RunHost().DriveRun([this] {
            stepper_->RunEnded();
            ReportRunLimits();
        });
}

void TTurtForm::ReportRunLimits() {
    std::string limits;
    if (Machine().trace().Full())
        limits += "The trace holds its first " + std::to_string(Machine().trace().RowCount()) +
                  " rows, the most it can; the run went on without tracing the rest.\n";
    if (engine_->TakeShapesGivenUp())
        limits += std::string("The canvas is kept as a bitmap only: ") + VectorPicture::kGivenUpReason +
                  ", so it cannot be saved as SVG.\n";
    if (!limits.empty()) RunHost().ShowMessage(limits.substr(0, limits.size() - 1));
}

void TTurtForm::RunBtnClick() {
    if (runBtn_->text() != "RUN") {
        RunHost().RequestStop();
        return;
    }
    if (Running()) return;  // stop requested already; the run ends at its line end
    runBtn_->setText("WAIT");
    QCoreApplication::processEvents();
    if (CompileChangedProgram() && runBtn_->text() == "WAIT")
        StartRun(false);
    else
        runBtn_->setText("RUN");
}

void TTurtForm::RunProgram(bool stepAtStart) {
    WhenIdle([this, stepAtStart] {
        QCoreApplication::processEvents();
        if (!Running() && CompileChangedProgram()) StartRun(stepAtStart);
    });
}

void TTurtForm::HaltProgram() {
    RunHost().RequestStop();
    QCoreApplication::processEvents();
}

}  // namespace velkor::ui

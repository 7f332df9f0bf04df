/*
 * Connects the window's run commands to the Turtle machine, the run loop and the stepper.
 * RunBtnClick and RunProgram compile a changed program through RunWindow and then call StartRun.
 * StartRun lets the stepper choose a watch, begins the machine and hands the run to the loop. When
 * the loop reports the end through RunOver, the stepper hears of it and any limits the run met are
 * shown.
 */
#include "ui/run_control.h"

#include <string>

#include "compiler/compiler.h"
#include "diagnostics/error_report.h"
#include "files/settings.h"
#include "machine/turtle_machine.h"
#include "raster/vector_picture.h"

namespace velkor::ui {

RunControl::RunControl(TurtleMachine& machine, RunLoop& loop, const Compiler& compiler, const Settings& settings,
                       RunWindow& window)
    : machine_(machine), loop_(loop), compiler_(compiler), settings_(settings), window_(window) {}

bool RunControl::Running() const { return machine_.running(); }

void RunControl::RequestHalt() { machine_.RequestHalt(); }

void RunControl::WhenIdle(const std::function<void()>& command) {
    // Ends the run before the command runs, so the command never acts while the run is between
    // slices.
    loop_.EndRunNow();
    command();
}

void RunControl::ResetCanvas(bool blank) {
    machine_.ResetCanvas(blank);
    loop_.RepaintNow();
}

void RunControl::RunBtnClick() {
    // Any caption other than "RUN" means a run or a compile is under way, so a press asks it to
    // stop.
    if (!loop_.RunCaptionIs(kCaptionRun)) {
        loop_.RequestStop();
        return;
    }
    if (Running()) return;  // stop requested already; the run ends at its line end
    loop_.SetRunCaption(kCaptionWait);
    // Lets the "WAIT" caption paint before compiling starts.
    loop_.ProcessEvents();
    // A press of STOP while the program compiled takes "WAIT" away.
    if (window_.CompileChangedProgram() && loop_.RunCaptionIs(kCaptionWait))
        StartRun(false);
    else
        loop_.SetRunCaption(kCaptionRun);
}

void RunControl::RunProgram(bool stepAtStart) {
    // Once any run has ended, pending events are handled. A new run starts only if none began
    // meanwhile and the compile succeeds.
    WhenIdle([this, stepAtStart] {
        loop_.ProcessEvents();
        if (!Running() && window_.CompileChangedProgram()) StartRun(stepAtStart);
    });
}

void RunControl::HaltProgram() {
    loop_.RequestStop();
    loop_.ProcessEvents();
}

void RunControl::StartRun(bool stepAtStart) {
    // The trace's numbers follow the PCode grid's display as the run starts.
    machine_.settings().pcodeHex = window_.PCodeHex();
    // Row 0 of the method table supplies the entry and heap values the run begins with.
    const Tmethitem& program = compiler_.methodTable(0);
    // The watch is chosen before BeginRun, so a step can stop before the first line.
    if (stepper_ != nullptr) stepper_->PrepareWatch(stepAtStart);
    // If BeginRun refuses, the loop is never given the run and RunOver is not called.
    if (machine_.BeginRun(compiler_.pcode(), {program.entry, program.heap}, settings_.traceOnRun))
        loop_.DriveRun([this] { RunOver(); });
}

void RunControl::RunStarted() { window_.ShowRunStarted(machine_.running() && settings_.traceOnRun); }

void RunControl::ReportRunError(int pcodeLine, int word, std::string_view message) {
    window_.ShowRunError(BuildRunErrorReport(compiler_, pcodeLine, word, std::string(message)));
}

void RunControl::RunStopped() {
    if (stepper_ != nullptr) stepper_->ShowStop();
}

void RunControl::RunOver() {
    if (stepper_ != nullptr) stepper_->RunEnded();
    ReportRunLimits();
}

void RunControl::ReportRunLimits() {
    std::string limits;
    if (machine_.trace().Full())
        limits += "The trace holds its first " + std::to_string(machine_.trace().RowCount()) +
                  " rows, the most it can; the run went on without tracing the rest.\n";
    if (window_.TakeShapesGivenUp())
        limits += std::string("The canvas is kept as a bitmap only: ") + VectorPicture::kGivenUpReason +
                  ", so it cannot be saved as SVG.\n";
    // Each limit ends in a newline, and substr drops the last one. Two limits therefore show as
    // one two-line message.
    if (!limits.empty()) loop_.ShowMessage(limits.substr(0, limits.size() - 1));
}

}  // namespace velkor::ui

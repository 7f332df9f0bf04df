/*
 * Grades one program. RunForGrading reads, compiles and runs it headless on a fresh bitmap canvas,
 * stopping at the first failure with the matching verdict, and returns the row together with the
 * canvas pixels. GradeSubmission runs a submission the same way. Only when that run finished does
 * it compare the pixels and turtle state with the model's run, turning Same into Differs with a
 * message and, if asked, writing a diff image. The wall-time limit is checked between run slices,
 * and SetEnd maps the machine's way of ending into a verdict.
 */
#include "cli/grade/grade_run.h"

#include <chrono>

#include "cli/cli_common.h"
#include "cli/grade/pixel_diff.h"
#include "cli/image_module.h"
#include "cli/program_input.h"
#include "cli/run_json.h"
#include "machine/headless_host.h"
#include "machine/turtle_machine.h"

namespace velkor {
namespace {

using Clock = std::chrono::steady_clock;

// The order matches kTurtleStateNames: x, y, direction, thickness, colour.
TurtleState TurtleOf(const MachineState& state) {
    return {state.Turtle(TurtleAddress::X), state.Turtle(TurtleAddress::Y), state.Turtle(TurtleAddress::Direction),
            state.Turtle(TurtleAddress::Thickness), state.Turtle(TurtleAddress::Colour)};
}

// Runs slice after slice (pauses do not wait) until the run is over or
// the wall time is up; true when the time ran out first.
bool RunWithinTime(TurtleMachine& machine, const Compiler& compiler, int timeLimitSeconds) {
    // The deadline is checked only between slices, so a run can overshoot it by up to one slice.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeLimitSeconds);
    // Entry 0 of the method table supplies the program's entry point and heap for starting the
    // run.
    const Tmethitem& program = compiler.methodTable(0);
    machine.BeginRun(compiler.pcode(), {program.entry, program.heap}, false);
    for (Slice slice = machine.RunSlice(); !slice.RunOver(); slice = machine.RunSlice()) {
        if (Clock::now() < deadline) continue;
        // Stops the machine before reporting that the time ran out.
        machine.EndRunNow();
        return true;
    }
    return false;
}

void SetEnd(GradeRow& row, const RunResult& result, const Compiler& compiler, bool outOfTime,
            const GradeSettings& settings) {
    // cycles is recorded for every ending, including a run that timed out.
    row.cycles = result.cycles;
    // A timeout takes precedence over the machine's own run end. It gets the cycle-limit verdict
    // but a wall-time message.
    if (outOfTime) {
        row.verdict = Verdict::CycleLimit;
        row.message = "stopped after " + std::to_string(settings.timeLimitSeconds) + " s (--time-limit)";
        return;
    }
    switch (result.end) {
    // Same here means only that the run finished. The actual comparison happens later, in
    // GradeSubmission.
    case RunEnd::Finished: row.verdict = Verdict::Same; return;
    case RunEnd::CycleLimit:
    case RunEnd::Stopped:
    case RunEnd::Halted:
        row.verdict = Verdict::CycleLimit;
        // For example, a run stopped after 50000000 instructions reads "stopped after 50000000
        // instructions (--max-cycles)".
        row.message = "stopped after " + std::to_string(result.cycles) + " instructions (--max-cycles)";
        return;
    case RunEnd::RunTimeError:
        // Only a run-time error carries a program line. It then falls through to share the verdict
        // and message with a stack overflow and a run that never started.
        row.line = BlamedLine(
            BuildRunErrorReport(compiler, result.errorLine, result.errorWord, std::string(result.Message())));
        [[fallthrough]];
    case RunEnd::StackOverflow:
    case RunEnd::NotStarted:
        row.verdict = Verdict::RunTimeError;
        row.message = std::string(result.Message());
        return;
    }
}

}  // namespace

GradedRun RunForGrading(const std::string& file, const GradeSettings& settings) {
    GradedRun run;
    GradeRow& row = run.row;
    row.file = file;
    ProgramReadResult read = ReadProgramInput(file);
    // Every early failure returns with pixels empty, which GradeSubmission takes to mean the
    // program did not run.
    if (!read.ok()) {
        row.verdict = Verdict::Unreadable;
        row.message = read.error;
        return run;
    }
    const Compilation compilation = Compile(std::move(read.lines), settings.options);
    if (!compilation.ok()) {
        const CliCompileError error = CompileErrorOf(compilation);
        row.verdict = Verdict::CompileError;
        // The blamed line goes in its own column, separate from the message.
        row.line = BlamedLine(error.report);
        row.message = MessageWithoutCode(error.message);
        return run;
    }
    std::string failure;
    const std::unique_ptr<CanvasImage> canvas = MakeCanvasBitmap(failure);
    // A canvas that cannot be made is reported as a run-time error of the submission.
    if (!canvas) {
        row.verdict = Verdict::RunTimeError;
        row.message = failure;
        return run;
    }
    HeadlessRunHost host;
    auto machine = std::make_unique<TurtleMachine>(canvas->surface(), host);
    machine->SetCycleLimit(settings.maxCycles);
    // Reset before the run so every program starts from the same picture, which the pixel
    // comparison depends on.
    machine->ResetCanvas(true);  // the canvas as the window shows it at start-up
    const bool outOfTime = RunWithinTime(*machine, compilation.compiler(), settings.timeLimitSeconds);
    // The result is read after the run is over, including a run ended by the deadline.
    SetEnd(row, machine->lastResult(), compilation.compiler(), outOfTime, settings);
    // The turtle state is recorded for every run that gets this far, so a finished model always
    // has one.
    row.turtle = TurtleOf(machine->state());
    run.pixels = canvas->Pixels();
    return run;
}

GradeRow GradeSubmission(const std::string& file, const GradedRun& model, const GradeSettings& settings,
                         const std::string& diffPath) {
    GradedRun run = RunForGrading(file, settings);
    GradeRow& row = run.row;
    // Unreadable, compile-error and no-canvas rows return here without a pixel count.
    if (run.pixels.empty()) return row;
    // Pixels are counted even for runs that did not finish, so the report shows them.
    row.pixels = DifferingPixels(model.pixels, run.pixels);
    // Only a finished run is compared further; any other verdict keeps its own message.
    if (row.verdict != Verdict::Same) return row;
    // Both turtle states exist at this point, because every run that produced pixels also set one.
    const std::string differences = Differences(*row.pixels, settings.tolerance, *model.row.turtle, *row.turtle);
    if (differences.empty()) return row;
    row.verdict = Verdict::Differs;
    row.message = differences;
    if (diffPath.empty()) return row;
    std::string failure;
    // If the image cannot be written, the Differs verdict stays and the reason is appended to the
    // message.
    if (WritePixelImage(DiffPicture(model.pixels, run.pixels), diffPath, failure)) row.diffImage = diffPath;
    else row.message += "; " + failure;
    return row;
}

}  // namespace velkor

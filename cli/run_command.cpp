// velkor-cli run FILE.tgj [options]: compiles a program, runs it on the
// Turtle machine without a window, and prints the turtle's final state.
// It can write the canvas as an image and print the run's trace, or stop
// at a program line and print the variables there.
#include <charconv>
#include <chrono>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "diagnostics/run_view.h"
#include "machine/headless_host.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"
#include "raster/image_file.h"
#include "raster/raster_surface.h"

namespace velkor {
namespace {

constexpr int kExitRunError = 2;
constexpr int kExitStopped = 3;
constexpr int kExitNeverReached = 4;

// --stop-at LINE[:HIT]: the HIT-th arrival at program line LINE.
struct StopAt {
    int line = 0;  // 0: run to the end
    int hit = 1;
};

struct RunCommand {
    std::string programFile;
    CompileOptions options;
    std::string imageFile;
    CanvasSize canvasSize = CanvasSize::Small;
    bool trace = false;
    bool traceHeight = false;
    bool realTime = false;
    std::int64_t maxCycles = TurtleMachine::kNoCycleLimit;
    StopAt stopAt;
};

bool ParseCount(const std::string& text, std::int64_t& count) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, count);
    return ec == std::errc{} && ptr == end && count > 0;
}

bool ParseStopAt(const std::string& text, StopAt& stopAt) {
    const std::size_t colon = text.find(':');
    std::int64_t line = 0;
    std::int64_t hit = 1;
    if (!ParseCount(text.substr(0, colon), line) || line > kMaxProgramLines) return false;
    if (colon != std::string::npos && (!ParseCount(text.substr(colon + 1), hit) || hit > std::numeric_limits<int>::max())) return false;
    stopAt = {static_cast<int>(line), static_cast<int>(hit)};
    return true;
}

// Takes one of the run command's own options at args[i].
bool TakeRunOption(const CliArgs& args, std::size_t& i, std::string& error, RunCommand& command) {
    const std::string& arg = args[i];
    std::string value;
    if (arg == "--trace") {
        command.trace = true;
    } else if (arg == "--trace-height") {
        command.traceHeight = true;
    } else if (arg == "--real-time") {
        command.realTime = true;
    } else if (TakeValueOption(args, i, "image", value, error)) {
        command.imageFile = value;
    } else if (TakeValueOption(args, i, "canvas", value, error)) {
        if (!error.empty()) return true;
        if (value == "large") command.canvasSize = CanvasSize::Large;
        else if (value == "small") command.canvasSize = CanvasSize::Small;
        else error = "unknown canvas \"" + value + "\" (small or large)";
    } else if (TakeValueOption(args, i, "stop-at", value, error)) {
        if (error.empty() && !ParseStopAt(value, command.stopAt))
            error = "--stop-at needs LINE or LINE:HIT (program line and arrival, counted from 1)";
    } else if (TakeValueOption(args, i, "max-cycles", value, error)) {
        if (error.empty() && !ParseCount(value, command.maxCycles)) error = "--max-cycles needs a positive number";
    } else {
        return false;
    }
    return true;
}

// Empty on success, else the usage error.
std::string ParseRunCommand(const CliArgs& args, RunCommand& command) {
    return ParseProgramCommand(args, command.programFile, command.options,
                               [&](const CliArgs& a, std::size_t& i, std::string& error) {
                                   return TakeRunOption(a, i, error, command);
                               });
}

// Run-time errors and overflow messages go straight to standard error,
// the error report built over the compilation that produced the PCode.
class CliRunHost final : public HeadlessRunHost {
public:
    explicit CliRunHost(const Compiler& compiler) : compiler_(compiler) {}

    void ReportRunError(int pcodeLine, std::string_view message) override {
        HeadlessRunHost::ReportRunError(pcodeLine, message);
        PrintErrorReport(BuildErrorReport(compiler_, pcodeLine, std::string(message), ErrorKind::RunTime),
                         std::cerr);
    }
    void ShowMessage(std::string_view text) override {
        HeadlessRunHost::ShowMessage(text);
        std::cerr << text << "\n";
    }

private:
    const Compiler& compiler_;
};

void PrintTrace(const TraceTable& trace, std::ostream& out) {
    out << trace.HeadingText() << "\n";
    for (std::int64_t row = 1; row <= trace.RowCount(); ++row) out << trace.RowText(row) << "\n";
}

void PrintTurtleState(const MachineState& state, std::ostream& out) {
    out << "turtx=" << state.Turtle(TurtleAddress::X) << " turty=" << state.Turtle(TurtleAddress::Y)
        << " turtd=" << state.Turtle(TurtleAddress::Direction)
        << " turtt=" << state.Turtle(TurtleAddress::Thickness)
        << " turtc=" << state.Turtle(TurtleAddress::Colour) << "\n";
}

// Nothing to show between slices: only a real-time pause waits. True if
// the run stopped at the watched line (it stands there, not yet over).
bool RunToTheEnd(TurtleMachine& machine, const PCodeStore& store, const ProgramEntry& entry,
                 const RunCommand& command) {
    machine.BeginRun(store, entry, command.trace);
    for (Slice slice = machine.RunSlice(); !slice.RunOver(); slice = machine.RunSlice()) {
        if (slice.end == SliceEnd::Break) return true;
        if (slice.end == SliceEnd::Pause && command.realTime)
            std::this_thread::sleep_for(std::chrono::milliseconds(slice.pauseMilliseconds));
    }
    return false;
}

void PrintVariables(const Compiler& compiler, const TurtleMachine& machine, std::ostream& out) {
    for (const VariableRow& row : VariablesView(compiler, machine.state(), machine.nextLine()))
        out << VariableRowText(row) << "\n";
}

int ExitStatusFor(RunEnd end) {
    switch (end) {
    case RunEnd::RunTimeError:
    case RunEnd::StackOverflow: return kExitRunError;
    case RunEnd::CycleLimit:
    case RunEnd::Stopped:
    case RunEnd::Halted: return kExitStopped;
    case RunEnd::Finished:
    case RunEnd::NotStarted: break;
    }
    return kExitOk;
}

}  // namespace

int RunRunCommand(const CliArgs& args) {
    RunCommand command;
    if (const std::string error = ParseRunCommand(args, command); !error.empty()) return UsageError(error);
    auto lines = ReadProgramForCli(command.programFile);
    if (!lines) return kExitNoInput;
    const Compilation compilation = Compile(std::move(*lines), command.options);
    if (!compilation.ok()) {
        PrintCompileError(compilation, std::cerr);
        return kExitCompileError;
    }
    const Compiler& compiler = compilation.compiler();

    // Only a run whose picture is saved needs to rasterise it.
    NullSurface nowhere;
    std::unique_ptr<RasterSurface> raster;
    if (!command.imageFile.empty()) raster = std::make_unique<RasterSurface>();
    CliRunHost host(compiler);
    auto machine = std::make_unique<TurtleMachine>(raster ? static_cast<DrawingSurface&>(*raster)
                                                          : static_cast<DrawingSurface&>(nowhere),
                                                   host);
    machine->settings().canvasSize = command.canvasSize;
    machine->settings().traceStackHeight = command.traceHeight;
    machine->SetCycleLimit(command.maxCycles);
    machine->ResetCanvas(true);  // the canvas as the window shows it at start-up

    RunWatch watch;
    if (command.stopAt.line != 0) {
        watch.SetProgramLines(StopLines(compiler));
        watch.SetBreakpoint(command.stopAt.line, command.stopAt.hit);
        watch.StartRun(false);
        machine->SetWatch(&watch);
    }
    const Tmethitem& program = compiler.methodTable(0);
    const bool stopped = RunToTheEnd(*machine, compiler.pcode(), {program.entry, program.heap}, command);
    const RunResult& result = machine->lastResult();
    if (stopped) {
        if (command.trace) PrintTrace(machine->trace(), std::cout);
        PrintTurtleState(machine->state(), std::cout);
        PrintVariables(compiler, *machine, std::cout);
    }

    if (!stopped && command.trace) PrintTrace(machine->trace(), std::cout);
    if (!stopped && (result.end == RunEnd::Finished || result.end == RunEnd::CycleLimit))
        PrintTurtleState(machine->state(), std::cout);
    if (!stopped && result.end == RunEnd::CycleLimit)
        std::cerr << "velkor-cli: run stopped after " << result.cycles << " instructions\n";
    if (command.stopAt.line != 0 && !stopped)
        std::cerr << "velkor-cli: line " << command.stopAt.line << " was not reached "
                  << (command.stopAt.hit == 1 ? std::string("at all") : std::to_string(command.stopAt.hit) + " times")
                  << "\n";
    std::cout.flush();

    if (raster) {
        std::string failure;
        raster->FinishPainting();
        if (!WriteImageFile(raster->image(), command.imageFile, ImageFileFormatForPath(command.imageFile),
                            failure)) {
            std::cerr << "velkor-cli: " << failure << "\n";
            return kExitCantCreate;
        }
    }
    if (stopped) return kExitOk;
    if (command.stopAt.line != 0) return kExitNeverReached;
    return ExitStatusFor(result.end);
}

}  // namespace velkor

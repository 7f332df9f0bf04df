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
#include "cli/image_module.h"
#include "cli/run_json.h"
#include "diagnostics/run_view.h"
#include "machine/headless_host.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"

namespace velkor {
namespace {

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
    bool json = false;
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
    } else if (arg == "--json") {
        command.json = true;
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
    std::string error = ParseProgramCommand("run", args, command.programFile, command.options,
                                            [&](const CliArgs& a, std::size_t& i, std::string& optionError) {
                                                return TakeRunOption(a, i, optionError, command);
                                            });
    // The trace and the JSON object would share standard output.
    if (error.empty() && command.json && command.trace) error = "--json and --trace cannot be given together";
    // The variables view is tab-separated rows, not part of the JSON object.
    if (error.empty() && command.json && command.stopAt.line != 0)
        error = "--json and --stop-at cannot be given together";
    return error;
}

// Run-time errors and overflow messages go straight to standard error,
// the error report built over the compilation that produced the PCode.
// Nothing shows the run while it goes on.
class CliRunHost final : public HeadlessRunHost {
public:
    explicit CliRunHost(const Compiler& compiler) : compiler_(compiler) { SetShowsRun(false); }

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

// The canvas of a run whose picture is saved, or why there is none.
struct SavedCanvas {
    std::unique_ptr<CanvasImage> image;
    std::string failure;
};

// Prints why the image could not be written.
bool WriteCanvasImage(SavedCanvas& canvas, const std::string& path) {
    std::string failure = canvas.failure;
    if (canvas.image) {
        if (canvas.image->WriteImage(path, failure)) return true;
    } else {
        failure = "Cannot write image file \"" + path + "\": " + failure;
    }
    std::cerr << "velkor-cli: " << failure << "\n";
    return false;
}

void PrintCompileErrorJson(const Compilation& compilation, std::ostream& out) {
    CliCompileError error = CompileErrorOf(compilation);
    out << RunJson({kCompileErrorStatus, kExitCompileError, nullptr, 0, std::move(error.report), error.message, ""})
        << std::endl;
}

void PrintRunJson(const RunResult& result, const TurtleMachine& machine, const Compiler& compiler,
                  const std::string& imageFile, int status) {
    RunJsonFacts facts{RunStatusName(result.end), status, &machine.state(), result.cycles, {},
                       std::string(result.Message()), imageFile};
    if (result.end == RunEnd::RunTimeError)
        facts.report = BuildErrorReport(compiler, result.errorLine, facts.errorMessage, ErrorKind::RunTime);
    std::cout << RunJson(facts) << std::endl;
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
        if (command.json) PrintCompileErrorJson(compilation, std::cout);
        return kExitCompileError;
    }
    const Compiler& compiler = compilation.compiler();

    // Only a run whose picture is saved needs to rasterise it. Without its
    // module the run still goes ahead and prints what it always prints.
    NullSurface nowhere;
    SavedCanvas saved;
    if (!command.imageFile.empty()) saved.image = MakeCanvasImage(saved.failure);
    CliRunHost host(compiler);
    auto machine = std::make_unique<TurtleMachine>(saved.image ? saved.image->surface()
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
    if (!stopped && !command.json && (result.end == RunEnd::Finished || result.end == RunEnd::CycleLimit))
        PrintTurtleState(machine->state(), std::cout);
    if (!stopped && result.end == RunEnd::CycleLimit)
        std::cerr << "velkor-cli: run stopped after " << result.cycles << " instructions\n";
    if (command.stopAt.line != 0 && !stopped)
        std::cerr << "velkor-cli: line " << command.stopAt.line << " was not reached "
                  << (command.stopAt.hit == 1 ? std::string("at all") : std::to_string(command.stopAt.hit) + " times")
                  << "\n";
    std::cout.flush();

    const bool imageWritten = command.imageFile.empty() || WriteCanvasImage(saved, command.imageFile);
    int status = kExitCantCreate;
    if (imageWritten) status = stopped ? kExitOk : command.stopAt.line != 0 ? kExitNeverReached : ExitStatusFor(result.end);
    if (command.json) PrintRunJson(result, *machine, compiler, imageWritten ? command.imageFile : "", status);
    return status;
}

}  // namespace velkor

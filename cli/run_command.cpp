// velkor-cli run FILE.tgj [options]: compiles a program, runs it on the
// Turtle machine without a window, and prints the turtle's final state.
// It can write the canvas as an image and print the run's trace, or stop
// at a program line and print the variables there.
#include <signal.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/image_module.h"
#include "cli/run_json.h"
#include "cli/standard_output.h"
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

bool ParseCount(const std::string& text, std::int64_t& count) { return ParseWholeNumber(text, 1, count); }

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
    return error;
}

// Run-time errors and overflow messages go straight to standard error,
// the error report built over the compilation that produced the PCode.
// Nothing shows the run while it goes on.
class CliRunHost final : public HeadlessRunHost {
public:
    explicit CliRunHost(const Compiler& compiler) : compiler_(compiler) {}

    void ReportRunError(int pcodeLine, int word, std::string_view message) override {
        HeadlessRunHost::ReportRunError(pcodeLine, word, message);
        PrintErrorReport(BuildRunErrorReport(compiler_, pcodeLine, word, std::string(message)), std::cerr);
    }
    void ShowMessage(std::string_view text) override {
        HeadlessRunHost::ShowMessage(text);
        std::cerr << text << "\n";
    }

private:
    const Compiler& compiler_;
};

// Prints the trace's rows as the run makes them: a row once the next one
// has begun (its state columns are written then), the last at the end, so
// that an endless run, or one stopped by a signal, keeps what it traced.
class TraceStream {
public:
    TraceStream(const TraceTable& trace, std::ostream& out) : trace_(trace), out_(out) {}

    void PrintHeading() { out_ << trace_.HeadingText() << "\n"; }
    void PrintCompleteRows() {
        PrintUpTo(trace_.RowCount() - 1);
        SayIfFull();
    }
    void Finish() {
        PrintUpTo(trace_.RowCount());
        out_.flush();
        SayIfFull();
    }

private:
    // Once, as soon as the trace holds no more rows: the run goes on.
    void SayIfFull() {
        if (saidFull_ || !trace_.Full()) return;
        saidFull_ = true;
        std::cerr << "velkor-cli: the trace stops at row " << trace_.RowCount()
                  << ", the most it holds; the run goes on without it\n";
    }

    void PrintUpTo(std::int64_t last) {
        for (; printed_ < last; ++printed_) out_ << trace_.RowText(printed_ + 1) << "\n";
    }

    const TraceTable& trace_;
    std::ostream& out_;
    std::int64_t printed_ = 0;
    bool saidFull_ = false;
};

void PrintTurtleState(const MachineState& state, std::ostream& out) {
    out << "turtx=" << state.Turtle(TurtleAddress::X) << " turty=" << state.Turtle(TurtleAddress::Y)
        << " turtd=" << state.Turtle(TurtleAddress::Direction)
        << " turtt=" << state.Turtle(TurtleAddress::Thickness)
        << " turtc=" << state.Turtle(TurtleAddress::Colour) << "\n";
}

// While a traced run goes on, SIGINT, SIGTERM and SIGHUP end it between two
// slices instead of at once, so that every row traced so far is written;
// the signal then takes its usual effect.
class TraceSignals {
public:
    explicit TraceSignals(bool tracing) : active_(tracing) {
        if (!active_) return;
        received_ = 0;
        struct sigaction note {};
        note.sa_handler = [](int signalNumber) { received_ = signalNumber; };
        sigemptyset(&note.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i], nullptr, &previous_[i]);
            if (previous_[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &note, nullptr);
        }
    }
    ~TraceSignals() { Restore(); }
    TraceSignals(const TraceSignals&) = delete;
    TraceSignals& operator=(const TraceSignals&) = delete;

    static bool Received() { return received_ != 0; }
    // Once the rows are out: the signal's own effect.
    void Resignal() {
        Restore();
        if (received_ != 0) ::raise(received_);
    }

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    static inline volatile sig_atomic_t received_ = 0;

    void Restore() {
        if (!active_) return;
        active_ = false;
        for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    }

    bool active_;
    struct sigaction previous_[std::size(kSignals)] {};
};

// Between slices only the trace's new rows go out and a real-time pause
// waits; a run whose output can no longer be written ends there. True if
// the run stopped at the watched line (it stands there, not yet over).
bool RunToTheEnd(TurtleMachine& machine, const PCodeStore& store, const ProgramEntry& entry,
                 const RunCommand& command, TraceStream& trace) {
    machine.BeginRun(store, entry, command.trace);
    if (command.trace) trace.PrintHeading();
    for (Slice slice = machine.RunSlice(); !slice.RunOver(); slice = machine.RunSlice()) {
        if (command.trace) trace.PrintCompleteRows();
        if (StandardOutputFailed() || TraceSignals::Received()) {
            machine.EndRunNow();
            return false;
        }
        if (slice.end == SliceEnd::Break) return true;
        if (slice.end == SliceEnd::Pause && command.realTime)
            std::this_thread::sleep_for(std::chrono::milliseconds(slice.pauseMilliseconds));
    }
    return false;
}

void PrintVariables(const Compiler& compiler, const TurtleMachine& machine, std::ostream& out) {
    for (const VariableRow& row : VariablesView(compiler, machine))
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

// Empty when written, else why not.
std::string WriteCanvasImage(SavedCanvas& canvas, const std::string& path) {
    std::string failure = canvas.failure;
    if (canvas.image) {
        if (canvas.image->WriteImage(path, failure)) return {};
        return failure;
    }
    return "Cannot write image file \"" + path + "\": " + failure;
}

std::string NotReachedText(const StopAt& stopAt) {
    return "line " + std::to_string(stopAt.line) + " was not reached " +
           (stopAt.hit == 1 ? std::string("at all") : std::to_string(stopAt.hit) + " times");
}

std::string CycleLimitText(std::int64_t cycles) {
    return "run stopped after " + std::to_string(cycles) + " instructions";
}

void PrintJson(const RunJsonFacts& facts) { std::cout << RunJson(facts) << std::endl; }

RunJsonFacts CompileErrorFacts(const Compilation& compilation) {
    CliCompileError error = CompileErrorOf(compilation);
    return {kCompileErrorStatus, kExitCompileError, nullptr, 0,
            RunJsonError{MessageWithoutCode(error.message), std::move(error.report)}, "", std::nullopt};
}

// How a run ended, as the command reports it.
struct RunOutcome {
    bool stoppedAtLine = false;
    std::string imageFailure;  // empty when no image was asked for or it was written
    int exitStatus = kExitOk;
};

RunOutcome OutcomeOf(const RunCommand& command, bool stoppedAtLine, const RunResult& result,
                     std::string imageFailure) {
    RunOutcome outcome{stoppedAtLine, std::move(imageFailure), kExitOk};
    // A run-time error or a cycle-limit stop is reported as in a plain run;
    // only a run that ended normally can have missed the line.
    if (!outcome.imageFailure.empty()) outcome.exitStatus = kExitCantCreate;
    else if (stoppedAtLine) outcome.exitStatus = kExitOk;
    else if (command.stopAt.line != 0 && result.end == RunEnd::Finished) outcome.exitStatus = kExitNeverReached;
    else outcome.exitStatus = ExitStatusFor(result.end);
    return outcome;
}

std::optional<RunJsonError> RunErrorJson(const RunCommand& command, const RunOutcome& outcome,
                                         const RunResult& result, const Compiler& compiler) {
    if (outcome.exitStatus == kExitOk) return std::nullopt;
    if (!outcome.imageFailure.empty()) return RunJsonError{outcome.imageFailure, std::nullopt};
    if (outcome.exitStatus == kExitNeverReached) return RunJsonError{NotReachedText(command.stopAt), std::nullopt};
    if (result.end == RunEnd::CycleLimit) return RunJsonError{CycleLimitText(result.cycles), std::nullopt};
    const std::string message(result.Message());
    if (result.end == RunEnd::RunTimeError)
        return RunJsonError{message, BuildRunErrorReport(compiler, result.errorLine, result.errorWord, message)};
    return RunJsonError{message, std::nullopt};
}

void PrintRunJson(const RunCommand& command, const RunOutcome& outcome, const TurtleMachine& machine,
                  const Compiler& compiler) {
    const RunResult& result = machine.lastResult();
    RunJsonFacts facts{outcome.stoppedAtLine ? kStoppedAtLineStatus : RunStatusName(result.end),
                       outcome.exitStatus,
                       &machine.state(),
                       result.cycles,
                       RunErrorJson(command, outcome, result, compiler),
                       outcome.imageFailure.empty() ? command.imageFile : "",
                       std::nullopt};
    if (outcome.stoppedAtLine) facts.variables = VariablesView(compiler, machine);
    PrintJson(facts);
}

// What a run prints as text after its trace: the turtle line, the variables
// at the line it stopped at, and why it stopped early.
void PrintRunText(const RunCommand& command, bool stoppedAtLine, const TurtleMachine& machine,
                  const Compiler& compiler) {
    const RunResult& result = machine.lastResult();
    if (command.json) return;
    if (stoppedAtLine || result.end == RunEnd::Finished || result.end == RunEnd::CycleLimit)
        PrintTurtleState(machine.state(), std::cout);
    if (stoppedAtLine) PrintVariables(compiler, machine, std::cout);
}

void PrintRunNotes(const RunCommand& command, bool stoppedAtLine, const RunResult& result) {
    if (stoppedAtLine) return;
    if (result.end == RunEnd::CycleLimit) std::cerr << "velkor-cli: " << CycleLimitText(result.cycles) << "\n";
    if (command.stopAt.line != 0 && result.end == RunEnd::Finished)
        std::cerr << "velkor-cli: " << NotReachedText(command.stopAt) << "\n";
}

}  // namespace

int RunRunCommand(const CliArgs& args) {
    RunCommand command;
    if (const std::string error = ParseRunCommand(args, command); !error.empty()) {
        if (HasSwitch(args, "--json"))
            PrintJson({kUsageErrorStatus, kExitUsage, nullptr, 0, RunJsonError{error, std::nullopt}, "",
                       std::nullopt});
        return UsageError(error);
    }
    ProgramReadResult read = ReadProgramInput(command.programFile);
    if (!read.ok()) {
        std::cerr << "velkor-cli: " << read.error << "\n";
        if (command.json)
            PrintJson({kUnreadableStatus, kExitNoInput, nullptr, 0,
                       RunJsonError{read.error, std::nullopt}, "", std::nullopt});
        return kExitNoInput;
    }
    const Compilation compilation = Compile(std::move(read.lines), command.options);
    if (!compilation.ok()) {
        PrintCompileError(compilation, std::cerr);
        if (command.json) PrintJson(CompileErrorFacts(compilation));
        return kExitCompileError;
    }
    const Compiler& compiler = compilation.compiler();

    // Only a run whose picture is saved needs to rasterise it. Without its
    // module the run still goes ahead and prints what it always prints.
    NullSurface nowhere;
    SavedCanvas saved;
    if (!command.imageFile.empty()) saved.image = MakeCanvasImage(saved.failure);
    if (saved.image) saved.image->PrepareFor(command.imageFile);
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
        watch.SetStopPlaces(StopLines(compiler));
        watch.SetBreakpoint(command.stopAt.line, command.stopAt.hit);
        watch.StartRun(false);
        machine->SetWatch(&watch);
    }
    const Tmethitem& program = compiler.methodTable(0);
    TraceStream trace(machine->trace(), std::cout);
    TraceSignals signals(command.trace);
    const bool stoppedAtLine =
        RunToTheEnd(*machine, compiler.pcode(), {program.entry, program.heap}, command, trace);
    if (command.trace) trace.Finish();
    signals.Resignal();
    PrintRunText(command, stoppedAtLine, *machine, compiler);
    PrintRunNotes(command, stoppedAtLine, machine->lastResult());
    std::cout.flush();

    std::string imageFailure;
    if (!command.imageFile.empty()) imageFailure = WriteCanvasImage(saved, command.imageFile);
    if (!imageFailure.empty()) std::cerr << "velkor-cli: " << imageFailure << "\n";
    const RunOutcome outcome = OutcomeOf(command, stoppedAtLine, machine->lastResult(), imageFailure);
    if (command.json) PrintRunJson(command, outcome, *machine, compiler);
    return outcome.exitStatus;
}

}  // namespace velkor

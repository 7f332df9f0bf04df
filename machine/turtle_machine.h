#pragma once
// The Turtle machine: its stores, the canvas logic, the trace and the
// execution engine. One object lives as long as the application (its random
// generator continues across runs). A run of the PCode of a successful
// compilation is resumable: BeginRun starts it and each RunSlice goes on
// until the caller has something to do (show the run and process events,
// wait for a pause) or the run is over, so a window drives it from its event
// loop; RunPCode drives a whole run through the host.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "machine/canvas.h"
#include "machine/decoded_program.h"
#include "machine/faults.h"
#include "machine/machine_state.h"
#include "machine/random_generator.h"
#include "machine/run_host.h"
#include "machine/run_watch.h"
#include "machine/stored_words.h"
#include "machine/trace_table.h"
#include "pcode/pcode_store.h"

namespace velkor {

// Settings a window keeps in its menus; read by the machine at the moments
// a run needs them (so a window may change them during a run's yields).
struct RunSettings {
    CanvasSize canvasSize = CanvasSize::Small;  // read at every canvas reset
    bool blankCanvasOnRun = true;               // read at the start of a run
    bool traceStackHeight = false;              // "Height" instead of "Stack3"
    bool pcodeHex = false;                      // trace numbers in hexadecimal
    Word updateInterval = 300000;               // cycles between forced yields
};

// Where a compiled program starts: the PROGRAM entry's entry line and heap
// (the highest address of the global variables, G).
struct ProgramEntry {
    Word entryLine = 1;
    Word globalHeap = kFirstGlobalAddress - 1;
};

enum class RunEnd {
    Finished,       // fell past the last line or executed HALT
    Stopped,        // stop request (the caption became "RUN")
    CycleLimit,     // the cycle limit was reached (treated as a stop request)
    Halted,         // the halt request flag was set from outside
    RunTimeError,   // reported through RunHost::ReportRunError
    StackOverflow,  // one of the four overflow messages
    NotStarted,     // a run was already in progress
};

// Why a slice of a run returned.
enum class SliceEnd {
    Yield,  // a yield is due: show the run, process events, then run the next slice
    Pause,  // a pause begins: wait pauseMilliseconds, then run the next slice
    Stop,   // the run is over: a stop request, the halt request flag or the cycle limit
    End,    // the run is over: it finished, or ended on a run-time error or an overflow
    Break,  // the run's watch stopped it before a program line
};

struct Slice {
    SliceEnd end = SliceEnd::End;
    int pauseMilliseconds = 0;  // for Pause

    bool RunOver() const { return end == SliceEnd::Stop || end == SliceEnd::End; }
};

struct RunResult {
    RunEnd end = RunEnd::Finished;
    Fault fault = Fault::None;              // for RunTimeError
    int errorLine = 0;                      // PCode line of the error
    int errorWord = 0;                      // where in it the failing instruction ended (0: the line itself)
    StackOverflow overflow{};               // for StackOverflow
    std::int64_t cycles = 0;                // instructions fetched

    // The run-time message or the overflow message ("" otherwise).
    std::string_view Message() const;
};

// Which engine runs untraced runs: the fast one over the decoded program,
// or the reference engine that also serves traced runs (both give the same
// results; tests compare them).
enum class EngineChoice { Decoded, Reference };

class TurtleMachine {
public:
    static constexpr std::int64_t kNoCycleLimit = std::numeric_limits<std::int64_t>::max();

    TurtleMachine(DrawingSurface& surface, RunHost& host);
    TurtleMachine(const TurtleMachine&) = delete;
    TurtleMachine& operator=(const TurtleMachine&) = delete;

    RunSettings& settings() { return settings_; }
    const RunSettings& settings() const { return settings_; }
    void SetSurface(DrawingSurface& surface) { canvas_.SetSurface(surface); }

    // Runs the store from the entry line until it ends, processing events
    // and pausing through the host; returns how it ended.
    RunResult RunPCode(const PCodeStore& store, const ProgramEntry& entry, bool tracing);

    // Starts a run (the start of a run: canvas reset, stores, "STOP");
    // false if one is in progress. The store must stay unchanged until the
    // run is over.
    bool BeginRun(const PCodeStore& store, const ProgramEntry& entry, bool tracing);
    // Goes on with the run; between two slices the machine stands between
    // two PCode lines, or inside the pause that ended the slice.
    Slice RunSlice();
    // Ends a run between two slices at once, as a stop request would at a
    // line end (a pause in progress is cut short, the rest of its line not run).
    void EndRunNow();
    // How the last run ended (complete once its last slice has returned).
    const RunResult& lastResult() const { return result_; }

    // Watches runs begun from now on at program-line granularity (nullptr:
    // none). The watch must outlive them.
    void SetWatch(RunWatch* watch) { watch_ = watch; }
    RunWatch* watch() const { return watch_; }
    // Step back: runs the watched run in progress again from its start
    // (same random state, pauses skipped, nothing shown) to the line end
    // after `cycles` instructions, where it then stands.
    bool ReplayTo(std::int64_t cycles);
    // Instructions run so far in the run in progress (or the last run).
    std::int64_t cycles() const { return cycles_; }
    // The PCode line a stopped run goes on with.
    std::int64_t nextLine() const { return currentLine_ + 1; }
    // The words a watched run has stored to, by call (nothing recorded for
    // an unwatched run).
    const StoredWords& storedWords() const { return stored_; }

    // The canvas reset outside a run (start-up with blank true; changing the
    // canvas size or loading options with blank false).
    void ResetCanvas(bool blank);

    // Sets the halt request flag: a run in progress ends at its next line end.
    void RequestHalt() { state_.haltRequest = true; }
    bool running() const { return running_; }
    // Stops runs after this many instructions, as a stop request would
    // (at the end of the line in which the count is reached).
    void SetCycleLimit(std::int64_t limit) { cycleLimit_ = limit; }
    void SelectEngine(EngineChoice engine) { engine_ = engine; }

    const MachineState& state() const { return state_; }
    MachineState& mutableState() { return state_; }
    const Canvas& canvas() const { return canvas_; }
    const TraceTable& trace() const { return trace_; }
    TurtleLabels Labels() const { return canvas_.Labels(); }
    RandomGenerator& random() { return random_; }

private:
    void StartRun(const ProgramEntry& entry, bool tracing);
    Slice FinishRun();
    template <bool kTracing>
    SliceEnd Execute(const PCodeStore& store, RunResult& result);
    // The fast engine, with the same contract over the decoded program.
    SliceEnd ExecuteDecoded(RunResult& result);
    // At a line end where the check fired: a yield due or a stop of the
    // watch end the slice; nothing means the run goes on.
    std::optional<SliceEnd> LineEndCheck(std::int64_t cycles, std::int64_t line, bool tracing);
    // The update flag or the trace call for a yield at every line end:
    // only when something shows the run.
    bool EveryLineShown(bool tracing) const { return showsRun_ && (state_.update || tracing); }
    std::optional<SliceEnd> WatchStopsAt(std::int64_t cycles, std::int64_t line);
    bool Ending(std::int64_t line) const;
    bool WatchStops();
    void KeepStart(const ProgramEntry& entry);
    std::int64_t NextCheck() const;
    void ReadCaption();
    void RefreshLabels();
    void ReportFault(Fault fault, int line, int word, RunResult& result);
    void ReportOverflow(StackOverflow overflow, RunResult& result);
    // The pause instruction: the slice ends after it.
    void BeginPause(Word milliseconds);
    Fault Turn(Word angle, int sign);
    Fault ExecuteCanvasCommand(Word opcode, int& sp);

    RunSettings settings_;
    MachineState state_;
    Canvas canvas_;
    RunHost& host_;
    TraceTable trace_;
    RandomGenerator random_;
    DecodedProgram decoded_;
    EngineChoice engine_ = EngineChoice::Decoded;

    bool running_ = false;
    const PCodeStore* store_ = nullptr;  // of the run in progress
    bool tracing_ = false;
    bool showsRun_ = true;     // the host shows the run in progress
    bool decodedRun_ = false;  // an untraced run on the fast engine
    RunResult result_;
    // Where the next slice resumes: after the yield of line currentLine_
    // (continue check first), or inside that line after word resumeWord_
    // (a pause ended there).
    int resumeWord_ = 0;
    std::int64_t pausedLine_ = 0;  // the line whose words the pause interrupted
    bool yielded_ = false;
    bool atStart_ = false;  // no line has run yet
    int pauseDue_ = -1;  // the milliseconds of a pause that has just begun
    std::int64_t cycles_ = 0;
    bool stopRequested_ = false;
    bool limitReached_ = false;
    std::int64_t cycleLimit_ = kNoCycleLimit;
    std::int64_t nextYield_ = 0;
    std::int64_t nextCheck_ = 0;  // the earlier of next yield and cycle limit
    std::int64_t currentLine_ = 0;

    RunWatch* watch_ = nullptr;
    StoredWords stored_;  // of a watched run, told of every line boundary the watch sees
    bool replaying_ = false;
    std::int64_t replayTarget_ = 0;
    // The watched run as it started, for Step back.
    struct RunStart {
        MachineState state;
        CoordinateSystem system;
        std::uint32_t seed = 0;
        ProgramEntry entry;
    };
    std::unique_ptr<RunStart> start_;
};

}  // namespace velkor

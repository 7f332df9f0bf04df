/*
 * Drives a run of a PCode store as resumable slices. BeginRun resets the canvas, stores and
 * caption through StartRun and picks the engine; each RunSlice first settles how the last slice
 * ended (a yield, a pause or the start), then runs an engine until it returns, and FinishRun turns
 * the flags left behind into the RunEnd. The slices share cycles_, currentLine_, yielded_,
 * resumeWord_, pauseDue_ and nextCheck_, which the engines and LineEndCheck update at line ends.
 * For a watched run, a snapshot of the start lets ReplayTo run the program again up to a given
 * cycle count.
 */
#include "machine/turtle_machine.h"

#include <algorithm>

namespace velkor {

// Any other end, Stopped or CycleLimit included, has no message.
std::string_view RunResult::Message() const {
    if (end == RunEnd::RunTimeError) return FaultMessage(fault);
    if (end == RunEnd::StackOverflow) return StackOverflowMessage(overflow);
    return "";
}

// state_ is declared before canvas_, so it is already constructed when the canvas is given it.
TurtleMachine::TurtleMachine(DrawingSurface& surface, RunHost& host)
    : canvas_(state_, surface), host_(host) {}

void TurtleMachine::RefreshLabels() { host_.RefreshTurtleLabels(canvas_.Labels()); }

// The caption is set to kCaptionStop while a run goes on, so reading kCaptionRun again means the
// user asked to stop; the request takes effect at the next Ending check.
void TurtleMachine::ReadCaption() {
    if (host_.RunCaptionIs(kCaptionRun)) stopRequested_ = true;
}

void TurtleMachine::ResetCanvas(bool blank) {
    // The third argument blanks the surface only when both a blank reset is asked for and the
    // setting allows it.
    canvas_.Reset(settings_.canvasSize, blank, blank && settings_.blankCanvasOnRun);
    host_.ShowCanvasPage();
    RefreshLabels();
}

void TurtleMachine::StartRun(const ProgramEntry& entry, bool tracing) {
    // An untraced run keeps the previous trace readable.
    if (tracing) trace_.ClearTrace();
    trace_.SetHeightColumn(settings_.traceStackHeight);
    ResetCanvas(true);
    host_.RunStarted();
    stopRequested_ = false;
    limitReached_ = false;
    yielded_ = false;
    resumeWord_ = 0;
    pauseDue_ = -1;
    cycles_ = 0;
    // At least 1, so an update interval of 0 or less still lets cycles pass before the first
    // yield. Example: an interval of 300000 with a cycle limit of 1000 gives nextYield_ 300000 and
    // nextCheck_ 1000.
    nextYield_ = std::max<Word>(settings_.updateInterval, 1);
    nextCheck_ = std::min(nextYield_, cycleLimit_);
    currentLine_ = std::int64_t{entry.entryLine} - 1;
    state_.stackPointer = 0;
    state_.methodPointer = 0;
    state_.methodStack[0] = 0;
    state_.returnPointer = 0;
    state_.display[0] = 0;
    // With the default globalHeap of kFirstGlobalAddress - 1, the loop clears nothing.
    Word lastGlobal = std::min<Word>(entry.globalHeap, kMemoryTop);
    for (int address = kFirstGlobalAddress; address <= lastGlobal; ++address)
        state_.memory[static_cast<std::size_t>(address)] = 0;
    state_.heapStack[0] = entry.globalHeap;
    state_.heapPointer = 0;
    host_.SetRunCaption(kCaptionStop);
}

// Break and Pause both reach the host's Pause with the slice's milliseconds; only Stop and End
// leave the loop.
RunResult TurtleMachine::RunPCode(const PCodeStore& store, const ProgramEntry& entry, bool tracing) {
    if (!BeginRun(store, entry, tracing)) {
        RunResult refused;
        refused.end = RunEnd::NotStarted;
        return refused;
    }
    for (;;) {
        const Slice slice = RunSlice();
        if (slice.RunOver()) return result_;
        if (slice.end == SliceEnd::Yield)
            host_.ProcessEvents();
        else
            host_.Pause(slice.pauseMilliseconds);
    }
}

bool TurtleMachine::BeginRun(const PCodeStore& store, const ProgramEntry& entry, bool tracing) {
    // A second run is refused while one is in progress; RunPCode reports this as NotStarted.
    if (running_) return false;
    running_ = true;
    store_ = &store;
    tracing_ = tracing;
    showsRun_ = host_.ShowsRun();
    result_ = RunResult{};
    StartRun(entry, tracing);
    // Traced runs always use the reference engine, since only it writes trace rows; the decoded
    // program is rebuilt for each run.
    decodedRun_ = !tracing && engine_ == EngineChoice::Decoded;
    if (decodedRun_) decoded_.Decode(store);
    atStart_ = true;
    if (watch_ != nullptr) {
        // Taken after StartRun, so the snapshot holds the cleared memory and reset canvas that
        // ReplayTo returns to.
        KeepStart(entry);
        stored_.Start(store);
    } else {
        stored_.Forget();
    }
    return true;
}

void TurtleMachine::KeepStart(const ProgramEntry& entry) {
    // Allocated once, then overwritten by each watched run.
    if (!start_) start_ = std::make_unique<RunStart>();
    start_->state = state_;
    start_->system = canvas_.system();
    start_->seed = random_.seed();
    start_->entry = entry;
    canvas_.surface().KeepStart();
}

bool TurtleMachine::Ending(std::int64_t line) const {
    return line >= store_->pcodeLineCount() || stopRequested_ || state_.haltRequest;
}

// Before the next line: does the watch stop the run there?
bool TurtleMachine::WatchStops() {
    if (watch_ == nullptr) return false;
    // Told before the watch decides, so every line boundary the watch sees is recorded, whether it
    // stops or not.
    stored_.AtLineStart(currentLine_ + 1, state_, cycles_);
    if (!watch_->StopBefore(currentLine_ + 1, state_.returnPointer, cycles_)) return false;
    RefreshLabels();
    yielded_ = true;  // the next slice begins with the continue check
    return true;
}

std::int64_t TurtleMachine::NextCheck() const {
    // A watched run is checked at every line end.
    return watch_ != nullptr ? 0 : std::min(nextYield_, cycleLimit_);
}

Slice TurtleMachine::RunSlice() {
    if (!running_) return {SliceEnd::End};
    // Resumes in one of three ways: after a yield or break, after a pause, or at the first slice.
    if (yielded_) {
        // The rest of the yield (the interval as set now), then the continue check.
        yielded_ = false;
        // The interval is read again here, so a change made during the yield applies at once.
        nextYield_ = cycles_ + std::max<Word>(settings_.updateInterval, 1);
        ReadCaption();
        if (Ending(currentLine_)) return FinishRun();
        if (WatchStops()) return {SliceEnd::Break};
    } else if (resumeWord_ > 0) {
        // After a pause only the caption is read; the engine goes on inside pausedLine_ after
        // resumeWord_.
        ReadCaption();  // the pause has ended
    } else if (atStart_) {
        atStart_ = false;
        // The watch can stop a run before its entry line has run.
        if (WatchStops()) return {SliceEnd::Break};
    }
    atStart_ = false;
    nextCheck_ = NextCheck();
    const SliceEnd end = tracing_       ? Execute<true>(*store_, result_)
                         : decodedRun_ ? ExecuteDecoded(result_)
                                       : Execute<false>(*store_, result_);
    // Both set yielded_, so the next slice begins with the continue check.
    if (end == SliceEnd::Yield || end == SliceEnd::Break) {
        yielded_ = true;
        return {end};
    }
    if (end == SliceEnd::Pause) {
        // Cleared here so a later slice does not see the same pause again.
        const int milliseconds = pauseDue_;
        pauseDue_ = -1;
        return {SliceEnd::Pause, milliseconds};
    }
    return FinishRun();
}

bool TurtleMachine::ReplayTo(std::int64_t cycles) {
    // Needs a watched run in progress whose start was kept; a negative count is refused.
    if (!running_ || watch_ == nullptr || !start_ || cycles < 0) return false;
    state_ = start_->state;
    canvas_.RestoreSystem(start_->system);
    random_.Restore(start_->seed);
    canvas_.surface().BackToStart();
    cycles_ = 0;
    currentLine_ = std::int64_t{start_->entry.entryLine} - 1;
    resumeWord_ = 0;
    pauseDue_ = -1;
    yielded_ = false;
    atStart_ = false;
    stopRequested_ = false;
    limitReached_ = false;
    // While replaying_ is set, LineEndCheck records each line start and only breaks once the
    // target is reached.
    replaying_ = true;
    replayTarget_ = cycles;
    if (tracing_) trace_.ClearTrace();  // the rows are written again up to the stop
    stored_.Start(*store_);
    stored_.AtLineStart(currentLine_ + 1, state_, cycles_);
    watch_->See(currentLine_ + 1, state_.returnPointer);
    SliceEnd end = SliceEnd::Pause;
    // With 0 the run stays at its start and nothing is executed.
    if (cycles > 0) {
        nextCheck_ = 0;
        // Pauses end the engine's slice; they are skipped by running again until something else
        // ends it.
        while (end == SliceEnd::Pause) {
            pauseDue_ = -1;  // pauses are skipped
            end = tracing_ ? Execute<true>(*store_, result_) : Execute<false>(*store_, result_);
        }
        // The line the replay stopped before is recorded like any other boundary.
        stored_.AtLineStart(currentLine_ + 1, state_, cycles_);
        watch_->See(currentLine_ + 1, state_.returnPointer);
    }
    replaying_ = false;
    watch_->StandAt(currentLine_ + 1, state_.returnPointer);
    nextYield_ = cycles_ + std::max<Word>(settings_.updateInterval, 1);
    // The next RunSlice then starts with the continue check, as after a watch stop.
    yielded_ = true;
    RefreshLabels();
    // False when the engine ended otherwise, for example when the run stopped or ended before
    // reaching the cycle count.
    return end == SliceEnd::Break || cycles == 0;
}

void TurtleMachine::EndRunNow() {
    // Does nothing between runs.
    if (!running_) return;
    stopRequested_ = true;
    FinishRun();
}

Slice TurtleMachine::FinishRun() {
    RefreshLabels();
    host_.SetRunCaption(kCaptionRun);
    running_ = false;
    store_ = nullptr;
    yielded_ = false;
    resumeWord_ = 0;
    pauseDue_ = -1;
    result_.cycles = cycles_;
    // Only a normal finish is refined; errors and overflows keep their end. The order matters: the
    // cycle limit also sets stopRequested_, so it is tested before Stopped and reports CycleLimit.
    if (result_.end == RunEnd::Finished) {
        if (limitReached_)
            result_.end = RunEnd::CycleLimit;
        else if (stopRequested_)
            result_.end = RunEnd::Stopped;
        else if (state_.haltRequest)
            result_.end = RunEnd::Halted;
    }
    // A run that ended by itself gives End; one ended by a request, the halt flag or the cycle
    // limit gives Stop.
    const bool endedItself = result_.end == RunEnd::Finished || result_.end == RunEnd::RunTimeError ||
                             result_.end == RunEnd::StackOverflow;
    return {endedItself ? SliceEnd::End : SliceEnd::Stop};
}

std::optional<SliceEnd> TurtleMachine::LineEndCheck(std::int64_t cycles, std::int64_t line, bool tracing) {
    // Example: tracing with a host that shows the run makes every line end a yield.
    const bool yieldDue = EveryLineShown(tracing) || cycles >= nextYield_;
    // The common case of a watched run (checked at every line end): only the watch.
    if (!yieldDue && cycles < cycleLimit_ && !replaying_) return WatchStopsAt(cycles, line);
    // The cycle limit is turned into a stop request, which Ending sees at the next check.
    if (cycles >= cycleLimit_) {
        limitReached_ = true;
        stopRequested_ = true;
    }
    nextCheck_ = NextCheck();
    if (replaying_) {
        // Example: with a target of 500, a line end at 480 cycles records the boundary and goes
        // on; the first line end at or past 500 breaks there.
        if (cycles < replayTarget_) {
            stored_.AtLineStart(line + 1, state_, cycles);
            watch_->See(line + 1, state_.returnPointer);
            return std::nullopt;
        }
        currentLine_ = line;
        return SliceEnd::Break;
    }
    if (yieldDue) {
        RefreshLabels();
        return SliceEnd::Yield;
    }
    return WatchStopsAt(cycles, line);
}

// At the end of a line inside a slice: does the watch stop the run before the next one?
std::optional<SliceEnd> TurtleMachine::WatchStopsAt(std::int64_t cycles, std::int64_t line) {
    // cycles_ and currentLine_ are only updated when a watch stop is possible, so stored_ and the
    // next slice see the position of this line end.
    if (watch_ == nullptr || Ending(line)) return std::nullopt;
    cycles_ = cycles;
    currentLine_ = line;
    stored_.AtLineStart(line + 1, state_, cycles);
    if (!watch_->StopBefore(line + 1, state_.returnPointer, cycles)) return std::nullopt;
    RefreshLabels();
    return SliceEnd::Break;
}

void TurtleMachine::ReportFault(Fault fault, int line, int word, RunResult& result) {
    result.end = RunEnd::RunTimeError;
    result.fault = fault;
    result.errorLine = line;
    result.errorWord = word;
    // The labels are refreshed before the host reports the error.
    RefreshLabels();
    host_.ReportRunError(line, word, FaultMessage(fault));
    ReadCaption();
}

void TurtleMachine::ReportOverflow(StackOverflow overflow, RunResult& result) {
    result.end = RunEnd::StackOverflow;
    result.overflow = overflow;
    // The halt flag ends the run at its next line end; FinishRun keeps StackOverflow, since only a
    // Finished end is refined.
    state_.haltRequest = true;
    RefreshLabels();
    host_.ShowMessage(StackOverflowMessage(overflow));
    ReadCaption();
}

void TurtleMachine::BeginPause(Word milliseconds) {
    RefreshLabels();
    // RunSlice takes this value and ends the slice with a Pause of that many milliseconds.
    pauseDue_ = milliseconds;
}

}  // namespace velkor

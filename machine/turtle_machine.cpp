#include "machine/turtle_machine.h"

#include <algorithm>

namespace velkor {

std::string_view RunResult::Message() const {
    if (end == RunEnd::RunTimeError) return FaultMessage(fault);
    if (end == RunEnd::StackOverflow) return StackOverflowMessage(overflow);
    return "";
}

TurtleMachine::TurtleMachine(DrawingSurface& surface, RunHost& host)
    : canvas_(state_, surface), host_(host) {}

void TurtleMachine::RefreshLabels() { host_.RefreshTurtleLabels(canvas_.Labels()); }

void TurtleMachine::ReadCaption() {
    if (host_.RunCaption() == kCaptionRun) stopRequested_ = true;
}

void TurtleMachine::ResetCanvas(bool blank) {
    canvas_.Reset(settings_.canvasSize, blank, blank && settings_.blankCanvasOnRun);
    host_.ShowCanvasPage();
    RefreshLabels();
}

void TurtleMachine::StartRun(const ProgramEntry& entry, bool tracing) {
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
    nextYield_ = std::max<Word>(settings_.updateInterval, 1);
    nextCheck_ = std::min(nextYield_, cycleLimit_);
    currentLine_ = std::int64_t{entry.entryLine} - 1;
    state_.stackPointer = 0;
    state_.methodPointer = 0;
    state_.methodStack[0] = 0;
    state_.returnPointer = 0;
    state_.display[0] = 0;
    Word lastGlobal = std::min<Word>(entry.globalHeap, kMemoryTop);
    for (int address = kFirstGlobalAddress; address <= lastGlobal; ++address)
        state_.memory[static_cast<std::size_t>(address)] = 0;
    state_.heapStack[0] = entry.globalHeap;
    state_.heapPointer = 0;
    host_.SetRunCaption(kCaptionStop);
}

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
    if (running_) return false;
    running_ = true;
    store_ = &store;
    tracing_ = tracing;
    result_ = RunResult{};
    StartRun(entry, tracing);
    decodedRun_ = !tracing && engine_ == EngineChoice::Decoded;
    if (decodedRun_) decoded_.Decode(store);
    return true;
}

Slice TurtleMachine::RunSlice() {
    if (!running_) return {SliceEnd::End};
    if (yielded_) {
        // The rest of the yield (the interval as set now), then the continue check.
        yielded_ = false;
        nextYield_ = cycles_ + std::max<Word>(settings_.updateInterval, 1);
        ReadCaption();
        if (currentLine_ >= store_->pcodeLineCount() || stopRequested_ || state_.haltRequest) return FinishRun();
    } else if (resumeWord_ > 0) {
        ReadCaption();  // the pause has ended
    }
    nextCheck_ = std::min(nextYield_, cycleLimit_);
    const SliceEnd end = tracing_       ? Execute<true>(*store_, result_)
                         : decodedRun_ ? ExecuteDecoded(result_)
                                       : Execute<false>(*store_, result_);
    if (end == SliceEnd::Yield) {
        yielded_ = true;
        return {SliceEnd::Yield};
    }
    if (end == SliceEnd::Pause) {
        const int milliseconds = pauseDue_;
        pauseDue_ = -1;
        return {SliceEnd::Pause, milliseconds};
    }
    return FinishRun();
}

void TurtleMachine::EndRunNow() {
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
    if (result_.end == RunEnd::Finished) {
        if (limitReached_)
            result_.end = RunEnd::CycleLimit;
        else if (stopRequested_)
            result_.end = RunEnd::Stopped;
        else if (state_.haltRequest)
            result_.end = RunEnd::Halted;
    }
    const bool endedItself = result_.end == RunEnd::Finished || result_.end == RunEnd::RunTimeError ||
                             result_.end == RunEnd::StackOverflow;
    return {endedItself ? SliceEnd::End : SliceEnd::Stop};
}

bool TurtleMachine::YieldCheck(std::int64_t cycles, bool tracing) {
    if (cycles >= cycleLimit_) {
        limitReached_ = true;
        stopRequested_ = true;
    }
    nextCheck_ = std::min(nextYield_, cycleLimit_);
    if (!(state_.update || tracing || cycles >= nextYield_)) return false;
    RefreshLabels();
    return true;
}

void TurtleMachine::ReportFault(Fault fault, int line, RunResult& result) {
    result.end = RunEnd::RunTimeError;
    result.fault = fault;
    result.errorLine = line;
    RefreshLabels();
    host_.ReportRunError(line, FaultMessage(fault));
    ReadCaption();
}

void TurtleMachine::ReportOverflow(StackOverflow overflow, RunResult& result) {
    result.end = RunEnd::StackOverflow;
    result.overflow = overflow;
    state_.haltRequest = true;
    RefreshLabels();
    host_.ShowMessage(StackOverflowMessage(overflow));
    ReadCaption();
}

void TurtleMachine::BeginPause(Word milliseconds) {
    RefreshLabels();
    pauseDue_ = milliseconds;
}

}  // namespace velkor

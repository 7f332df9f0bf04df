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
    RunResult result;
    if (running_) {
        result.end = RunEnd::NotStarted;
        return result;
    }
    running_ = true;
    StartRun(entry, tracing);
    if (tracing) {
        Execute<true>(store, result);
    } else if (engine_ == EngineChoice::Reference) {
        Execute<false>(store, result);
    } else {
        decoded_.Decode(store);
        ExecuteDecoded(result);
    }
    RefreshLabels();
    host_.SetRunCaption(kCaptionRun);
    running_ = false;
    if (result.end == RunEnd::Finished) {
        if (limitReached_)
            result.end = RunEnd::CycleLimit;
        else if (stopRequested_)
            result.end = RunEnd::Stopped;
        else if (state_.haltRequest)
            result.end = RunEnd::Halted;
    }
    return result;
}

void TurtleMachine::YieldCheck(std::int64_t cycles, bool tracing) {
    if (cycles >= cycleLimit_) {
        limitReached_ = true;
        stopRequested_ = true;
    }
    if (state_.update || tracing || cycles >= nextYield_) {
        RefreshLabels();
        host_.ProcessEvents();
        ReadCaption();
        nextYield_ = cycles + std::max<Word>(settings_.updateInterval, 1);
    }
    nextCheck_ = std::min(nextYield_, cycleLimit_);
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

void TurtleMachine::Pause(Word milliseconds) {
    RefreshLabels();
    host_.Pause(milliseconds);
    ReadCaption();
}

}  // namespace velkor

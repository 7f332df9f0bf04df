/*
 * Decides, before each PCode line of a watched run, whether the run stops there. Arrive turns
 * lines into arrivals at program lines, keeping one line per call depth, and counts breakpoint
 * arrivals. StopBefore applies the breakpoint and step rules and records each stop's cycle count.
 * After BackToPreviousStop, a replay passes its lines through See, which counts arrivals without
 * stopping, and ends with StandAt.
 */
#include "machine/run_watch.h"

#include <algorithm>

namespace velkor {
namespace {

// The program's own code (its globals) and main count as one level: main
// is called by no line the learner wrote.
int Level(int depth) { return std::max(depth, 1); }

}  // namespace

int RunWatch::ProgramLineOf(std::int64_t pcodeLine) const {
    if (pcodeLine < 1 || pcodeLine >= static_cast<std::int64_t>(programLineOf_.size())) return 0;
    return programLineOf_[static_cast<std::size_t>(pcodeLine)];
}

int RunWatch::LineWithCode(int line) const {
    int best = 0;
    for (std::size_t p = 1; p < programLineOf_.size(); ++p) {
        const int candidate = programLineOf_[p];
        if (candidate >= line && (best == 0 || candidate < best)) best = candidate;
    }
    return best;
}

void RunWatch::SetBreakpoint(int programLine, int hit) {
    const int line = LineWithCode(programLine);
    if (line == 0) return;
    if (breakpoints_.size() <= static_cast<std::size_t>(line)) breakpoints_.resize(static_cast<std::size_t>(line) + 1);
    breakpoints_[static_cast<std::size_t>(line)] = Breakpoint{true, hit, 0};
}

void RunWatch::StartRun(bool stopAtFirst) {
    // Breakpoints stay set across runs; only their arrival counts restart.
    for (Breakpoint& breakpoint : breakpoints_) breakpoint.arrivals = 0;
    mode_ = StepMode::Continue;
    stopAtFirst_ = stopAtFirst;
    fromDepth_ = 0;
    lineAtDepth_.clear();
    lastDepth_ = 0;
    stoppedLine_ = 0;
    stops_.clear();
}

void RunWatch::Arm(StepMode mode) {
    mode_ = mode;
    stopAtFirst_ = false;
}

bool RunWatch::Arrive(std::int64_t nextLine, int depth, int& programLine) {
    depth = Level(depth);
    programLine = ProgramLineOf(nextLine);
    if (programLine == 0) return false;
    // A call begins afresh at every depth below the caller's; back in the
    // caller, the line the call was made on goes on, no new arrival.
    const auto level = static_cast<std::size_t>(depth);
    if (lineAtDepth_.size() <= level) lineAtDepth_.resize(level + 1, 0);
    // Entering a deeper call forgets the lines of every deeper level, so a repeated or recursive
    // call arrives at its first line anew. A return keeps the caller's entry, so the line the call
    // was made on is no new arrival.
    if (depth > lastDepth_) std::fill(lineAtDepth_.begin() + lastDepth_ + 1, lineAtDepth_.end(), 0);
    lastDepth_ = depth;
    if (lineAtDepth_[level] == programLine) return false;
    lineAtDepth_[level] = programLine;
    // Counting here rather than in StopBefore lets lines replayed through See advance hit counts
    // just as the first run did.
    if (Breakpoint* breakpoint = BreakpointAt(programLine)) ++breakpoint->arrivals;
    return true;
}

void RunWatch::See(std::int64_t nextLine, int depth) {
    int programLine = 0;
    Arrive(nextLine, depth, programLine);
}

void RunWatch::StandAt(std::int64_t nextLine, int depth) {
    stoppedLine_ = ProgramLineOf(nextLine);
    fromDepth_ = Level(depth);
}

bool RunWatch::StopBefore(std::int64_t nextLine, int depth, std::int64_t cycles) {
    int programLine = 0;
    if (!Arrive(nextLine, depth, programLine)) return false;
    const Breakpoint* breakpoint = BreakpointAt(programLine);
    // The count already includes this arrival, so hit 2 stops at the second arrival only.
    bool stop = breakpoint != nullptr && (breakpoint->hit == 0 || breakpoint->arrivals == breakpoint->hit);
    if (!stop && !BreakpointOnly(nextLine)) stop = StepStops(depth);
    if (!stop) return false;
    stopAtFirst_ = false;
    stops_.push_back(cycles);
    stoppedLine_ = programLine;
    fromDepth_ = Level(depth);
    return true;
}

bool RunWatch::BreakpointOnly(std::int64_t pcodeLine) const {
    const auto line = static_cast<std::size_t>(pcodeLine);
    return pcodeLine >= 0 && line < breakpointOnly_.size() && breakpointOnly_[line];
}

bool RunWatch::StepStops(int depth) const {
    if (stopAtFirst_) return true;
    switch (mode_) {
    case StepMode::Into: return true;
    // Stopped at depth 2, Over stops at the next arrival at depth 2 or 1, and Out only at depth 1.
    case StepMode::Over: return Level(depth) <= fromDepth_;
    case StepMode::Out: return Level(depth) < fromDepth_;
    case StepMode::Continue: return false;
    }
    return false;
}

bool RunWatch::BackToPreviousStop(std::int64_t& cycles) {
    if (stops_.size() < 2) return false;
    stops_.pop_back();
    cycles = stops_.back();
    // StartRun clears stops_, so the stops without the current one are copied and put back; the
    // last of them is the replay's target.
    const std::vector<std::int64_t> kept = stops_;
    StartRun(false);
    stops_ = kept;
    return true;
}

}  // namespace velkor

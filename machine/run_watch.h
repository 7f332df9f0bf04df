#pragma once
// Watching a run at program-line granularity: where Step, Step over,
// Step out and Continue stop, and the breakpoints they stop at.
//
// The machine asks the watch before every PCode line whether the run stops
// there. An arrival at a program line is a PCode line whose program line
// differs from the line the same method call arrived at last; a call that
// has returned leaves its caller on the line of the call, not at a new
// arrival. Breakpoints count their
// arrivals; a breakpoint with a hit number stops only at that arrival.
// Every stop is remembered by its cycle count, so Step back can run the
// same run again to the stop before the last.
#include <cstdint>
#include <vector>

namespace velkor {

enum class StepMode {
    Continue,  // only breakpoints stop the run
    Into,      // the next arrival at any line
    Over,      // the next arrival in the same method call or a caller
    Out,       // the next arrival in a caller
};

// Where a run may stop, by PCode line (index 0 unused).
struct StopPlaces {
    std::vector<int> programLineOf;  // 0: a line a learner did not write as a statement
    // A line only a breakpoint stops at (a method's closing brace: stepping
    // goes from a method's last statement straight back to its caller).
    std::vector<bool> breakpointOnly;
};

class RunWatch {
public:
    void SetStopPlaces(StopPlaces places) {
        programLineOf_ = std::move(places.programLineOf);
        breakpointOnly_ = std::move(places.breakpointOnly);
    }
    int ProgramLineOf(std::int64_t pcodeLine) const;
    // The first program line at or after `line` that some PCode line has
    // (0 if none): a breakpoint on a line without code stands there.
    int LineWithCode(int line) const;

    // hit 0: every arrival; hit n >= 1: only the n-th arrival.
    void SetBreakpoint(int programLine, int hit = 0);
    void ClearBreakpoints() { breakpoints_.clear(); }

    // A fresh run: nothing seen, no hits, no stops; the first line stops
    // when `stopAtFirst` (a run started by Step).
    void StartRun(bool stopAtFirst);
    // The next stop: after `mode` from the stop the run stands at.
    void Arm(StepMode mode);

    // Before PCode line `nextLine`, in a call `depth` deep, after `cycles`
    // instructions: true if the run stops here (the stop is remembered).
    bool StopBefore(std::int64_t nextLine, int depth, std::int64_t cycles);
    // Sees the line without stopping (a run going again to an earlier stop).
    void See(std::int64_t nextLine, int depth);
    // The run going again has reached the earlier stop: it stands there.
    void StandAt(std::int64_t nextLine, int depth);

    // The cycle counts of the stops so far, the last one the current stop.
    const std::vector<std::int64_t>& stops() const { return stops_; }
    // Step back: forgets the current stop and the counts since the one
    // before, which becomes the target of a run from the start.
    bool BackToPreviousStop(std::int64_t& cycles);
    // The program line the run stands before at its current stop.
    int stoppedLine() const { return stoppedLine_; }

private:
    bool Arrive(std::int64_t nextLine, int depth, int& programLine);
    bool BreakpointOnly(std::int64_t pcodeLine) const;
    // Whether the step the run was armed with ends at this arrival.
    bool StepStops(int depth) const;

    struct Breakpoint {
        bool set = false;
        int hit = 0;
        int arrivals = 0;
    };
    Breakpoint* BreakpointAt(int programLine) {
        const auto line = static_cast<std::size_t>(programLine);
        return line < breakpoints_.size() && breakpoints_[line].set ? &breakpoints_[line] : nullptr;
    }
    std::vector<int> programLineOf_;
    std::vector<bool> breakpointOnly_;
    std::vector<Breakpoint> breakpoints_;  // indexed by program line (a run checks them at every arrival)
    StepMode mode_ = StepMode::Continue;
    bool stopAtFirst_ = false;
    int fromDepth_ = 0;
    std::vector<int> lineAtDepth_;  // the line last arrived at in the call at each depth
    int lastDepth_ = 0;
    int stoppedLine_ = 0;
    std::vector<std::int64_t> stops_;
};

}  // namespace velkor

#pragma once
// Which memory words a watched run has stored to since each of its method
// calls began, so that the variables view can tell a local that has been
// given a value from one that still holds whatever its frame's memory held.
//
// Kept outside the engines: the machine hands every line boundary of a
// watched run (and of its replays) here, where the engines already stop for
// the watch. The line that ran since the last boundary has done all its
// stores: the compiler ends a line at every jump, call and return, and gives
// no line both a frame change (HPCL, HPRE, STHB) and a store, so the display
// after the line names the words its stores wrote. A store's time is the
// cycle count of the boundary after its line; a call begins at the boundary
// where the return stack first reaches its depth, and every store of the
// call (its parameters too, which its entry code stores) comes later.
#include <cstdint>
#include <vector>

#include "machine/machine_state.h"
#include "pcode/pcode_store.h"

namespace velkor {

class StoredWords {
public:
    // A watched run of the store begins, or runs again from its start.
    void Start(const PCodeStore& store);
    // An unwatched run begins: nothing is recorded.
    void Forget() { lastStore_.clear(); }
    // The run stands before PCode line `nextLine` after `cycles`
    // instructions. A boundary seen again (the same count) changes nothing.
    void AtLineStart(std::int64_t nextLine, const MachineState& state, std::int64_t cycles);

    // Whether the word at `address` has been stored to since the call
    // `depth` deep (1 for main) began; false for anything never seen.
    bool StoredInCall(std::int64_t address, int depth) const;
    // Whether anything has been recorded (a watched run has begun).
    bool Recording() const { return !lastStore_.empty(); }

private:
    struct Store {
        Word opcode = 0;
        Word m = 0;
        Word n = 0;
    };
    void NoteStores(std::int64_t line, const MachineState& state, std::int64_t cycles);

    std::vector<Store> stores_;               // the store instructions of every line, in line order
    std::vector<std::int32_t> firstStore_;    // per PCode line, its first entry in stores_ (one more at the end)
    std::vector<std::int64_t> lastStore_;     // per memory address, the time of its last store (-1 never)
    std::vector<std::int64_t> callBegan_;     // per call depth, the time the call began
    std::int64_t pendingLine_ = 0;            // the line running since the last boundary (0 none)
    std::int64_t lastCycles_ = -1;
    int lastDepth_ = 0;
};

}  // namespace velkor

#pragma once
// One recorded edit: what changed and the data needed to revert or replay it.
#include <array>
#include <string>
#include <string_view>

namespace velkor {

enum class StepKind {
    None,  // an empty ring entry
    SPLIT,
    CONCATB,
    CONCATD,
    DELBLOCK,
    PASTEINSERT,
    PASTEOVER,
    INDENT,
    UNINDENT,
    EDIT,
};

// "SPLIT", "CONCATB", ... and "" for None.
std::string_view StepKindName(StepKind kind);

struct Tundostep {
    int line = 0;  // the line, or the first line of a block
    // SPLIT, CONCATB, CONCATD, EDIT: a caret position; block kinds: the last
    // line of the block.
    int pos = 0;
    std::string caption;  // shown after "Undo: " or "Redo: "
    StepKind kind = StepKind::None;
    // Block kinds: carriage-return-ended lines; INDENT/UNINDENT: one flag
    // per line; EDIT: the line's other version; otherwise empty.
    std::string text;
};

// 101 entries used as a ring; one always separates the newest step from the
// oldest, so at most 100 steps can be undone.
constexpr int kUndoRingSize = 101;
using UndoRing = std::array<Tundostep, kUndoRingSize>;

}  // namespace velkor

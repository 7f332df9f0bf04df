/*
 * Records when each memory word was last stored to and when each call depth was entered, so a
 * variable can be judged stored in its current call. Start indexes the store instructions of every
 * PCode line. At each line boundary, AtLineStart credits the stores of the line just run, reading
 * their addresses from the display as it stands, and stamps newly entered depths.
 */
#include "machine/stored_words.h"

#include <algorithm>

namespace velkor {
namespace {

bool IsStore(Word opcode) {
    switch (opcode) {
    case Op::STVG:
    case Op::STVV:
    case Op::STVR:
    case Op::STAR:
    case Op::ZERO: return true;
    default: return false;
    }
}

}  // namespace

void StoredWords::Start(const PCodeStore& store) {
    stores_.clear();
    firstStore_.assign(1, 0);
    for (int line = 1; line <= store.pcodeLineCount(); ++line) {
        firstStore_.push_back(static_cast<std::int32_t>(stores_.size()));
        const Tpcodeline& code = store.Line(line);
        const int count = std::clamp(code.wordCount, 0, kMaxLineWords);
        for (int w = 1; w <= count;) {
            const Word opcode = code.words[static_cast<std::size_t>(w)];
            // Negative operand counts are taken as 0, so the walk always moves forward from opcode
            // to opcode.
            const int operands = std::max(LookupInstruction(opcode).operandCount, 0);
            // A store whose operands would run past the line's words is left out.
            if (IsStore(opcode) && w + operands <= kMaxLineWords) {
                const auto word = [&code, w](int k) { return code.words[static_cast<std::size_t>(w + k)]; };
                stores_.push_back({opcode, word(1), operands == 2 ? word(2) : 0});
            }
            w += 1 + operands;
        }
    }
    firstStore_.push_back(static_cast<std::int32_t>(stores_.size()));
    lastStore_.assign(kMemoryTop + 1, -1);
    callBegan_.assign(kStackTop + 1, 0);
    pendingLine_ = 0;
    lastCycles_ = -1;
    lastDepth_ = 0;
}

void StoredWords::AtLineStart(std::int64_t nextLine, const MachineState& state, std::int64_t cycles) {
    // Replays hand the same boundary again; without this check, the line's stores would be
    // credited twice.
    if (!Recording() || cycles == lastCycles_) return;
    if (pendingLine_ != 0) NoteStores(pendingLine_, state, cycles);
    const int depth = std::clamp(state.returnPointer, 0, kStackTop);
    // Only depths deeper than the last boundary are stamped: a return leaves the stamps alone, and
    // the next call at that depth stamps it again.
    for (int d = lastDepth_ + 1; d <= depth; ++d) callBegan_[static_cast<std::size_t>(d)] = cycles;
    lastDepth_ = depth;
    pendingLine_ = nextLine;
    lastCycles_ = cycles;
}

void StoredWords::NoteStores(std::int64_t line, const MachineState& state, std::int64_t cycles) {
    // Lines above the program are empty: they store nothing.
    if (line < 1 || line + 1 >= static_cast<std::int64_t>(firstStore_.size())) return;
    const auto at = static_cast<std::size_t>(line);
    for (std::int32_t k = firstStore_[at]; k < firstStore_[at + 1]; ++k) {
        const Store& store = stores_[static_cast<std::size_t>(k)];
        // STVG's operand is an offset from display entry 0, like the others'.
        const Word displayIndex = store.opcode == Op::STVG ? 0 : store.m;
        const Word offset = store.opcode == Op::STVG ? store.m : store.n;
        if (!MachineState::InDisplay(displayIndex)) continue;
        std::int64_t address = std::int64_t{state.display[static_cast<std::size_t>(displayIndex)]} + offset;
        // For STVR, the memory word at the computed address names the word actually written.
        if (store.opcode == Op::STVR) {
            if (!MachineState::InMemory(address)) continue;
            address = state.memory[static_cast<std::size_t>(address)];  // the word the reference names
        }
        if (MachineState::InMemory(address)) lastStore_[static_cast<std::size_t>(address)] = cycles;
    }
}

bool StoredWords::StoredInCall(std::int64_t address, int depth) const {
    if (!MachineState::InMemory(address) || depth < 0 || depth > kStackTop || !Recording()) return false;
    // The comparison is strictly later: a store credited at the boundary where the call began
    // belongs to the line before the call.
    return lastStore_[static_cast<std::size_t>(address)] > callBegan_[static_cast<std::size_t>(depth)];
}

}  // namespace velkor

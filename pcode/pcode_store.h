#pragma once
// The PCode store: numbered PCode lines of at most 50 words. Filled by the
// compiler, run by the machine, shown by the listing and the trace and
// written by the PCode file. Jumps and calls name lines, never words.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pcode/instructions.h"
#include "pcode/zeroed_allocator.h"

namespace velkor {

constexpr int kMaxPCodeLines = 10000;
constexpr int kMaxLineWords = 50;

// Its blank state is all zero bytes (see ZeroedAllocator).
struct Tpcodeline {
    std::int32_t wordCount = 0;
    std::array<Word, kMaxLineWords + 1> words{};  // 1-based; words[0] unused
    bool fixup = false;

    bool Full() const { return wordCount >= kMaxLineWords; }
};

class PCodeStore {
public:
    PCodeStore();

    // Empties every line that may hold words (all lines up to the highest
    // ever started), so the store reads as freshly cleared.
    void ClearPCodeStore();

    // Starts line pcodeLineCount + 1. False (and nothing changes) when the
    // store already holds kMaxPCodeLines lines.
    bool NewPCodeLine();

    // Appends a word to a line. False (and nothing changes) when the line
    // number is outside 1..pcodeLineCount or the line already holds 50 words.
    bool EmitWord(int line, Word word);

    void MarkCallLine(int line);

    // Replaces the method number after each marked METH by its entry line.
    // entryLines[m] is the entry line of method m (m = 0 is the PROGRAM entry).
    void ResolveMethodCalls(std::span<const Word> entryLines);

    int pcodeLineCount() const { return pcodeLineCount_; }
    const Tpcodeline& Line(int line) const { return lines_[static_cast<std::size_t>(line)]; }
    Tpcodeline& MutableLine(int line) { return lines_[static_cast<std::size_t>(line)]; }
    bool ValidLine(int line) const { return line >= 1 && line <= pcodeLineCount_; }

private:
    std::vector<Tpcodeline, ZeroedAllocator<Tpcodeline>> lines_;  // indices 0..kMaxPCodeLines; entry 0 unused
    int pcodeLineCount_ = 0;
    int highWater_ = 0;  // highest line ever started since construction
};

}  // namespace velkor

/*
 * Keeps compiled lines in a table sized once to kMaxPCodeLines + 1 entries. NewPCodeLine starts
 * lines in order, EmitWord appends words to a started line, and ResolveMethodCalls later patches
 * marked call lines once the entry lines of methods are known. highWater_ lets clearing stop at
 * the last line ever started.
 */
#include "pcode/pcode_store.h"

#include <algorithm>

namespace velkor {

PCodeStore::PCodeStore() : lines_(kMaxPCodeLines + 1) {}

void PCodeStore::ClearPCodeStore() {
    // Stopping at highWater_ leaves the pages of lines never started untouched.
    for (int i = 0; i <= highWater_; ++i) lines_[static_cast<std::size_t>(i)] = Tpcodeline{};
    pcodeLineCount_ = 0;
    highWater_ = 0;
}

bool PCodeStore::NewPCodeLine() {
    if (pcodeLineCount_ >= kMaxPCodeLines) return false;
    ++pcodeLineCount_;
    highWater_ = std::max(highWater_, pcodeLineCount_);
    return true;
}

bool PCodeStore::EmitWord(int line, Word word) {
    if (!ValidLine(line)) return false;
    Tpcodeline& l = MutableLine(line);
    if (l.Full()) return false;
    ++l.wordCount;
    l.words[static_cast<std::size_t>(l.wordCount)] = word;
    return true;
}

void PCodeStore::MarkCallLine(int line) {
    if (ValidLine(line)) MutableLine(line).fixup = true;
}

void PCodeStore::ResolveMethodCalls(std::span<const Word> entryLines) {
    for (int i = 1; i <= pcodeLineCount_; ++i) {
        Tpcodeline& l = MutableLine(i);
        if (!l.fixup || l.wordCount <= 1) continue;
        // A patched line ends with METH, m: for example METH, 3 becomes METH, entryLines[3], while
        // an m outside entryLines is left as it is.
        if (l.words[static_cast<std::size_t>(l.wordCount - 1)] != Op::METH) continue;
        Word& target = l.words[static_cast<std::size_t>(l.wordCount)];
        if (target >= 0 && static_cast<std::size_t>(target) < entryLines.size())
            target = entryLines[static_cast<std::size_t>(target)];
    }
}

}  // namespace velkor

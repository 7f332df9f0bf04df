#pragma once
// The lexeme each word of the PCode store was compiled from: an operator's
// instruction comes from the operator, a load from its operand, a turtle
// command from the command's name, a store from the variable assigned, and
// the rest of a statement's code from where the parser stood. A run-time
// error is blamed on the lexeme of the failing instruction's word.
#include <cstdint>
#include <vector>

#include "pcode/pcode_store.h"

namespace velkor {

class WordSources {
public:
    // A compilation begins: nothing is recorded.
    void Clear() { lexemes_.clear(); }
    // Word `word` (1 to 50) of PCode line `line` came from `lexeme`.
    void Record(int line, int word, int lexeme);
    // The lexeme of that word; a word after the line's last recorded one
    // (an operand the line cut off) takes that one's; 0 when none.
    int LexemeAt(int line, int word) const;

private:
    static constexpr int kStride = kMaxLineWords + 1;  // words 0..50 of each line
    std::vector<std::int32_t> lexemes_;  // line * kStride + word; grows with the lines written
};

}  // namespace velkor

/*
 * Keeps, in one flat vector indexed line * kStride + word, the lexeme each PCode word came from.
 */
#include "compiler/word_sources.h"

#include <algorithm>

namespace velkor {

void WordSources::Record(int line, int word, int lexeme) {
    if (line < 1 || line > kMaxPCodeLines || word < 1 || word > kMaxLineWords) return;
    const auto at = static_cast<std::size_t>(line) * kStride + static_cast<std::size_t>(word);
    if (lexemes_.size() <= at) lexemes_.resize((static_cast<std::size_t>(line) + 1) * kStride, 0);
    lexemes_[at] = lexeme;
}

int WordSources::LexemeAt(int line, int word) const {
    if (line < 1 || line > kMaxPCodeLines || word < 1) return 0;
    const auto first = static_cast<std::size_t>(line) * kStride;
    if (first >= lexemes_.size()) return 0;
    // The scan goes down from the word, capped at kMaxLineWords, to the nearest nonzero entry.
    for (int w = std::min(word, kMaxLineWords); w >= 1; --w)
        if (const int lexeme = lexemes_[first + static_cast<std::size_t>(w)]; lexeme != 0) return lexeme;
    return 0;
}

}  // namespace velkor

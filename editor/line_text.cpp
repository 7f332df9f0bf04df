/*
 * Splits the editor's carriage-return-separated texts into pieces and filters typed text. Each
 * TakeLinePiece call consumes one piece from the front of the view, and PrintableOnly keeps the
 * bytes 32..126.
 */
#include "editor/line_text.h"

namespace velkor {

bool TakeLinePiece(std::string_view& text, std::string_view& piece, bool& ended) {
    if (text.empty()) return false;
    const std::size_t end = text.find(kLineEnd);
    ended = end != std::string_view::npos;
    piece = text.substr(0, ended ? end : text.size());
    text.remove_prefix(ended ? end + 1 : text.size());
    return true;
}

std::string PrintableOnly(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char ch : text) {
        if (ch >= 32 && ch <= 126) kept.push_back(ch);
    }
    return kept;
}

}  // namespace velkor

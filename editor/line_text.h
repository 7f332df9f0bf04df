#pragma once
// Multi-line texts inside the editor (slot texts, history data): every line
// followed by a carriage return, no line feeds.
#include <string>
#include <string_view>

namespace velkor {

constexpr char kLineEnd = '\r';

// Takes the next piece of `text`: the characters before the next carriage
// return (which is consumed too), or the whole rest. False when text is empty.
// `ended` tells whether the piece had its carriage return.
bool TakeLinePiece(std::string_view& text, std::string_view& piece, bool& ended);

// Keeps only the printable characters 32..126.
std::string PrintableOnly(std::string_view text);

}  // namespace velkor

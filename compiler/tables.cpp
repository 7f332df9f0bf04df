/*
 * Gives the text the tables show for a pass mode and for a parser state.
 */
#include "compiler/tables.h"

#include <array>

namespace velkor {

std::string_view PassModeText(int passMode) {
    static constexpr std::array<std::string_view, 3> kTexts = {"?", "value", "reference"};
    // Any pass mode outside 0 to 2 shows "?".
    if (passMode < 0 || passMode > 2) return kTexts[0];
    return kTexts[static_cast<std::size_t>(passMode)];
}

std::string_view ParserStateName(ParserState state) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "Start", "Fields", "GlobalVar", "Program", "VoidName",
        "ParamId", "ParComma", "Method", "LocalVar", "ProgEnd"};
    auto k = static_cast<std::size_t>(state);
    // A state value past ProgEnd yields an empty view.
    return k < kNames.size() ? kNames[k] : std::string_view{};
}

}  // namespace velkor

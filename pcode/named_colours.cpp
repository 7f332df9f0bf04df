/*
 * Maps colour numbers to table entries and names back to numbers through one constant table, whose
 * entry 0 is the fallback entry and is never matched by name.
 */
#include "pcode/named_colours.h"

#include <array>

namespace velkor {

namespace {
constexpr std::array<NamedColour, kNamedColourCount + 1> kNamedColours{{
    {"", 0},
    {"blue", 0xFF0000},
    {"green", 0x00FF00},
    {"cyan", 0xFFFF00},
    {"red", 0x0000FF},
    {"magenta", 0xFF00FF},
    {"yellow", 0x00FFFF},
    {"white", 0xFFFFFF},
    {"black", 0x000000},
}};
}  // namespace

const NamedColour& NamedColourNumber(int number) {
    // Example: 0 and 9 both fall outside 1..8 and give entry 0.
    if (number < 1 || number > kNamedColourCount) return kNamedColours[0];
    return kNamedColours[static_cast<std::size_t>(number)];
}

int NamedColourByName(std::string_view name) {
    // The search starts at 1, so a name found returns its own table index, which is its colour
    // number.
    for (int k = 1; k <= kNamedColourCount; ++k)
        if (kNamedColours[static_cast<std::size_t>(k)].name == name) return k;
    return 0;
}

}  // namespace velkor

#include "machine/colours.h"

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
    if (number < 1 || number > kNamedColourCount) return kNamedColours[0];
    return kNamedColours[static_cast<std::size_t>(number)];
}

Rgb ColourOf(Word value) {
    if (value >= 1 && value <= kNamedColourCount) return NamedColourNumber(value).rgb;
    return static_cast<Rgb>(value) & 0xFFFFFFu;
}

}  // namespace velkor

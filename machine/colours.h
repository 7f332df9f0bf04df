#pragma once
// Colour values of the Turtle machine: 1 to 8 select a named colour, every
// other value is an RGB colour in 0x00BBGGRR order (red in the low byte).
#include <cstdint>
#include <string_view>

#include "pcode/instructions.h"

namespace velkor {

// A colour as 0x00BBGGRR.
using Rgb = std::uint32_t;

constexpr int kNamedColourCount = 8;

struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

// Named colour 1..8 (blue, green, cyan, red, magenta, yellow, white, black).
const NamedColour& NamedColourNumber(int number);

// The colour a turtle colour value stands for. The high byte of a direct
// RGB value is ignored, so every word gives a plain RGB colour.
Rgb ColourOf(Word value);

constexpr Rgb kWhite = 0xFFFFFF;

inline int RedOf(Rgb c) { return static_cast<int>(c & 0xFF); }
inline int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int BlueOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace velkor

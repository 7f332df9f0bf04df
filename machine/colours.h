#pragma once
// Colour values of the Turtle machine: 1 to 8 select a named colour, every
// other value is an RGB colour in 0x00BBGGRR order (red in the low byte).
#include <cstdint>
#include <string_view>

#include "pcode/instructions.h"
#include "pcode/named_colours.h"

namespace velkor {

// The colour a turtle colour value stands for. The high byte of a direct
// RGB value is ignored, so every word gives a plain RGB colour.
Rgb ColourOf(Word value);

constexpr Rgb kWhite = 0xFFFFFF;

inline int RedOf(Rgb c) { return static_cast<int>(c & 0xFF); }
inline int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int BlueOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace velkor

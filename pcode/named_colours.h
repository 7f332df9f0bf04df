#pragma once
// The eight named colours of the Turtle machine. Numbers 1 to 8 select them
// as colour values; their names compile to the RGB value (0x00BBGGRR, red in
// the low byte). Shared by the compiler (colour names) and the machine
// (colour numbers).
#include <cstdint>
#include <string_view>

namespace velkor {

using Rgb = std::uint32_t;

constexpr int kNamedColourCount = 8;

struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

// Named colour 1..8 (blue, green, cyan, red, magenta, yellow, white, black);
// any other number gives an entry with an empty name and black.
const NamedColour& NamedColourNumber(int number);

// The number 1..8 of the colour with this name, 0 when there is none.
int NamedColourByName(std::string_view name);

}  // namespace velkor

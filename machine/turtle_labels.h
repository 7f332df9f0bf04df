#pragma once
// What the five turtle labels above the canvas show: X, Y, Direction and
// Thickness as decimal numbers, Colour as a background colour without text.
#include <array>
#include <string>
#include <string_view>

#include "machine/colours.h"

namespace velkor {

struct TurtleLabels {
    enum Which { X, Y, Direction, Thickness, Colour, kCount };
    static constexpr std::array<std::string_view, kCount> kCaptions{
        "X", "Y", "Direction", "Thickness", "Colour"};

    Word x = 0;
    Word y = 0;
    Word direction = 0;
    Word thickness = 0;
    Rgb colour = 0;  // background of the Colour label

    // The label's text: the decimal value, empty for Colour.
    std::string Text(Which which) const;

    friend bool operator==(const TurtleLabels&, const TurtleLabels&) = default;
};

}  // namespace velkor

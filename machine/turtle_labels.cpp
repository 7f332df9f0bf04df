/*
 * Gives each turtle label its text: the stored value in decimal for X, Y, Direction and Thickness,
 * empty for Colour.
 */
#include "machine/turtle_labels.h"

namespace velkor {

std::string TurtleLabels::Text(Which which) const {
    switch (which) {
    case X: return std::to_string(x);
    case Y: return std::to_string(y);
    case Direction: return std::to_string(direction);
    case Thickness: return std::to_string(thickness);
    case Colour:
    case kCount: break;
    }
    return "";
}

}  // namespace velkor

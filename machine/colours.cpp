/*
 * Turns a turtle colour word into the plain RGB colour it stands for.
 */
#include "machine/colours.h"

namespace velkor {

Rgb ColourOf(Word value) {
    if (value >= 1 && value <= kNamedColourCount) return NamedColourNumber(value).rgb;
    // Values outside 1..8 keep only their low three bytes, so -1 gives 0xFFFFFF.
    return static_cast<Rgb>(value) & 0xFFFFFFu;
}

}  // namespace velkor

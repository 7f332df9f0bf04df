#pragma once
// Checked 32-bit word arithmetic. Every sum, difference, product and
// negation the machine makes goes through these: the exact result must fit
// a word ("Numerical overflow" otherwise).
#include <cmath>
#include <cstdint>
#include <limits>

#include "machine/faults.h"
#include "pcode/instructions.h"

namespace velkor {

constexpr std::int64_t kWordMin = std::numeric_limits<Word>::min();
constexpr std::int64_t kWordMax = std::numeric_limits<Word>::max();

inline bool FitsWord(std::int64_t value) { return value >= kWordMin && value <= kWordMax; }

// A word's magnitude as 32 unsigned bits (that of the lowest word too).
inline std::uint32_t Magnitude(Word value) {
    return value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
}

// Stores the exact result in out and returns Fault::None, or returns
// Fault::Overflow and leaves out alone.
inline Fault NarrowChecked(std::int64_t exact, Word& out) {
    if (!FitsWord(exact)) return Fault::Overflow;
    out = static_cast<Word>(exact);
    return Fault::None;
}
// The sum, difference and product ask the processor's overflow flag, which
// says exactly whether the 64-bit result would fit a word.
inline Fault CheckedAdd(Word a, Word b, Word& out) {
    Word result;
    if (__builtin_add_overflow(a, b, &result)) return Fault::Overflow;
    out = result;
    return Fault::None;
}
inline Fault CheckedSub(Word a, Word b, Word& out) {
    Word result;
    if (__builtin_sub_overflow(a, b, &result)) return Fault::Overflow;
    out = result;
    return Fault::None;
}
inline Fault CheckedMul(Word a, Word b, Word& out) {
    Word result;
    if (__builtin_mul_overflow(a, b, &result)) return Fault::Overflow;
    out = result;
    return Fault::None;
}
inline Fault CheckedNeg(Word a, Word& out) { return NarrowChecked(-std::int64_t{a}, out); }

// The bitwise operators in the shape of the checked ones (they cannot fail).
inline Fault BitAnd(Word a, Word b, Word& out) { out = a & b; return Fault::None; }
inline Fault BitOr(Word a, Word b, Word& out) { out = a | b; return Fault::None; }
inline Fault BitXor(Word a, Word b, Word& out) { out = a ^ b; return Fault::None; }

// Division truncating towards zero and remainder with the sign of the
// dividend, as the machine defines them.
inline Fault CheckedDiv(Word a, Word b, Word& out) {
    if (b == 0) return Fault::DivisionByZero;
    if (b == -1) return CheckedNeg(a, out);
    out = a / b;
    return Fault::None;
}
inline Fault CheckedRem(Word a, Word b, Word& out) {
    if (b == 0) return Fault::DivisionByZero;
    if (b == -1) {
        if (a == kWordMin) return Fault::Overflow;
        out = 0;
        return Fault::None;
    }
    out = a % b;
    return Fault::None;
}

// Rounds to the nearest integer with halves going to the even neighbour;
// the result must fit a word ("Numerical range error" otherwise, also for
// a value that is not a number).
inline Fault RoundToWord(double value, Word& out) {
    double rounded = std::nearbyint(value);  // default mode: to nearest, ties to even
    if (!(rounded >= static_cast<double>(kWordMin) && rounded <= static_cast<double>(kWordMax)))
        return Fault::Range;
    out = static_cast<Word>(rounded);
    return Fault::None;
}

}  // namespace velkor

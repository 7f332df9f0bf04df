#pragma once
// The meaning of the machine's value instructions that are no arithmetic
// operator (see operators.h): the six comparisons, the truth values, NOT
// and RAND. Every engine and the loop plans evaluate them through these.
#include <cstdint>

#include "machine/checked_math.h"
#include "machine/random_generator.h"
#include "pcode/instructions.h"

namespace velkor {

// A comparison as the set of orderings of a and b for which it holds: bit
// 0 "a < b", bit 1 "a == b", bit 2 "a > b". This is the one form every
// engine compares by; 0 stands for no comparison.
enum class Comparison : std::uint8_t {
    None = 0,
    Less = 0b001,
    Equal = 0b010,
    LessEqual = 0b011,
    More = 0b100,
    NotEqual = 0b101,
    MoreEqual = 0b110,
};

// The comparison instructions and what they compare.
struct ComparisonInstruction {
    OpNumber number;
    Comparison comparison;
};
inline constexpr ComparisonInstruction kComparisonInstructions[] = {
    {OpNumber::LESS, Comparison::Less},      {OpNumber::EQUL, Comparison::Equal},
    {OpNumber::MORE, Comparison::More},      {OpNumber::NOEQ, Comparison::NotEqual},
    {OpNumber::LSEQ, Comparison::LessEqual}, {OpNumber::MREQ, Comparison::MoreEqual},
};

// The comparison of a comparison instruction; Comparison::None for any other.
constexpr Comparison ComparisonOf(OpNumber number) {
    for (const ComparisonInstruction& row : kComparisonInstructions)
        if (row.number == number) return row.comparison;
    return Comparison::None;
}

// Whether a comparison holds for a and b. Where the comparison is known
// when compiling, the three tests fold into one; otherwise the ordering
// picks the comparison's bit without a branch.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::always_inline]]
#endif
inline bool Compares(Comparison comparison, Word a, Word b) {
    const auto bits = static_cast<unsigned>(comparison);
#if defined(__GNUC__) || defined(__clang__)
    if (__builtin_constant_p(bits))
        return ((bits & 1u) != 0 && a < b) || ((bits & 2u) != 0 && a == b) || ((bits & 4u) != 0 && a > b);
#endif
    const int ordering = (a > b) + (a >= b);  // 0 less, 1 equal, 2 greater
    return ((bits >> ordering) & 1u) != 0;
}

// The machine's truth values: -1 for true, 0 for false.
constexpr Word TruthWord(bool holds) { return holds ? Word{-1} : Word{0}; }

// NOT: every bit flipped.
constexpr Word BitNot(Word a) { return ~a; }

// RAND: a number from 0 to |range| - 1 (0 for range 0), drawn from the
// machine's generator.
inline Word DrawRandom(RandomGenerator& random, Word range) {
    return static_cast<Word>(random.Draw(Magnitude(range)));
}

}  // namespace velkor

// Division and remainder by a constant's multiplier against the checked
// operators, over divisors of every kind of magnitude and dividends at the
// edges of the word and between.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "machine/checked_math.h"
#include "machine/const_divisor.h"

namespace velkor {
namespace {

constexpr Word kMin = std::numeric_limits<Word>::min();
constexpr Word kMax = std::numeric_limits<Word>::max();

TEST(ConstDivisor, DivisorsOfMagnitudeBelowTwoHaveNoMultiplier) {
    // Magnitudes 0 and 1 have no multiplier: the function returns 0 for them, which the next
    // test's ASSERT_NE relies on never happening for its divisors.
    for (Word divisor : {0, 1, -1}) EXPECT_EQ(DivisorMultiplier(divisor), 0u) << divisor;
}

TEST(ConstDivisor, QuotientAndRemainderEqualTheCheckedOperators) {
    const std::vector<Word> divisors = {2, 3, 5, 6, 7, 10, 60, 360, 641, 1000, 65535, 65536, 65537,
                                        1 << 30, kMax - 1, kMax, -2, -3, -7, -10, -360, -(1 << 30),
                                        kMin + 1, kMin};
    // Dividends at zero, at both ends of the word and around 2^30, where a rounding slip in the
    // multiplier would show.
    std::vector<Word> dividends = {0, 1, -1, 2, -2, 6, 7, 8, -6, -7, -8, 99, -99, kMax, kMax - 1,
                                   kMin, kMin + 1, kMin + 2, 1 << 30, -(1 << 30), (1 << 30) - 1};
    // A fixed seed makes each failure reproducible.
    std::mt19937 random(20261216);
    std::uniform_int_distribution<Word> any(kMin, kMax);
    for (int i = 0; i < 20000; ++i) dividends.push_back(any(random));
    for (Word divisor : divisors) {
        const std::uint64_t multiplier = DivisorMultiplier(divisor);
        // Every listed divisor has a magnitude of at least 2, so each must get a multiplier.
        ASSERT_NE(multiplier, 0u) << divisor;
        // Dividends next to multiples of the divisor are where rounding would show.
        std::vector<Word> near = dividends;
        // The multiples are computed in 64 bits, so 12345 * kMin cannot overflow; FitsWord then
        // drops those outside the word. For divisor 7, k = 3 and sign -1, the values -22, -21 and
        // -20 are added.
        for (std::int64_t k : {1, 2, 3, 1000, 12345}) {
            for (std::int64_t sign : {1, -1}) {
                const std::int64_t multiple = sign * k * divisor;
                for (std::int64_t delta : {-1, 0, 1})
                    if (FitsWord(multiple + delta)) near.push_back(static_cast<Word>(multiple + delta));
            }
        }
        for (Word a : near) {
            Word quotient = 0, remainder = 0;
            // No listed divisor is -1, so kMin never meets -1 and the checked operators must not
            // fault on any pair.
            ASSERT_EQ(CheckedDiv(a, divisor, quotient), Fault::None);
            ASSERT_EQ(CheckedRem(a, divisor, remainder), Fault::None);
            ASSERT_EQ(DivideByMultiplier(a, divisor, multiplier), quotient) << a << " / " << divisor;
            ASSERT_EQ(RemainderByMultiplier(a, divisor, multiplier), remainder) << a << " % " << divisor;
        }
    }
}

// The two ways of taking the product's top bits agree, for the divisors'
// multipliers and for every multiplier's shape of halves.
TEST(ConstDivisor, QuotientByHalvesEqualsThe128BitProduct) {
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
    // This test is compiled only where a 128-bit integer exists and the target is not WebAssembly;
    // elsewhere it is skipped.
    std::mt19937_64 random(20261217);
    // Beside the real divisors' multipliers, this list holds hand-made shapes: all ones, only the
    // upper half set, only the lower half set, and 1.
    std::vector<std::uint64_t> multipliers = {DivisorMultiplier(2), DivisorMultiplier(3), DivisorMultiplier(7),
                                              DivisorMultiplier(kMax), DivisorMultiplier(kMin), UINT64_MAX,
                                              0xffffffff00000000u, 0x00000000ffffffffu, 1};
    // The 64-bit draw is cut to a Word. A draw of 0 or ±1 gives multiplier 0, which is still a
    // shape to compare.
    for (int i = 0; i < 2000; ++i) multipliers.push_back(DivisorMultiplier(static_cast<Word>(random())));
    const std::vector<std::uint32_t> edges = {0, 1, 2, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu};
    for (std::uint64_t multiplier : multipliers) {
        std::vector<std::uint32_t> numbers = edges;
        for (int i = 0; i < 50; ++i) numbers.push_back(static_cast<std::uint32_t>(random()));
        for (std::uint32_t n : numbers)
            ASSERT_EQ(QuotientByHalves(n, multiplier), QuotientByInt128(n, multiplier)) << multiplier << " * " << n;
    }
#else
    GTEST_SKIP() << "no 128-bit products on this compiler";
#endif
}

// The one-multiply form the WebAssembly module uses, checked here too: every
// magnitude of a word (0 to 2^31) divided by divisors of every size, the
// dividends next to the divisor's multiples included.
TEST(ConstDivisor, QuotientByShiftedMultiplierEqualsDivision) {
    std::mt19937 random(20261218);
    std::vector<Word> divisors = {2, 3, 5, 6, 7, 10, 641, 1000, 65535, 65536, 65537, 1 << 30, (1 << 30) + 1,
                                  kMax - 1, kMax, -3, -(1 << 30), kMin + 1, kMin};
    std::uniform_int_distribution<Word> any(kMin, kMax);
    for (int i = 0; i < 300; ++i) divisors.push_back(any(random));
    // Draws span 0 to 2^31 inclusive, the whole range of a word's magnitude.
    std::uniform_int_distribution<std::uint32_t> magnitude(0, 0x80000000u);
    for (Word divisor : divisors) {
        const std::uint64_t multiplier = ShiftedMultiplier(divisor);
        const std::uint64_t m = Magnitude(divisor);
        // Random divisors can be 0 or ±1; these must have multiplier 0 and are not divided.
        if (m < 2) {
            EXPECT_EQ(multiplier, 0u) << divisor;
            continue;
        }
        ASSERT_NE(multiplier, 0u) << divisor;
        std::vector<std::uint64_t> numbers = {0, 1, 2, m - 1, m, m + 1, 0x7fffffffu, 0x80000000u};
        // k runs 2, 6, 18, 54, 162 and 486, stopping early once k * m passes 2^31. For m = 65537
        // all six fit, the last being 31850982.
        for (std::uint64_t k = 2; k * m <= 0x80000000u && k < 1000; k *= 3)
            for (std::uint64_t near : {k * m - 1, k * m, k * m + 1}) numbers.push_back(near);
        // This is the largest multiple of m not above 2^31. For m = 3 it is 715827882 * 3 =
        // 2147483646.
        const std::uint64_t last = 0x80000000u / m * m;
        numbers.insert(numbers.end(), {last - 1, last});
        for (int i = 0; i < 200; ++i) numbers.push_back(magnitude(random));
        for (std::uint64_t n : numbers) {
            // Values such as m + 1 or k * m + 1 can pass 2^31 for the largest divisors, so they
            // are skipped. This also keeps the uint32 cast below exact.
            if (n > 0x80000000u) continue;
            ASSERT_EQ(QuotientByShiftedMultiplier(static_cast<std::uint32_t>(n), multiplier), n / m)
                << n << " / " << m;
        }
    }
}

}  // namespace
}  // namespace velkor

#pragma once
// Division and remainder by a constant without a divide instruction, for
// the fast engine's operations whose divisor is settled when the program is
// decoded. The divisor's magnitude m (2 or more) gets the multiplier
// ceil(2^64 / m); then for every 32-bit magnitude n, floor(n / m) is the
// top 64 bits of the 128-bit product multiplier * n (exact, because 64 is
// at least 32 + log2(m)). Signs follow the machine's rules: the quotient
// truncates towards zero, the remainder has the dividend's sign. The
// results equal CheckedDiv's and CheckedRem's for every dividend; divisors
// of magnitude below 2 get no multiplier and keep the checked operations.
#include <bit>
#include <cstdint>

#include "machine/checked_math.h"
#include "pcode/instructions.h"

namespace velkor {

// The multiplier of a divisor in 64-bit form, or 0 when it has none.
inline std::uint64_t WideMultiplier(Word divisor) {
    const std::uint32_t m = Magnitude(divisor);
    return m < 2 ? 0 : UINT64_MAX / m + 1;
}

// Where a 128-bit product is a library call (WebAssembly), one 64-bit
// product does: magnitudes are at most 2^31, so with L = ceil(log2 m) and
// k = 31 + L, M = ceil(2^k / m) is at most 2^32, n * M fits 64 bits, and
// floor(n * M / 2^k) = floor(n / m) because n * (M * m - 2^k) < 2^31 * m
// <= 2^k. The multiplier holds M above six bits of k (never 0).
inline std::uint64_t ShiftedMultiplier(Word divisor) {
    const std::uint32_t m = Magnitude(divisor);
    if (m < 2) return 0;
    const int shift = 31 + (32 - std::countl_zero(m - 1));
    const std::uint64_t multiplier = ((std::uint64_t{1} << shift) - 1) / m + 1;
    return multiplier << 6 | static_cast<std::uint64_t>(shift);
}
inline std::uint32_t QuotientByShiftedMultiplier(std::uint32_t n, std::uint64_t multiplier) {
    return static_cast<std::uint32_t>((n * (multiplier >> 6)) >> (multiplier & 63));
}

// The top 64 bits of multiplier * n from two 64-bit products of its 32-bit
// halves: (high * 2^32 + low) * n / 2^64 rounds down to
// (high * n + low * n / 2^32) / 2^32, and high * n + 2^32 stays below 2^64.
inline std::uint32_t QuotientByHalves(std::uint32_t n, std::uint64_t multiplier) {
    const std::uint64_t high = (multiplier >> 32) * n;
    const std::uint64_t low = (multiplier & 0xffffffffu) * n;
    return static_cast<std::uint32_t>((high + (low >> 32)) >> 32);
}

// One multiply instruction where the processor has a 128-bit product; one
// 64-bit multiply by the shifted multiplier in WebAssembly (which makes a
// 128-bit product a library call); the halves elsewhere.
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
inline std::uint32_t QuotientByInt128(std::uint32_t n, std::uint64_t multiplier) {
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(multiplier) * n) >> 64);
}
inline std::uint64_t DivisorMultiplier(Word divisor) { return WideMultiplier(divisor); }
inline std::uint32_t QuotientOfMagnitudes(std::uint32_t n, std::uint64_t multiplier) {
    return QuotientByInt128(n, multiplier);
}
#elif defined(__wasm__)
inline std::uint64_t DivisorMultiplier(Word divisor) { return ShiftedMultiplier(divisor); }
inline std::uint32_t QuotientOfMagnitudes(std::uint32_t n, std::uint64_t multiplier) {
    return QuotientByShiftedMultiplier(n, multiplier);
}
#else
inline std::uint64_t DivisorMultiplier(Word divisor) { return WideMultiplier(divisor); }
inline std::uint32_t QuotientOfMagnitudes(std::uint32_t n, std::uint64_t multiplier) {
    return QuotientByHalves(n, multiplier);
}
#endif

// a / divisor and a % divisor; multiplier is DivisorMultiplier(divisor),
// not 0. The quotient's magnitude is at most 2^30 and the remainder's is
// below the divisor's, so both fit a word. Signs are set without branches.
inline Word DivideByMultiplier(Word a, Word divisor, std::uint64_t multiplier) {
    const auto differ = static_cast<std::uint32_t>((a ^ divisor) >> 31);  // all ones when the signs differ
    const std::uint32_t q = QuotientOfMagnitudes(Magnitude(a), multiplier);
    return static_cast<Word>((q ^ differ) - differ);
}
inline Word RemainderByMultiplier(Word a, Word divisor, std::uint64_t multiplier) {
    const std::uint32_t n = Magnitude(a);
    const std::uint32_t r = n - QuotientOfMagnitudes(n, multiplier) * Magnitude(divisor);
    const auto negative = static_cast<std::uint32_t>(a >> 31);  // all ones for a negative dividend
    return static_cast<Word>((r ^ negative) - negative);
}

// x / divisor and x % divisor, in the shape of the checked operators: by
// the multiplier when there is one (they cannot fail then), checked
// otherwise.
inline Fault DivideByConstant(Word x, Word divisor, std::uint64_t multiplier, Word& out) {
    if (multiplier == 0) return CheckedDiv(x, divisor, out);
    out = DivideByMultiplier(x, divisor, multiplier);
    return Fault::None;
}
inline Fault RemainderByConstant(Word x, Word divisor, std::uint64_t multiplier, Word& out) {
    if (multiplier == 0) return CheckedRem(x, divisor, out);
    out = RemainderByMultiplier(x, divisor, multiplier);
    return Fault::None;
}

}  // namespace velkor

#pragma once
// The machine's eight arithmetic operators, each with its checked function
// on two words and its function on a word and a constant (given with the
// constant's divisor multiplier, see const_divisor.h). Every group of
// decoded operations and of loop plan steps lays out its members in the
// order of Operator; each group's header checks that with
// LaidOutAsOperators.
#include <array>
#include <cstdint>

#include "machine/checked_math.h"
#include "machine/const_divisor.h"

namespace velkor {

enum class Operator : std::uint8_t { Add, Sub, Mul, Div, Mod, And, Or, Xor };
constexpr int kOperatorCount = 8;

// a op b, or the fault that stops it.
template <Operator op>
inline Fault OnWords(Word a, Word b, Word& out) {
    if constexpr (op == Operator::Add) return CheckedAdd(a, b, out);
    else if constexpr (op == Operator::Sub) return CheckedSub(a, b, out);
    else if constexpr (op == Operator::Mul) return CheckedMul(a, b, out);
    else if constexpr (op == Operator::Div) return CheckedDiv(a, b, out);
    else if constexpr (op == Operator::Mod) return CheckedRem(a, b, out);
    else if constexpr (op == Operator::And) return BitAnd(a, b, out);
    else if constexpr (op == Operator::Or) return BitOr(a, b, out);
    else return BitXor(a, b, out);
}

// x op c for a constant c with its divisor multiplier (0: none): the same
// results as OnWords.
template <Operator op>
inline Fault WithConstant(Word x, Word c, [[maybe_unused]] std::uint64_t multiplier, Word& out) {
    if constexpr (op == Operator::Div) return DivideByConstant(x, c, multiplier, out);
    else if constexpr (op == Operator::Mod) return RemainderByConstant(x, c, multiplier, out);
    else return OnWords<op>(x, c, out);
}

// Whether an operator divides (its constant may have a multiplier).
constexpr bool Divides(Operator op) { return op == Operator::Div || op == Operator::Mod; }

// Whether an operator can fail: the checked ones (Add to Mod), except
// division and remainder by a constant that has a multiplier.
constexpr bool CanFail(Operator op, bool byConstWithMultiplier) {
    return op <= Operator::Mod && !(Divides(op) && byConstWithMultiplier);
}

// Whether eight enumerators, given in the order Add ... Xor, are laid out
// one after the other in that order, so that first + operator names a member.
template <typename Enum>
constexpr bool LaidOutAsOperators(const std::array<Enum, kOperatorCount>& group) {
    for (int k = 0; k < kOperatorCount; ++k)
        if (static_cast<int>(group[static_cast<std::size_t>(k)]) != static_cast<int>(group[0]) + k) return false;
    return true;
}
static_assert(LaidOutAsOperators<Operator>({Operator::Add, Operator::Sub, Operator::Mul, Operator::Div,
                                            Operator::Mod, Operator::And, Operator::Or, Operator::Xor}));

// The member of a group (laid out as above) for an operator.
template <typename Enum>
constexpr Enum InGroup(Enum first, Operator op) {
    return static_cast<Enum>(static_cast<int>(first) + static_cast<int>(op));
}

// The operator of a group's member, if it is one (first .. first + 7).
template <typename Enum>
constexpr bool OperatorInGroup(Enum member, Enum first, Operator& op) {
    const int offset = static_cast<int>(member) - static_cast<int>(first);
    if (offset < 0 || offset >= kOperatorCount) return false;
    op = static_cast<Operator>(offset);
    return true;
}

}  // namespace velkor

#pragma once
// The machine's eight arithmetic operators in the one order every group of
// decoded operations and of loop trace steps follows, each with its checked
// function on two words and its function on a word and a constant (given
// with the constant's divisor multiplier, see const_divisor.h).
#include <cstdint>

#include "machine/checked_math.h"
#include "machine/const_divisor.h"

namespace velkor {

// x op c for the operators whose constant needs no multiplier.
template <Fault (*Operator)(Word, Word, Word&)>
inline Fault WithConstant(Word x, Word c, std::uint64_t, Word& out) {
    return Operator(x, c, out);
}

}  // namespace velkor

// X(name, onWords, withConstant, ...): the arguments after X pass on to X.
#define VELKOR_OPERATORS(X, ...)                                  \
    X(Add, CheckedAdd, WithConstant<CheckedAdd>, __VA_ARGS__)     \
    X(Sub, CheckedSub, WithConstant<CheckedSub>, __VA_ARGS__)     \
    X(Mul, CheckedMul, WithConstant<CheckedMul>, __VA_ARGS__)     \
    X(Div, CheckedDiv, DivideByConstant, __VA_ARGS__)             \
    X(Mod, CheckedRem, RemainderByConstant, __VA_ARGS__)          \
    X(And, BitAnd, WithConstant<BitAnd>, __VA_ARGS__)             \
    X(Or, BitOr, WithConstant<BitOr>, __VA_ARGS__)                \
    X(Xor, BitXor, WithConstant<BitXor>, __VA_ARGS__)

// For lists of names: VELKOR_OPERATORS(VELKOR_OPERATOR_NAME, X, Local, Const)
// gives X(LocalAddConst) ... X(LocalXorConst); prefix and suffix may be empty.
#define VELKOR_OPERATOR_NAME(name, onWords, withConstant, X, prefix, suffix) X(prefix##name##suffix)

#pragma once
// The machine's stack limits as rules: every check for room on a stack or
// for values on it, in every engine and in the call rules, goes through
// these, so that each limit is one constant (kStackTop) used one way. A
// push increments the pointer first and slot kStackTop is the last, so
// slot 0 never holds a value.
#include <cstdint>

#include "machine/machine_state.h"

namespace velkor {

// Whether a stack whose pointer stands at `pointer` has room for `count`
// more pushes.
constexpr bool StackHasRoom(std::int64_t pointer, int count = 1) { return pointer <= kStackTop - count; }

// Whether a stack whose pointer stands at `pointer` holds `count` values.
constexpr bool StackHolds(std::int64_t pointer, int count = 1) { return pointer >= count; }

}  // namespace velkor

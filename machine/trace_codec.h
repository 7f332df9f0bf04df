#pragma once
// A trace row's state half as a few bytes: each number is written as its
// difference from the row before, and the stack values that a push or a pop
// merely moved are not written at all. A run's consecutive rows differ in
// little, so most rows take 6 to 10 bytes instead of 48.
#include <cstddef>
#include <cstdint>

#include "machine/trace_row.h"

namespace velkor {

// Longest encoding of one row.
constexpr std::size_t kMaxEncodedTraceRow = 48;

// Writes the row's flags, instruction number and state columns, relative to
// `base`, to `out` (room for kMaxEncodedTraceRow bytes); returns the bytes
// written.
std::size_t EncodeTraceRow(const TraceRow& row, const TraceRow& base, std::uint8_t* out);

// Reads what EncodeTraceRow wrote against the same base into `row`'s flags,
// instruction number and state columns; returns the bytes read.
std::size_t DecodeTraceRow(const std::uint8_t* in, const TraceRow& base, TraceRow& row);

}  // namespace velkor

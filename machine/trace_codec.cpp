/*
 * Packs a trace row's flags, instruction number and state columns into bytes and back. Each number
 * becomes the zigzag form of its 32-bit difference from the base row, written as a varint. Stack
 * values that the change in height only shifted are predicted from the base instead of written.
 * DecodeTraceRow reads the fields in the order EncodeTraceRow writes them and needs the same base.
 */
#include "machine/trace_codec.h"

#include <algorithm>

namespace velkor {
namespace {

// This is both the number of stack values kept and the width of the mask that marks which of them
// are written.
constexpr int kStackShown = 3;

// Differences wrap around in 32 bits, so every pair of words has one.
std::uint32_t ZigZag(Word value, Word base) {
    const auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(base));
    // Maps small differences of either sign to small numbers, so 0, -1, 1 and -2 become 0, 1, 2
    // and 3; value 5 against base 7 gives -2 and then 3.
    return (static_cast<std::uint32_t>(difference) << 1) ^ static_cast<std::uint32_t>(difference >> 31);
}

Word UnZigZag(std::uint32_t coded, Word base) {
    // Undoes ZigZag: coded 3 gives -2, and base 7 plus -2 is 5 again.
    const std::uint32_t difference = (coded >> 1) ^ (0u - (coded & 1u));
    return static_cast<Word>(static_cast<std::uint32_t>(base) + difference);
}

std::size_t PutVarint(std::uint64_t value, std::uint8_t* out) {
    std::size_t n = 0;
    // Writes seven bits per byte, lowest first, with the high bit set on every byte but the last,
    // so 300 becomes 0xAC 0x02.
    while (value >= 0x80) {
        out[n++] = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<std::uint8_t>(value);
    return n;
}

std::size_t GetVarint(const std::uint8_t* in, std::uint64_t& value) {
    value = 0;
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = in[n++];
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return n;
    }
}

int Shown(Word height) { return std::clamp<Word>(height, 0, kStackShown); }

// The value a push or pop would have moved into this depth, if any.
bool Predicted(const TraceRow& base, Word height, int depth, Word& value) {
    // A value at depth d after a height change of delta sat at depth d - delta before. A push from
    // height 4 to 5 moves the old top to depth 1, and depth 0 (from -1) has no prediction.
    const std::int64_t from = depth - (static_cast<std::int64_t>(height) - base.stackHeight);
    if (from < 0 || from >= Shown(base.stackHeight)) return false;
    value = base.stackTop[static_cast<std::size_t>(from)];
    return true;
}

}  // namespace

std::size_t EncodeTraceRow(const TraceRow& row, const TraceRow& base, std::uint8_t* out) {
    std::size_t n = 0;
    out[n++] = row.bits;
    n += PutVarint(row.instruction, out + n);
    n += PutVarint(ZigZag(row.heapTop, base.heapTop), out + n);
    n += PutVarint(ZigZag(row.methodTop, base.methodTop), out + n);
    n += PutVarint(ZigZag(row.methodPointer, base.methodPointer), out + n);
    std::uint32_t written = 0;  // one bit per stack depth whose value follows
    for (int depth = 0; depth < Shown(row.stackHeight); ++depth) {
        Word moved = 0;
        if (!Predicted(base, row.stackHeight, depth, moved) || moved != row.stackTop[static_cast<std::size_t>(depth)])
            written |= 1u << depth;
    }
    // The height difference and the mask share one varint, with the mask in the low three bits.
    n += PutVarint((static_cast<std::uint64_t>(ZigZag(row.stackHeight, base.stackHeight)) << kStackShown) | written,
                   out + n);
    // Written values are differenced against the base's value at the same depth, not against the
    // predicted one.
    for (int depth = 0; depth < kStackShown; ++depth)
        if ((written & (1u << depth)) != 0)
            n += PutVarint(ZigZag(row.stackTop[static_cast<std::size_t>(depth)],
                                  base.stackTop[static_cast<std::size_t>(depth)]),
                           out + n);
    // At most 1 + 5 + 3×5 + 5 + 3×5 = 41 bytes, within kMaxEncodedTraceRow.
    return n;
}

std::size_t DecodeTraceRow(const std::uint8_t* in, const TraceRow& base, TraceRow& row) {
    std::size_t n = 0;
    std::uint64_t value = 0;
    row.bits = in[n++];
    n += GetVarint(in + n, value);
    row.instruction = static_cast<std::uint32_t>(value);
    n += GetVarint(in + n, value);
    row.heapTop = UnZigZag(static_cast<std::uint32_t>(value), base.heapTop);
    n += GetVarint(in + n, value);
    row.methodTop = UnZigZag(static_cast<std::uint32_t>(value), base.methodTop);
    n += GetVarint(in + n, value);
    row.methodPointer = UnZigZag(static_cast<std::uint32_t>(value), base.methodPointer);
    n += GetVarint(in + n, value);
    row.stackHeight = UnZigZag(static_cast<std::uint32_t>(value >> kStackShown), base.stackHeight);
    const auto written = static_cast<std::uint32_t>(value & ((1u << kStackShown) - 1));
    row.stackTop = {};
    for (int depth = 0; depth < Shown(row.stackHeight); ++depth) {
        Word& top = row.stackTop[static_cast<std::size_t>(depth)];
        if ((written & (1u << depth)) != 0) {
            n += GetVarint(in + n, value);
            top = UnZigZag(static_cast<std::uint32_t>(value), base.stackTop[static_cast<std::size_t>(depth)]);
        } else {
            // The encoder wrote every value it could not predict, so a depth that was not written
            // always has a prediction.
            Predicted(base, row.stackHeight, depth, top);
        }
    }
    return n;
}

}  // namespace velkor

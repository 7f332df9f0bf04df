#pragma once
// One row of the run trace as numbers (see trace_table.h), the unit the
// trace table stores and trace_codec.h encodes.
#include <array>
#include <cstdint>

#include "pcode/instructions.h"

namespace velkor {

struct TraceRow {
    Word line = 0;
    Word opcodeWord = 0;
    std::array<Word, 2> params{};
    Word heapTop = 0;
    Word methodTop = 0;
    Word methodPointer = 0;
    std::array<Word, 3> stackTop{};  // top value first
    Word stackHeight = 0;
    std::uint8_t wordPosition = 0;
    std::uint8_t paramCount = 0;
    std::uint8_t bits = 0;  // TraceRowBit flags
    std::uint32_t instruction = 0;  // which of the table's distinct instruction halves

    bool Has(std::uint8_t bit) const { return (bits & bit) != 0; }
};

namespace TraceRowBit {
enum : std::uint8_t {
    InstructionHex = 1,  // columns 1-4 written with hexadecimal numbers
    StateWritten = 2,    // columns 5-10 hold the state after the instruction
    StateHex = 4,        // columns 5-10 written with hexadecimal numbers
    HeightColumn = 8,    // column 10 written as "Height"
    PenDown = 16,
    Update = 32,
};
}

}  // namespace velkor

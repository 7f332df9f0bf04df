#pragma once
// The run trace: one row per instruction fetched in a traced run, with the
// machine state that instruction left behind. Rows are stored as numbers
// (a run can trace millions of instructions); the cell texts are made on
// demand, so a grid view can show the table without copying it.
//
// A row is written in two halves: the instruction columns when it is
// fetched, the state columns when the next instruction is fetched (the
// state after an instruction is only known then). The last row of a run
// therefore keeps empty state columns.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine_state.h"
#include "pcode/pcode_store.h"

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

enum class TraceAlignment { Left, Centre, Right };

class TraceTable {
public:
    static constexpr int kColumnCount = 10;
    static constexpr int kFrozenColumns = 7;  // stay in place when scrolling sideways
    // Rows beyond this many are not recorded (about 240 MB of rows); the
    // run itself goes on.
    static constexpr std::int64_t kMaxRows = 5'000'000;

    TraceTable() = default;
    TraceTable(const TraceTable&) = delete;
    TraceTable& operator=(const TraceTable&) = delete;

    void ClearTrace();
    // Chooses the last column: "Height" (the stack height, centred) or
    // "Stack3" (the third value from the top, right-aligned).
    void SetHeightColumn(bool height) { heightColumn_ = height; }
    bool heightColumn() const { return heightColumn_; }

    // Called once per fetched instruction: adds the row of the instruction
    // at (line, wordPosition) and fills the state columns of the row before
    // from the current state. hex selects hexadecimal numbers.
    void AddTraceRow(const PCodeStore& store, int line, int wordPosition,
                     const MachineState& state, bool hex);

    std::int64_t RowCount() const { return rowCount_; }
    // Step back: the rows after the first `rows` go; the run goes on from there.
    void KeepRows(std::int64_t rows) { rowCount_ = std::clamp<std::int64_t>(rows, 0, rowCount_); }
    // row from 1 to RowCount().
    const TraceRow& Row(std::int64_t row) const;
    // column from 1 to kColumnCount.
    std::string CellText(std::int64_t row, int column) const;
    // The whole row as cell texts joined by tabs.
    std::string RowText(std::int64_t row) const;

    std::string_view Heading(int column) const;
    static int ColumnWidth(int column);
    TraceAlignment Alignment(int column) const;
    std::string HeadingText() const;  // headings joined by tabs

private:
    static constexpr int kChunkShift = 12;  // 4096 rows, about 200 KB, per allocation
    static constexpr std::int64_t kChunkRows = std::int64_t{1} << kChunkShift;
    using Chunk = std::array<TraceRow, kChunkRows>;

    TraceRow& MutableRow(std::int64_t row);
    void WriteState(TraceRow& row, const MachineState& state, bool hex) const;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::int64_t rowCount_ = 0;
    bool heightColumn_ = false;
};

}  // namespace velkor

#pragma once
// The run trace: one row per instruction fetched in a traced run, with the
// machine state that instruction left behind. Rows are stored as numbers
// (a run can trace millions of instructions); the cell texts are made on
// demand, so a grid view can show the table without copying it.
//
// A row is written in two halves: the instruction columns when it is
// fetched, the state columns when the next instruction is fetched (the
// state after an instruction is only known then). The last row of a run
// therefore keeps empty state columns. Complete rows are stored as a few
// bytes each, so the row limit stays well under 100 MB.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "machine/machine_state.h"
#include "machine/trace_row.h"
#include "pcode/pcode_store.h"

namespace velkor {

enum class TraceAlignment { Left, Centre, Right };

class TraceTable {
public:
    static constexpr int kColumnCount = 10;
    static constexpr int kFrozenColumns = 7;  // stay in place when scrolling sideways
    // Rows beyond this many are not recorded; the run itself goes on.
    static constexpr std::int64_t kMaxRows = 5'000'000;
    // Nor are rows once their store reaches this size, which only a run that
    // keeps pushing large unrelated numbers comes near before the row limit.
    static constexpr std::size_t kMaxStoredBytes = 90'000'000;

    TraceTable() = default;
    TraceTable(const TraceTable&) = delete;
    TraceTable& operator=(const TraceTable&) = delete;

    void ClearTrace();
    // Chooses the last column: "Height" (the stack height, centred) or
    // "Stack3" (the third value from the top, right-aligned).
    void SetHeightColumn(bool height) { heightColumn_ = height; }

    // Called once per fetched instruction: adds the row of the instruction
    // at (line, wordPosition) and fills the state columns of the row before
    // from the current state. hex selects hexadecimal numbers.
    void AddTraceRow(const PCodeStore& store, int line, int wordPosition,
                     const MachineState& state, bool hex);

    std::int64_t RowCount() const { return rowCount_; }
    // No more rows are recorded (the row or byte limit was reached).
    bool Full() const { return rowCount_ >= kMaxRows || full_; }
    // row from 1 to RowCount().
    TraceRow Row(std::int64_t row) const;
    // column from 1 to kColumnCount.
    std::string CellText(std::int64_t row, int column) const;
    // The whole row as cell texts joined by tabs.
    std::string RowText(std::int64_t row) const;

    std::string_view Heading(int column) const;
    static int ColumnWidth(int column);
    TraceAlignment Alignment(int column) const;
    std::string HeadingText() const;  // headings joined by tabs

    // Memory the rows take, for the benchmarks.
    std::size_t StoredBytes() const;

private:
    TraceRow InstructionRow(const PCodeStore& store, int line, int wordPosition, bool hex);
    std::uint32_t InstructionId(const TraceRow& row);
    void WriteState(TraceRow& row, const MachineState& state, bool hex) const;

    // Rows but the last are kept as bytes (trace_codec.h), each against the
    // row before it; every kBlockRows-th row stands alone, so reading a row
    // decodes at most one block.
    static constexpr std::int64_t kBlockRows = 64;
    static constexpr std::size_t kPageBytes = std::size_t{1} << 20;

    void StoreRow(const TraceRow& row);
    void DecodeUpTo(std::int64_t row) const;

    std::vector<TraceRow> instructions_;  // the distinct instruction halves seen
    std::unordered_map<std::uint32_t, std::uint32_t> instructionAt_;  // PCode position -> instructions_ index
    std::vector<std::unique_ptr<std::uint8_t[]>> pages_;
    std::size_t pageUsed_ = kPageBytes;
    std::vector<std::uint64_t> blockStarts_;  // page * kPageBytes + offset of every block's first row
    TraceRow stored_{};   // the last row stored, the base for the next one
    TraceRow pending_{};  // the last row, whose state is written with the next
    std::int64_t rowCount_ = 0;
    bool heightColumn_ = false;
    bool full_ = false;

    // The row decoded last and where the one after it starts: sequential
    // reads (a grid painting its rows) decode each row once.
    mutable std::int64_t decodedRow_ = 0;
    mutable TraceRow decoded_{};
    mutable std::uint64_t nextOffset_ = 0;
};

}  // namespace velkor

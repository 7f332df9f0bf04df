// The trace rows: one per fetched instruction, its state columns written
// when the next instruction is fetched, in decimal or hexadecimal.
#include <limits>

#include "tests/machine/machine_fixture.h"
#include "machine/trace_table.h"

namespace velkor::test {
namespace {

class TraceTest : public MachineTest {
protected:
    std::string Cell(std::int64_t row, int column) const {
        return machine_.trace().CellText(row, column);
    }
};

TEST_F(TraceTest, HeadingsAndWidths) {
    Run({{}}, true);
    EXPECT_EQ(machine_.trace().HeadingText(),
              "Cycle\tPCode\tInstr\tParam\tFlags\tHeap\tMeth\tStack1\tStack2\tStack3");
    EXPECT_EQ(TraceTable::ColumnWidth(8), 55);
    EXPECT_EQ(machine_.trace().Alignment(10), TraceAlignment::Right);
    EXPECT_EQ(machine_.trace().Alignment(4), TraceAlignment::Left);
}

TEST_F(TraceTest, RowsShowInstructionsAndTheStateTheyLeft) {
    // forward(x + 1) with a global x: LDVG, LDIN, PLUS, FWRD on one line.
    Run({{Op::LDIN, 4, Op::STVG, 6}, {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::FWRD}}, true, {1, 6});
    const TraceTable& trace = machine_.trace();
    ASSERT_EQ(trace.RowCount(), 6);
    EXPECT_EQ(trace.RowText(1), "1\t1.1\tLDIN\t4\tPd U\t6\t0/0\t4\t\t");
    EXPECT_EQ(trace.RowText(3), "3\t2.1\tLDVG\t6\tPd U\t6\t0/0\t4\t\t");
    EXPECT_EQ(trace.RowText(4), "4\t2.3\tLDIN\t1\tPd U\t6\t0/0\t1\t4\t");
    EXPECT_EQ(trace.RowText(5), "5\t2.5\tPLUS\t\tPd U\t6\t0/0\t5\t\t");
    // The last row never gets its state.
    EXPECT_EQ(trace.RowText(6), "6\t2.6\tFWRD\t\t\t\t\t\t\t");
}

TEST_F(TraceTest, EmptyLineShowsNull) {
    Run({{}, {Op::LDIN, 1}}, true);
    EXPECT_EQ(Cell(1, 2), "1.1");
    EXPECT_EQ(Cell(1, 3), "NULL");
    EXPECT_EQ(Cell(2, 2), "2.1");
}

TEST_F(TraceTest, HexadecimalOperandsAndUnknownWords) {
    machine_.settings().pcodeHex = true;
    Run({{Op::LDIN, 7, Op::LDIN, -1, 0x0F, Op::LDIN, 300}}, true);
    EXPECT_EQ(Cell(1, 4), "07");
    EXPECT_EQ(Cell(2, 4), "FFFFFFFF");
    EXPECT_EQ(Cell(2, 8), "FFFFFFFF");
    EXPECT_EQ(Cell(2, 9), "07");
    EXPECT_EQ(Cell(3, 3), "? 0F");
    EXPECT_EQ(Cell(3, 4), "");
    EXPECT_EQ(Cell(4, 4), "12C");
    EXPECT_EQ(Cell(1, 6), "5");  // heap column stays decimal
}

TEST_F(TraceTest, DecimalUnknownWord) {
    Run({{-5, Op::NUL}}, true);
    EXPECT_EQ(Cell(1, 3), "? -5");
}

TEST_F(TraceTest, Stack3OrHeight) {
    Run({{Op::LDIN, 1, Op::LDIN, 2, Op::NUL}}, true);
    EXPECT_EQ(Cell(2, 8), "2");
    EXPECT_EQ(Cell(2, 9), "1");
    EXPECT_EQ(Cell(2, 10), "");

    machine_.settings().traceStackHeight = true;
    Run({{Op::LDIN, 1, Op::LDIN, 2, Op::NUL}}, true);
    EXPECT_EQ(machine_.trace().Heading(10), "Height");
    EXPECT_EQ(machine_.trace().Alignment(10), TraceAlignment::Centre);
    EXPECT_EQ(Cell(2, 10), "2");
}

TEST_F(TraceTest, FlagsAndMethodColumns) {
    Run({{Op::NDAT, Op::PNUP, Op::PSHM, 2, Op::NUL}}, true);
    EXPECT_EQ(Cell(1, 5), "Pd N");
    EXPECT_EQ(Cell(2, 5), "Pu N");
    EXPECT_EQ(Cell(3, 7), "2/1");
}

TEST_F(TraceTest, UntracedRunLeavesRowsAlone) {
    Run({{}, {}}, true);
    Run({{}}, false);
    EXPECT_EQ(machine_.trace().RowCount(), 2);
    Run({{}}, true);
    EXPECT_EQ(machine_.trace().RowCount(), 1);
}

TEST_F(TraceTest, ErrorRowIsTheLastRow) {
    Run({{Op::LDIN, 1, Op::LDIN, 0, Op::DIV, Op::LDIN, 3}}, true);
    EXPECT_EQ(machine_.trace().RowCount(), 3);
    EXPECT_EQ(Cell(3, 3), "DIV");
}

TEST_F(TraceTest, CellsOutsideTheTableAreEmpty) {
    Run({{}}, true);
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(Cell(1, 11), "");
}

TEST_F(TraceTest, RowsKeepTheNumberFormatTheyWereWrittenIn) {
    // The listing's format changes while the run yields after line 1.
    host_.SetOnEvents([&] { machine_.settings().pcodeHex = true; });
    Run({{Op::LDIN, 10}, {Op::LDIN, 11}}, true);
    EXPECT_EQ(Cell(1, 4), "10");
    EXPECT_EQ(Cell(1, 8), "0A");  // state written at the next fetch, in hexadecimal
    EXPECT_EQ(Cell(2, 4), "0B");
}

TEST_F(TraceTest, StateBetweenLinesIsTheStateAfterTheLastInstruction) {
    Run({{Op::LDIN, 1, Op::PNUP}, {Op::LDIN, 2}}, true);
    EXPECT_EQ(Cell(2, 5), "Pu U");
    EXPECT_EQ(Cell(2, 8), "1");
}

// Rows are stored against the row before them in blocks and pages: every
// row of a long trace, read in any order, holds exactly the state written,
// including numbers that jump by more than half the word range.
TEST(TraceStore, ManyRowsReadBackExactly) {
    auto store = MakeStore({{Op::LDIN, 7, Op::PLUS}, {Op::JUMP, 1}});
    TraceTable trace;
    MachineState state;
    constexpr std::int64_t kRows = 300'000;
    std::vector<std::array<Word, 5>> written;  // height, three stack values, heap
    std::uint32_t seed = 7;
    for (std::int64_t row = 1; row <= kRows; ++row) {
        seed = seed * 1664525u + 1013904223u;
        state.stackPointer = static_cast<int>(seed % 5);
        state.stack[1] = static_cast<Word>(row);
        state.stack[2] = row % 3 == 0 ? static_cast<Word>(seed) : state.stack[1] - 1;
        state.stack[3] = row % 7 == 0 ? std::numeric_limits<Word>::min() : std::numeric_limits<Word>::max();
        state.stack[4] = -static_cast<Word>(row);
        state.penDown = row % 11 != 0;
        const int height = state.stackPointer;
        std::array<Word, 5> values{height, 0, 0, 0, state.HeapTop()};
        for (int depth = 0; depth < 3 && depth < height; ++depth)
            values[static_cast<std::size_t>(depth + 1)] = state.stack[static_cast<std::size_t>(height - depth)];
        // The state written at this fetch belongs to the row before.
        if (row > 1) written.push_back(values);
        trace.AddTraceRow(*store, row % 2 == 0 ? 2 : 1, row % 2 == 0 ? 1 : 3, state, row % 5 == 0);
    }
    ASSERT_EQ(trace.RowCount(), kRows);
    const auto check = [&](std::int64_t row) {
        const TraceRow got = trace.Row(row);
        const std::array<Word, 5>& want = written[static_cast<std::size_t>(row - 1)];
        ASSERT_EQ(got.stackHeight, want[0]) << row;
        for (int depth = 0; depth < 3 && depth < want[0]; ++depth)
            ASSERT_EQ(got.stackTop[static_cast<std::size_t>(depth)], want[static_cast<std::size_t>(depth + 1)]) << row;
        ASSERT_EQ(got.heapTop, want[4]) << row;
        ASSERT_EQ(got.Has(TraceRowBit::PenDown), (row + 1) % 11 != 0) << row;
        ASSERT_EQ(got.opcodeWord, static_cast<Word>(row % 2 == 0 ? Op::JUMP : Op::PLUS)) << row;
    };
    for (std::int64_t row = 1; row < kRows; ++row) check(row);
    for (std::int64_t row = kRows - 1; row >= 1; row -= 997) check(row);
    EXPECT_EQ(trace.CellText(kRows, 3), "JUMP");
    EXPECT_EQ(trace.CellText(kRows, 8), "");
    EXPECT_LT(trace.StoredBytes(), static_cast<std::size_t>(kRows) * 20);
}

}  // namespace
}  // namespace velkor::test

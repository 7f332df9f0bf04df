/*
 * Checks PCodeListing, which lays out a PCodeStore's lines as grid rows in one of four notations
 * chosen by name through ParsePCodeNotation. The fixture fills the store one line at a time. Row
 * sets the notation and rebuilds the listing before reading a row, so every read reflects the
 * store as it is at that moment. Cases cover hex formatting, long lines that wrap onto
 * continuation rows, operands that cross a row break, words that are no opcode, unfinished
 * instructions, headings and column layout, and reads from stale or out-of-range cells.
 */
#include "diagnostics/pcode_listing.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace velkor {
namespace {

class PCodeListingTest : public ::testing::Test {
protected:
    // Words go to the line numbered by the current line count, which is the line just opened. A
    // failing ASSERT here returns from the helper only.
    void AddLine(std::initializer_list<Word> words) {
        ASSERT_TRUE(store.NewPCodeLine());
        for (Word w : words) ASSERT_TRUE(store.EmitWord(store.pcodeLineCount(), w));
    }
    // The optional is dereferenced, so only valid notation names may be passed. The display is set
    // before ShowPCodeListing, which builds the rows.
    std::string Row(int row, const char* notation) {
        listing.SetDisplay(*ParsePCodeNotation(notation));
        listing.ShowPCodeListing();
        return TabSeparated(RowCells(listing, row));
    }

    PCodeStore store;
    PCodeListing listing{store};
};

TEST_F(PCodeListingTest, FourNotationsOfOneLine) {
    AddLine({Op::LDIN, 5, Op::FWRD});
    struct Case {
        const char* notation;
        const char* row;
    };
    // In the hex notations the line number pads to two digits and operand 5 becomes "05".
    for (const Case& c : {Case{"decasm", "1\tLDIN\t5\tFWRD"}, Case{"hexasm", "01\tLDIN\t05\tFWRD"},
                          Case{"dec", "1\t16\t5\t96"}, Case{"hex", "01\t10\t05\t60"}}) {
        EXPECT_EQ(Row(0, c.notation), c.row) << c.notation;
    }
    EXPECT_EQ(listing.RowCount(), 1);
    EXPECT_EQ(listing.ColumnCount(), 4);
}

TEST_F(PCodeListingTest, HexNumbersUseTheWholeWordPattern) {
    EXPECT_EQ(FormatPCodeNumber(10, true), "0A");
    EXPECT_EQ(FormatPCodeNumber(179, true), "B3");
    EXPECT_EQ(FormatPCodeNumber(256, true), "100");
    EXPECT_EQ(FormatPCodeNumber(-1, true), "FFFFFFFF");
    EXPECT_EQ(FormatPCodeNumber(-1, false), "-1");
    EXPECT_EQ(FormatPCodeNumber(INT32_MIN, false), "-2147483648");
}

TEST_F(PCodeListingTest, LongLinesContinueOnRowsMarkedWithDots) {
    std::initializer_list<Word> pushes = {Op::LDIN, 1, Op::LDIN, 2, Op::LDIN, 3, Op::LDIN, 4,
                                          Op::LDIN, 5, Op::LDIN, 6, Op::LDIN, 7, Op::LDIN, 8,
                                          Op::LDIN, 9, Op::LDIN, 10, Op::LDIN, 11, Op::HALT};
    AddLine(pushes);  // 23 words
    // The 23 words wrap at ten per row, giving 10 + 10 + 3 words on three rows; the column count
    // of 11 is the line-number column plus ten word columns.
    EXPECT_EQ(Row(0, "dec"), "1\t16\t1\t16\t2\t16\t3\t16\t4\t16\t5");
    EXPECT_EQ(Row(1, "decasm"), "...\tLDIN\t6\tLDIN\t7\tLDIN\t8\tLDIN\t9\tLDIN\t10");
    EXPECT_EQ(Row(2, "decasm"), "...\tLDIN\t11\tHALT");
    EXPECT_EQ(listing.RowCount(), 3);
    EXPECT_EQ(listing.ColumnCount(), 11);
}

TEST_F(PCodeListingTest, OperandsSpanningARowBreakStayOperands) {
    // Word 10 is LDVV; its two operands are words 11 and 12 on the next row.
    AddLine({Op::PNUP, Op::PNUP, Op::PNUP, Op::PNUP, Op::PNUP, Op::PNUP, Op::PNUP, Op::PNUP, Op::PNUP,
             Op::LDVV, Op::LDIN, Op::FWRD, Op::RGHT});
    // LDVV's operands, words 11 and 12, stay numbers on the second row even though they hold
    // opcode values, and word 13 is read as an opcode again.
    EXPECT_EQ(Row(1, "decasm"), "...\t16\t96\tRGHT");
}

TEST_F(PCodeListingTest, UnfinishedInstructionAddsTheMissingArgumentsRow) {
    AddLine({Op::LDVG, 6, Op::IFNO});
    AddLine({Op::LDIN, 1});
    EXPECT_EQ(Row(0, "decasm"), "1\tLDVG\t6\tIFNO");
    // The error text is split across cells, which widens the grid to seven columns.
    EXPECT_EQ(Row(1, "decasm"), "\t\tError\t miss\ting\targum\tents");
    EXPECT_EQ(Row(2, "decasm"), "2\tLDIN\t1");
    EXPECT_EQ(listing.ColumnCount(), 7);
}

TEST_F(PCodeListingTest, WordsThatAreNoOpcodeAreMarked) {
    AddLine({300, 1, -5, Op::HALT});
    EXPECT_EQ(Row(0, "decasm"), "1\t?? 300\t? 1\t?? -5\tHALT");
    // In hex, -5 shows as its 32-bit pattern FFFFFFFB.
    EXPECT_EQ(Row(0, "hex"), "01\t?? 12C\t? 01\t?? FFFFFFFB\t38");
}

TEST_F(PCodeListingTest, LineTenInHexAndEmptyLinesHaveNoRow) {
    for (int i = 1; i <= 9; ++i) AddLine({});
    AddLine({Op::HALT});
    EXPECT_EQ(Row(0, "hexasm"), "0A\tHALT");
    EXPECT_EQ(listing.RowCount(), 1);
}

TEST_F(PCodeListingTest, HeadingsAndLayout) {
    AddLine({Op::LDIN, 5, Op::FWRD});
    listing.ShowPCodeListing();
    // The line-number column heads "PCode", and the word columns are headed by their position in
    // the row.
    EXPECT_EQ(TabSeparated(HeadingCells(listing)), "PCode\t.1\t.2\t.3");
    EXPECT_EQ(listing.FixedColumnCount(), 1);
    EXPECT_EQ(listing.Column(0).width, 40);
    EXPECT_EQ(listing.Column(3).width, 39);
    EXPECT_EQ(listing.Column(3).alignment, CellAlignment::Center);
    EXPECT_EQ(PCodeListingFontName(true), "Arial Narrow");
    EXPECT_EQ(PCodeListingFontName(false), "Courier New");
}

TEST_F(PCodeListingTest, EmptyStoreAndStaleViewsAreSafe) {
    listing.ShowPCodeListing();
    EXPECT_EQ(listing.RowCount(), 0);
    AddLine({Op::LDIN, 5, Op::FWRD});
    listing.ShowPCodeListing();
    store.ClearPCodeStore();  // the view has not been refreshed yet
    // The listing has not been rebuilt since the clear, yet reading its old row, a row past the
    // end or a negative column all return empty text.
    EXPECT_EQ(listing.Cell(0, 1), "");
    EXPECT_EQ(listing.Cell(5, 1), "");
    EXPECT_EQ(listing.Cell(0, -1), "");
}

TEST(PCodeNotation, NamesAndFlags) {
    // The first flag selects hex and the second mnemonics; names are matched exactly, so "DEC" and
    // "" are rejected, and the default display equals "decasm".
    EXPECT_EQ(ParsePCodeNotation("hexasm"), (PCodeDisplay{true, true}));
    EXPECT_EQ(ParsePCodeNotation("dec"), (PCodeDisplay{false, false}));
    EXPECT_FALSE(ParsePCodeNotation("DEC").has_value());
    EXPECT_FALSE(ParsePCodeNotation("").has_value());
    EXPECT_EQ(PCodeDisplay{}, (PCodeDisplay{false, true}));
}

}  // namespace
}  // namespace velkor

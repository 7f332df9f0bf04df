/*
 * Exercises EditorLines directly: a 1-based list of line texts with a current line, caret, in-line
 * selection, whole-line block and top line. It also covers the primitives that split, join,
 * delete, insert, swap, indent and unindent lines. Multi-line text is passed as pieces, each ended
 * by a carriage return. Swap and unindent write back what is needed to undo them, so calling the
 * inverse primitive restores the lines. An observer and a moved-lines listener are told which
 * lines changed and how far the later lines shifted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/editor_lines.h"
#include "editor_fakes.h"

namespace velkor {
namespace {

using testing::Lines;
using testing::SetLines;
using Texts = std::vector<std::string>;

// These are per-line flags for IndentLines and UnindentLines: kDone marks a line that gained or
// lost a blank, and kLeft marks a line left as it was.
const std::string kDone(1, '\x01');
const std::string kLeft(1, '\x00');

TEST(EditorLinesTest, StartsWithOneEmptyLine) {
    EditorLines lines;
    EXPECT_EQ(lines.LineCount(), 1);
    EXPECT_EQ(lines.LineText(1), "");
    EXPECT_EQ(lines.CurrentLine(), 1);
    EXPECT_EQ(lines.Caret(), 0);
    EXPECT_FALSE(lines.HasBlock());
    EXPECT_EQ(lines.TopLine(), 1);
}

TEST(EditorLinesTest, ReplacingTheLinesStartsAfresh) {
    EditorLines lines;
    lines.ReplaceLines({"a", "b", "c"});
    lines.MoveCaret(3, 1);
    lines.SelectBlock(1, 2);
    lines.SetTopLine(3);
    lines.ReplaceLines({"x", "y"});
    EXPECT_EQ(Lines(lines), Texts({"x", "y"}));
    EXPECT_EQ(lines.CurrentLine(), 1);
    EXPECT_EQ(lines.Caret(), 0);
    EXPECT_FALSE(lines.HasBlock());
    EXPECT_EQ(lines.TopLine(), 1);
    lines.ReplaceLines({});
    EXPECT_EQ(Lines(lines), Texts({""}));
}

TEST(EditorLinesTest, LineCountNeverFallsBelowOneAndReadsOutsideAreEmpty) {
    EditorLines lines;
    SetLines(lines, {"a", "b"});
    // A line count of 0 is raised to 1, and reading a line outside 1 to the count gives an empty
    // string.
    lines.SetLineCount(0);
    EXPECT_EQ(Lines(lines), Texts({"a"}));
    EXPECT_EQ(lines.LineText(0), "");
    EXPECT_EQ(lines.LineText(7), "");
    lines.SetLineText(4, "d");  // writing beyond the end raises the count
    EXPECT_EQ(Lines(lines), Texts({"a", "", "", "d"}));
}

TEST(EditorLinesTest, CaretAndSelectionStayInsideTheLine) {
    EditorLines lines;
    SetLines(lines, {"abcdef", "xy"});
    lines.MoveCaret(1, 4);
    lines.SetSelLength(10);
    EXPECT_EQ(lines.SelLength(), 2);
    lines.SetCurrentLine(2);  // shorter line: caret moves to its end
    EXPECT_EQ(lines.Caret(), 2);
    EXPECT_EQ(lines.SelLength(), 0);
    lines.SetCurrentLine(9);
    EXPECT_EQ(lines.CurrentLine(), 2);
}

TEST(EditorLinesTest, BlockIsNormalisedAndClearingKeepsTheCaretLine) {
    EditorLines lines;
    SetLines(lines, {"a", "b", "c", "d"});
    lines.MoveCaret(3, 1);
    lines.SelectBlock(4, 2);
    EXPECT_EQ(lines.BlockFirst(), 2);
    EXPECT_EQ(lines.BlockLast(), 4);
    lines.ClearBlock();
    EXPECT_FALSE(lines.HasBlock());
    EXPECT_EQ(lines.CurrentLine(), 3);
}

TEST(LinePrimitivesTest, SplitThenJoinRestoresTheLine) {
    EditorLines lines;
    SetLines(lines, {"first", "abcdef"});
    lines.SplitLine(2, 3, true);
    EXPECT_EQ(Lines(lines), Texts({"first", "abc", "def"}));
    EXPECT_EQ(lines.CurrentLine(), 3);
    EXPECT_EQ(lines.Caret(), 0);
    lines.JoinLines(2, 3);
    EXPECT_EQ(Lines(lines), Texts({"first", "abcdef"}));
    EXPECT_EQ(lines.CurrentLine(), 2);
    EXPECT_EQ(lines.Caret(), 3);
}

TEST(LinePrimitivesTest, SplitWithCaretUpStaysOnTheShortenedLine) {
    EditorLines lines;
    SetLines(lines, {"abcdef", "z"});
    lines.SplitLine(1, 4, false);
    EXPECT_EQ(Lines(lines), Texts({"abcd", "ef", "z"}));
    EXPECT_EQ(lines.CurrentLine(), 1);
    EXPECT_EQ(lines.Caret(), 4);
}

TEST(LinePrimitivesTest, JoinOfTheLastLineOnlyMovesTheCaret) {
    EditorLines lines;
    SetLines(lines, {"ab", "cd"});
    lines.JoinLines(2, 1);
    EXPECT_EQ(Lines(lines), Texts({"ab", "cd"}));
    EXPECT_EQ(lines.CurrentLine(), 2);
    EXPECT_EQ(lines.Caret(), 1);
}

TEST(LinePrimitivesTest, DeleteEveryLineThenInsertRestoresWithTheEmptyLineAfter) {
    EditorLines lines;
    SetLines(lines, {"a", "b", "c"});
    lines.SelectBlock(1, 3);
    // Deleting all three lines leaves one empty line. Inserting three pieces before it keeps that
    // empty line after them.
    lines.DeleteLines(1, 3);
    EXPECT_EQ(Lines(lines), Texts({""}));
    EXPECT_FALSE(lines.HasBlock());
    lines.InsertLines(1, 3, "a\rb\rc\r");
    EXPECT_EQ(Lines(lines), Texts({"a", "b", "c", ""}));
    EXPECT_EQ(lines.CurrentLine(), 1);
    EXPECT_EQ(lines.Caret(), 0);
}

TEST(LinePrimitivesTest, DeleteOfTheLastLinesLeavesAnExistingLineCurrent) {
    EditorLines lines;
    SetLines(lines, {"a", "b", "c", "d", "e"});
    lines.DeleteLines(3, 5);
    EXPECT_EQ(Lines(lines), Texts({"a", "b"}));
    EXPECT_EQ(lines.CurrentLine(), 2);
}

TEST(LinePrimitivesTest, InsertLinesCases) {
    struct Case {
        Texts before;
        int a, b;
        std::string text;
        Texts after;
    };
    // InsertLines(a, b, text) inserts b - a + 1 lines before line a, filled from the ended pieces
    // of text, and makes line a current. A piece without its ending is not used, a missing piece
    // gives an empty line, and extra pieces are dropped.
    const Case cases[] = {
        {{"x", "y"}, 2, 3, "p\rq\r", {"x", "p", "q", "y"}},
        {{"x", "y"}, 3, 4, "p\rq\r", {"x", "y", "p", "q"}},        // after the last line
        {{"x", "y"}, 1, 2, "p\rq", {"p", "", "x", "y"}},           // unended last piece ignored
        {{"x"}, 1, 1, "p\rq\rr\r", {"p", "x"}},                    // no more pieces than lines
    };
    for (const Case& c : cases) {
        EditorLines lines;
        SetLines(lines, c.before);
        lines.InsertLines(c.a, c.b, c.text);
        EXPECT_EQ(Lines(lines), c.after) << c.text;
        EXPECT_EQ(lines.CurrentLine(), c.a);
    }
}

TEST(LinePrimitivesTest, SwapTwiceRestoresAlsoWhenTheTextIsLonger) {
    EditorLines lines;
    SetLines(lines, {"a", "b", "c", "d"});
    std::string text = "P\rQ\r";
    lines.SwapLines(2, 3, text);
    EXPECT_EQ(Lines(lines), Texts({"a", "P", "Q", "d"}));
    EXPECT_EQ(text, "b\rc\r");
    lines.SwapLines(2, 3, text);
    EXPECT_EQ(Lines(lines), Texts({"a", "b", "c", "d"}));
    EXPECT_EQ(text, "P\rQ\r");

    std::string longer = "P\rQ\rR\r";
    lines.SwapLines(2, 3, longer);
    EXPECT_EQ(Lines(lines), Texts({"a", "P", "Q", "d"}));
    lines.SwapLines(2, 3, longer);
    EXPECT_EQ(Lines(lines), Texts({"a", "b", "c", "d"}));
}

TEST(LinePrimitivesTest, SwapPastTheEndAddsLinesAndSwappingBackRemovesThem) {
    EditorLines lines;
    SetLines(lines, {"a", "b", "c"});
    std::string text = "P\rQ\rR\r";
    lines.SwapLines(2, 4, text);
    EXPECT_EQ(Lines(lines), Texts({"a", "P", "Q", "R"}));
    EXPECT_EQ(text, "b\rc\r");
    lines.SwapLines(2, 4, text);
    EXPECT_EQ(Lines(lines), Texts({"a", "b", "c"}));
    lines.SwapLines(2, 4, text);
    EXPECT_EQ(Lines(lines), Texts({"a", "P", "Q", "R"}));
}

TEST(LinePrimitivesTest, SwapBackKeepsLinesThatFollowTheBlock) {
    // A line appended after a paste over that lengthened the program must
    // survive when the paste over is swapped back.
    EditorLines lines;
    SetLines(lines, {"a", "b"});
    std::string text = "P\rQ\r";
    lines.SwapLines(2, 3, text);
    lines.SetLineText(4, "tail");
    lines.SwapLines(2, 3, text);
    EXPECT_EQ(Lines(lines), Texts({"a", "b", "tail"}));
}

TEST(LinePrimitivesTest, IndentThenUnindentWithItsFlagsRestores) {
    EditorLines lines;
    SetLines(lines, {"a", " b", "", "c"});
    std::string flags;
    // With empty flags, every line from 1 to 3 gains a leading blank, the empty line included, and
    // each is marked kDone. Unindenting with those flags removes each blank and leaves the flags
    // unchanged.
    lines.IndentLines(1, 3, flags);
    EXPECT_EQ(Lines(lines), Texts({" a", "  b", " ", "c"}));
    EXPECT_EQ(flags, kDone + kDone + kDone);
    lines.UnindentLines(1, 3, flags);
    EXPECT_EQ(Lines(lines), Texts({"a", " b", "", "c"}));
    EXPECT_EQ(flags, kDone + kDone + kDone);
}

TEST(LinePrimitivesTest, UnindentRecordsWhichLinesLostABlank) {
    EditorLines lines;
    SetLines(lines, {"a", " b", "", "  c"});
    std::string flags;
    // Unindent removes one blank from each line that starts with one and marks it kDone; it marks
    // the other lines kLeft. Indenting with those flags adds blanks only to the kDone lines.
    lines.UnindentLines(1, 4, flags);
    EXPECT_EQ(Lines(lines), Texts({"a", "b", "", " c"}));
    EXPECT_EQ(flags, kLeft + kDone + kLeft + kDone);
    lines.IndentLines(1, 4, flags);  // undo puts blanks back only where taken
    EXPECT_EQ(Lines(lines), Texts({"a", " b", "", "  c"}));

    std::string none;
    SetLines(lines, {"x", "y"});
    lines.UnindentLines(1, 2, none);
    EXPECT_EQ(Lines(lines), Texts({"x", "y"}));
    EXPECT_EQ(none, kLeft + kLeft);
}

TEST(LinePrimitivesTest, PrimitivesIgnoreLineNumbersBelowOne) {
    EditorLines lines;
    SetLines(lines, {"a", "b"});
    std::string text = "x\r";
    lines.JoinLines(0, 0);
    lines.SplitLine(-1, 0, true);
    lines.InsertLines(0, 0, text);
    lines.SwapLines(0, -2, text);
    lines.DeleteLines(3, 9);
    EXPECT_EQ(Lines(lines), Texts({"a", "b"}));
}

class RecordingObserver : public EditorLinesObserver {
public:
    std::vector<std::pair<int, int>> texts;
    std::vector<std::pair<int, int>> counts;
    void LineTextsChanged(int first, int last) override { texts.emplace_back(first, last); }
    void LineCountChanged(int oldCount, int newCount) override { counts.emplace_back(oldCount, newCount); }
};

TEST(EditorLinesTest, ObserverHearsOnlyTheTouchedLines) {
    EditorLines lines;
    SetLines(lines, {"a", "b", "c", "d", "e"});
    RecordingObserver observer;
    lines.SetObserver(&observer);
    std::string flags;
    lines.IndentLines(2, 3, flags);
    ASSERT_EQ(observer.texts.size(), 1u);
    EXPECT_EQ(observer.texts[0], std::make_pair(2, 3));
    lines.SplitLine(5, 0, true);
    ASSERT_EQ(observer.counts.size(), 1u);
    EXPECT_EQ(observer.counts[0], std::make_pair(5, 6));
    // The observer is declared after lines, so it is destroyed first; detaching it here leaves
    // lines with no pointer to it.
    lines.SetObserver(nullptr);
}

// Marks kept by line number (breakpoints) follow their lines through the
// primitives that move lines.
TEST(EditorLinesTest, PrimitivesThatMoveLinesSayWhichAndHowFar) {
    struct Moved {
        int first;
        int delta;
        bool operator==(const Moved&) const = default;
    };
    const struct {
        const char* name;
        std::function<void(EditorLines&)> act;
        std::vector<Moved> moved;
    } cases[] = {
        {"split inside", [](EditorLines& l) { l.SplitLine(2, 1, true); }, {{3, 1}}},
        {"split at the start", [](EditorLines& l) { l.SplitLine(2, 0, true); }, {{2, 1}}},
        {"join", [](EditorLines& l) { l.JoinLines(2, 1); }, {{4, -1}}},
        {"delete", [](EditorLines& l) { l.DeleteLines(2, 3); }, {{4, -2}}},
        {"insert", [](EditorLines& l) { l.InsertLines(2, 4, "a\nb\nc\n"); }, {{2, 3}}},
        {"edit a line", [](EditorLines& l) { l.SetLineText(2, "x"); }, {}},
    };
    for (const auto& c : cases) {
        EditorLines lines;
        SetLines(lines, {"one", "two", "three", "four"});
        std::vector<Moved> moved;
        lines.SetLinesMovedListener([&](int first, int delta) { moved.push_back({first, delta}); });
        c.act(lines);
        EXPECT_TRUE(moved == c.moved) << c.name;
    }
}

}  // namespace
}  // namespace velkor

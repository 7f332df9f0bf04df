/*
 * Drives LineDragSelection with mouse down, move and up events over a grid of 16-pixel rows, and
 * checks the whole-line block it leaves in EditorLines. A press records the anchor line and the
 * caret column. Each move reselects from the anchor to the line under the pointer, and scrolls
 * when the pointer is above or below the grid. The release clears the anchor.
 */
#include <gtest/gtest.h>

#include "editor/line_drag_selection.h"
#include "editor_fakes.h"

namespace velkor {
namespace {

using testing::SetLines;

class LineDragSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { SetLines(lines, std::vector<std::string>(40, "text")); }
    // A grid showing 10 rows of 16 pixels.
    const GridGeometry grid{16, 300, 164};
    EditorLines lines;
    LineDragSelection drag;
};

TEST_F(LineDragSelectionTest, DraggingSelectsWholeLinesFromTheAnchor) {
    lines.MoveCaret(3, 2);
    drag.TurtleGridMouseDown(lines, true, 50, 2 * 16 + 3, grid);
    EXPECT_EQ(drag.dragAnchorLine, 3);
    EXPECT_EQ(drag.dragAnchorPos, 2);
    drag.TurtleGridMouseMove(lines, true, 50, 6 * 16 + 8, grid);
    EXPECT_EQ(lines.BlockFirst(), 3);
    EXPECT_EQ(lines.BlockLast(), 7);
    drag.TurtleGridMouseMove(lines, true, 50, 0, grid);  // back above the anchor
    EXPECT_EQ(lines.BlockFirst(), 1);
    EXPECT_EQ(lines.BlockLast(), 3);
    drag.TurtleGridMouseUp();
    EXPECT_EQ(drag.dragAnchorY, -1);
}

TEST_F(LineDragSelectionTest, ASmallMoveOnTheAnchorLineSelectsNothing) {
    lines.MoveCaret(2, 3);
    drag.TurtleGridMouseDown(lines, true, 50, 20, grid);
    lines.SelectBlock(1, 4);
    drag.TurtleGridMouseMove(lines, true, 50, 24, grid);
    EXPECT_FALSE(lines.HasBlock());
    EXPECT_EQ(lines.Caret(), 3);
    drag.TurtleGridMouseMove(lines, true, 50, 25, grid);  // five pixels away: a block
    EXPECT_TRUE(lines.HasBlock());
}

TEST_F(LineDragSelectionTest, DraggingAboveTheGridScrollsUpToLineOne) {
    lines.SetTopLine(4);
    drag.TurtleGridMouseDown(lines, true, 50, 40, grid);
    for (int move = 0; move < 6; ++move) drag.TurtleGridMouseMove(lines, true, 50, -20, grid);
    EXPECT_EQ(lines.TopLine(), 1);
    EXPECT_EQ(lines.BlockFirst(), 1);
    EXPECT_EQ(lines.BlockLast(), 6);
}

TEST_F(LineDragSelectionTest, DraggingBelowTheGridScrollsDownUntilTheLastLine) {
    drag.TurtleGridMouseDown(lines, true, 50, 0, grid);
    for (int move = 0; move < 50; ++move) drag.TurtleGridMouseMove(lines, true, 50, 400, grid);
    EXPECT_EQ(lines.TopLine(), 31);  // 40 lines, 10 visible
    EXPECT_EQ(lines.BlockLast(), 40);
}

TEST_F(LineDragSelectionTest, PressesOutsideTheTextAreaStartNoDrag) {
    drag.TurtleGridMouseDown(lines, true, 0, 20, grid);
    drag.TurtleGridMouseDown(lines, true, 300 - 24, 20, grid);
    drag.TurtleGridMouseDown(lines, false, 50, 20, grid);
    drag.TurtleGridMouseMove(lines, true, 50, 100, grid);
    EXPECT_FALSE(lines.HasBlock());
}

}  // namespace
}  // namespace velkor

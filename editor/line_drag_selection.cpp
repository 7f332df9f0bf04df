/*
 * Turns left-button drags over the line grid into a whole-line block selection. A press records
 * the anchor: its pixel row, the line under it and the caret. Each move finds the line under the
 * mouse, scrolls one line when that line lies past the visible rows, and selects from the anchor
 * line to it. TurtleGridMouseUp sets dragAnchorY to -1, after which moves do nothing.
 */
#include "editor/line_drag_selection.h"

#include <algorithm>
#include <cstdlib>

namespace velkor {

namespace {

bool InTextArea(int x, const GridGeometry& grid) { return x > 0 && x < grid.width - kScrollBarStrip; }

// At least 1, so the divisions by the row height below cannot divide by zero.
int RowHeight(const GridGeometry& grid) { return std::max(grid.rowHeight, 1); }

}  // namespace

void LineDragSelection::TurtleGridMouseDown(const EditorLines& lines, bool leftButton, int x, int y,
                                            const GridGeometry& grid) {
    if (!leftButton || !InTextArea(x, grid)) return;
    dragAnchorY = std::clamp(y, 0, std::max(grid.height, 0));
    dragAnchorLine = lines.TopLine() + dragAnchorY / RowHeight(grid);
    dragAnchorPos = lines.Caret();
}

void LineDragSelection::TurtleGridMouseMove(EditorLines& lines, bool leftButton, int x, int y,
                                            const GridGeometry& grid) {
    if (!leftButton || !InTextArea(x, grid) || dragAnchorY < 0) return;
    // Offset of the last row counted as visible below the top line: height 324 and rowHeight 16
    // give 320 / 16 - 1 = 19, so lines top..top+19 are visible.
    const int visibleBelowTop = (grid.height - 4) / RowHeight(grid) - 1;
    int line = lines.TopLine() + y / RowHeight(grid);
    // Integer division truncates toward zero, so y = -5 with rows of 16 still gives the top line;
    // scrolling up starts only a full row above the grid.
    if (line < lines.TopLine()) {
        if (lines.TopLine() > 1) lines.SetTopLine(lines.TopLine() - 1);
        line = lines.TopLine();
    }
    if (line > lines.TopLine() + visibleBelowTop) {
        if (lines.LineCount() > lines.TopLine() + visibleBelowTop) lines.SetTopLine(lines.TopLine() + 1);
        line = lines.TopLine() + visibleBelowTop;
    }
    line = std::min(line, lines.LineCount());
    if (std::abs(y - dragAnchorY) < kDragSlack && line == dragAnchorLine) {
        lines.ClearBlock();
        lines.SetCaret(dragAnchorPos);
    } else {
        lines.SelectBlock(std::min(dragAnchorLine, line), std::max(dragAnchorLine, line));
    }
}

}  // namespace velkor

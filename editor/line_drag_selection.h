#pragma once
// Selecting a block of whole lines by dragging the mouse over the line grid,
// scrolling one line per move while the mouse is above or below the grid.
// Positions are pixels relative to the grid; the strip of the vertical
// scroll bar at the right edge does not take part.
#include "editor/editor_lines.h"

namespace velkor {

struct GridGeometry {
    int rowHeight = 16;
    int width = 0;
    int height = 0;
};

// Width at the grid's right edge that belongs to the scroll bar.
constexpr int kScrollBarStrip = 24;
// A drag that stays this close to its start on the same line selects nothing.
constexpr int kDragSlack = 5;

class LineDragSelection {
public:
    void TurtleGridMouseDown(const EditorLines& lines, bool leftButton, int x, int y, const GridGeometry& grid);
    void TurtleGridMouseMove(EditorLines& lines, bool leftButton, int x, int y, const GridGeometry& grid);
    void TurtleGridMouseUp() { dragAnchorY = -1; }
    // A move only selects while a press inside the text area started the drag.

    int dragAnchorY = -1;
    int dragAnchorLine = -1;
    int dragAnchorPos = 0;
};

}  // namespace velkor

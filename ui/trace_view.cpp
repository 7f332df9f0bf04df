/*
 * Presents the run trace as a TableView, shifting the grid's 0-based indices to the trace's
 * 1-based ones, with fixed column counts taken from TraceTable's constants.
 */
#include "ui/trace_view.h"

#include <algorithm>
#include <limits>

#include "machine/trace_table.h"

namespace velkor::ui {
namespace {

// Centre, and any value the switch does not list, maps to Center.
CellAlignment GridAlignment(TraceAlignment alignment) {
    switch (alignment) {
        case TraceAlignment::Left: return CellAlignment::Left;
        case TraceAlignment::Right: return CellAlignment::Right;
        case TraceAlignment::Centre: break;
    }
    return CellAlignment::Center;
}

}  // namespace

// The grid counts rows and columns from 0, the trace from 1.
int TraceTableView::RowCount() const {
    // The trace counts rows in 64 bits, so the count is capped at the largest int. Any rows beyond
    // that cap are not shown.
    return static_cast<int>(std::min<std::int64_t>(trace_.RowCount(), std::numeric_limits<int>::max()));
}

int TraceTableView::ColumnCount() const { return TraceTable::kColumnCount; }

int TraceTableView::FixedColumnCount() const { return TraceTable::kFrozenColumns; }

ColumnInfo TraceTableView::Column(int column) const {
    return {std::string(trace_.Heading(column + 1)), TraceTable::ColumnWidth(column + 1),
            GridAlignment(trace_.Alignment(column + 1))};
}

std::string TraceTableView::Cell(int row, int column) const { return trace_.CellText(row + 1, column + 1); }

}  // namespace velkor::ui

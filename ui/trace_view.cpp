#include "ui/trace_view.h"

#include <algorithm>
#include <limits>

#include "ui/trace_cells.h"

namespace velkor::ui {

int TraceTableView::RowCount() const {
    return static_cast<int>(std::min<std::int64_t>(TraceRowCount(trace_), std::numeric_limits<int>::max()));
}

int TraceTableView::ColumnCount() const { return TraceColumnCount(); }

int TraceTableView::FixedColumnCount() const { return TraceFrozenColumns(); }

ColumnInfo TraceTableView::Column(int column) const {
    const TraceColumnInfo info = TraceColumn(trace_, column);
    const CellAlignment alignment = info.alignment == TraceAlign::Left    ? CellAlignment::Left
                                    : info.alignment == TraceAlign::Right ? CellAlignment::Right
                                                                          : CellAlignment::Center;
    return {info.heading, info.width, alignment};
}

std::string TraceTableView::Cell(int row, int column) const { return TraceCell(trace_, row, column); }

}  // namespace velkor::ui

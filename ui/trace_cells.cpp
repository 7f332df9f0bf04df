/*
 * Translates the grid's 0-based rows and columns into the trace table's 1-based ones, and copies a
 * column's heading, width and alignment into a TraceColumnInfo.
 */
#include "ui/trace_cells.h"

#include "machine/trace_table.h"

namespace velkor::ui {

std::int64_t TraceRowCount(const TraceTable& trace) { return trace.RowCount(); }

int TraceColumnCount() { return TraceTable::kColumnCount; }

int TraceFrozenColumns() { return TraceTable::kFrozenColumns; }

// Grid cell (0, 0) reads trace cell (1, 1).
std::string TraceCell(const TraceTable& trace, std::int64_t row, int column) {
    return trace.CellText(row + 1, column + 1);
}

TraceColumnInfo TraceColumn(const TraceTable& trace, int column) {
    TraceColumnInfo info;
    info.heading = std::string(trace.Heading(column + 1));
    info.width = TraceTable::ColumnWidth(column + 1);
    // Each trace alignment maps to the TraceAlign value of the same name.
    switch (trace.Alignment(column + 1)) {
        case CellAlignment::Left: info.alignment = TraceAlign::Left; break;
        case CellAlignment::Right: info.alignment = TraceAlign::Right; break;
        case CellAlignment::Centre: info.alignment = TraceAlign::Centre; break;
    }
    return info;
}

}  // namespace velkor::ui

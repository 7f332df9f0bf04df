#pragma once
// Reads the run trace's cells for the trace grid's view. Kept apart from the
// view so that the machine's trace header and the grid interface need not
// meet in one file.
#include <cstdint>
#include <string>

namespace velkor {
class TraceTable;
}

namespace velkor::ui {

enum class TraceAlign { Left, Centre, Right };

struct TraceColumnInfo {
    std::string heading;
    int width = 0;
    TraceAlign alignment = TraceAlign::Centre;
};

std::int64_t TraceRowCount(const TraceTable& trace);
int TraceColumnCount();
int TraceFrozenColumns();
// row and column from 0, as the grid counts them.
std::string TraceCell(const TraceTable& trace, std::int64_t row, int column);
TraceColumnInfo TraceColumn(const TraceTable& trace, int column);

}  // namespace velkor::ui

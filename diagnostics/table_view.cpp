/*
 * Reads a TableView column by column into plain strings, either one row's cells or the headings,
 * and joins such a list into one tab-separated line for text output.
 */
#include "diagnostics/table_view.h"

namespace velkor {

std::vector<std::string> RowCells(const TableView& view, int row) {
    const int columns = view.ColumnCount();
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) cells.push_back(view.Cell(row, c));
    return cells;
}

std::vector<std::string> HeadingCells(const TableView& view) {
    const int columns = view.ColumnCount();
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) cells.push_back(view.Heading(c));
    return cells;
}

std::string TabSeparated(const std::vector<std::string>& cells) {
    std::size_t used = cells.size();
    while (used > 0 && cells[used - 1].empty()) --used;
    std::string text;
    for (std::size_t i = 0; i < used; ++i) {
        if (i > 0) text += '\t';
        text += cells[i];
    }
    return text;
}

}  // namespace velkor

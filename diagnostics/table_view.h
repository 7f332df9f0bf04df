#pragma once
// A read-only grid as a view over data the compiler owns. Rows and columns
// are numbered from 0 here (column 0 is the grid's first column); cells are
// computed on demand from the tables, so a view is cheap to keep and to
// wrap in a widget model or print as text.
#include <string>
#include <vector>

namespace velkor {

enum class CellAlignment { Left, Center, Right };

struct ColumnInfo {
    std::string heading;
    int width = 64;  // pixels, as the window lays the grid out
    CellAlignment alignment = CellAlignment::Left;
};

class TableView {
public:
    virtual ~TableView() = default;

    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual ColumnInfo Column(int column) const = 0;
    virtual std::string Cell(int row, int column) const = 0;

    // Leading columns that stay in place when the grid scrolls sideways.
    virtual int FixedColumnCount() const { return 0; }

    // Re-reads whatever layout the view derives from its data; call after
    // the data changed (a compilation). Views without such layout need none.
    virtual void Refresh() {}

    std::string Heading(int column) const { return Column(column).heading; }
};

// The cells of one row, or of the heading row.
std::vector<std::string> RowCells(const TableView& view, int row);
std::vector<std::string> HeadingCells(const TableView& view);

// Cells joined by one tab each, trailing empty cells left out.
std::string TabSeparated(const std::vector<std::string>& cells);

}  // namespace velkor

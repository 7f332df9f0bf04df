#pragma once
// RunGrid's view: the machine's run trace as a TableView, its cells made on
// demand from the compactly stored rows.
#include "diagnostics/table_view.h"

namespace velkor {
class TraceTable;
}

namespace velkor::ui {

class TraceTableView final : public TableView {
public:
    explicit TraceTableView(const TraceTable& trace) : trace_(trace) {}

    int RowCount() const override;
    int ColumnCount() const override;
    ColumnInfo Column(int column) const override;
    std::string Cell(int row, int column) const override;
    int FixedColumnCount() const override;

private:
    const TraceTable& trace_;
};

}  // namespace velkor::ui

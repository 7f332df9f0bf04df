#pragma once
// One Qt table model for every grid of the window: it adapts a TableView,
// whose cells the core computes on demand, so a compilation or a run of any
// size is shown without copying a single cell. The grids tell the model when
// their data changed: Refresh after a compilation, SyncRows while a trace
// grows.
#include <QAbstractTableModel>

namespace velkor {
class TableView;
}

class QTableView;

namespace velkor::ui {

class TableViewModel : public QAbstractTableModel {
public:
    explicit TableViewModel(QObject* parent = nullptr);

    // Shows another view (or none); the model does not own it.
    void SetView(const TableView* view);
    const TableView* View() const { return view_; }

    // The view's data changed everywhere (a new compilation): reset and show
    // its rows.
    void Refresh();
    // Shows no rows until the next Refresh, keeping the view's headings and
    // column widths (a new program, or a compilation that left the trace).
    void ClearRows();
    bool RowsShown() const { return rowsShown_; }
    // Only rows were appended or removed at the end (a growing trace):
    // announce the difference, keeping the scroll position and selection.
    // Nothing while the rows are cleared.
    void SyncRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TableView* view_ = nullptr;
    int rows_ = 0;     // row count the attached views were told about
    int columns_ = 0;  // column count the attached views were told about
    bool rowsShown_ = false;
};

// Gives a grid the look of the analysis tables: read-only, fixed row
// heights (cheap for long traces), no row header, the view's column widths.
void SetUpGrid(QTableView* grid, TableViewModel* model);
// Applies the view's column widths to the grid's header.
void ApplyColumnWidths(QTableView* grid, const TableView& view);

}  // namespace velkor::ui

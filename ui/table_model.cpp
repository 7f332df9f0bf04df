/*
 * Adapts a TableView to Qt's table model by asking the view for every cell, heading, alignment and
 * fixed-column count on demand, and by storing only the row and column counts it has announced to
 * the grids. Refresh resets the model and shows all the view's rows, ClearRows hides the rows but
 * keeps the columns, and SyncRows announces only rows added or removed at the end. SetUpGrid
 * configures a QTableView around such a model, and after every reset it reapplies the view's
 * column widths and fits the headings.
 */
#include "ui/table_model.h"

#include <QHeaderView>
#include <QPalette>
#include <QTableView>

#include "diagnostics/table_view.h"
#include "ui/frozen_columns.h"
#include "ui/grid_rows.h"
#include "ui/whole_text.h"

namespace velkor::ui {
namespace {

// Left and Right are also centred vertically; Center, and any value the switch does not list,
// falls through to AlignCenter.
Qt::Alignment ToQt(CellAlignment alignment) {
    switch (alignment) {
        case CellAlignment::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case CellAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case CellAlignment::Center: break;
    }
    return Qt::AlignCenter;
}

}  // namespace

TableViewModel::TableViewModel(QObject* parent) : QAbstractTableModel(parent) {}

// Refresh runs at once, so attaching a view shows its rows even after an earlier ClearRows.
void TableViewModel::SetView(const TableView* view) {
    view_ = view;
    Refresh();
}

void TableViewModel::Refresh() {
    beginResetModel();
    rowsShown_ = true;
    // With no view the grid has no rows and no columns.
    rows_ = view_ != nullptr ? view_->RowCount() : 0;
    columns_ = view_ != nullptr ? view_->ColumnCount() : 0;
    endResetModel();
}

void TableViewModel::ClearRows() {
    beginResetModel();
    rowsShown_ = false;
    rows_ = 0;
    // The column count is still read so the headings stay visible while there are no rows.
    columns_ = view_ != nullptr ? view_->ColumnCount() : 0;
    endResetModel();
}

void TableViewModel::SyncRows() {
    // While the rows are cleared, a growing view is ignored until the next Refresh.
    if (!rowsShown_) return;
    const int now = view_ != nullptr ? view_->RowCount() : 0;
    const int columnsNow = view_ != nullptr ? view_->ColumnCount() : 0;
    // A change in the column count cannot be announced as row changes, so the whole model is
    // reset.
    if (columnsNow != columns_) {
        Refresh();
        return;
    }
    // For example, with rows_ 5 and now 8, rows 5 to 7 are inserted and row 4 is repainted.
    if (now > rows_) {
        // The previous last row gains its state columns when the next row
        // arrives, so it is repainted too.
        const int oldLast = rows_ - 1;
        beginInsertRows({}, rows_, now - 1);
        rows_ = now;
        endInsertRows();
        if (oldLast >= 0) emit dataChanged(index(oldLast, 0), index(oldLast, columns_ - 1));
    } else if (now < rows_) {
        beginRemoveRows({}, now, rows_ - 1);
        rows_ = now;
        endRemoveRows();
    }
}

int TableViewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TableViewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TableViewModel::data(const QModelIndex& index, int role) const {
    // This checks the view's live counts rather than rows_, so an index beyond a view that has
    // shrunk gives an empty value.
    if (view_ == nullptr || !index.isValid() || index.row() >= view_->RowCount() ||
        index.column() >= view_->ColumnCount())
        return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(view_->Cell(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQt(view_->Column(index.column()).alignment));
    // Fixed columns have the look of buttons, like the headings.
    if (role == Qt::BackgroundRole && index.column() < view_->FixedColumnCount())
        return QPalette().brush(QPalette::Button);
    return {};
}

QVariant TableViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headings exist, because SetUpGrid hides the vertical header.
    if (view_ == nullptr || orientation != Qt::Horizontal || section >= view_->ColumnCount()) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(view_->Heading(section));
    return {};
}

void ApplyColumnWidths(QTableView* grid, const TableView& view) {
    for (int c = 0; c < view.ColumnCount(); ++c) grid->setColumnWidth(c, view.Column(c).width);
}

void SetUpGrid(QTableView* grid, TableViewModel* model) {
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    KeepGridRowHeight(*grid);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setItemDelegate(new WholeTextDelegate(grid));
    // A reset may bring a different view or different columns, so the widths and the heading fit
    // are redone each time.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, model] {
        if (model->View() != nullptr) ApplyColumnWidths(grid, *model->View());
        FitHeadings(*grid);
    });
    // The frozen count is read from the model's current view each time it is asked. The cast
    // relies on the grid's model being the TableViewModel set above.
    FreezeLeadingColumns(grid, [](const QTableView* view) {
        const auto* tableModel = static_cast<const TableViewModel*>(view->model());
        return tableModel->View() != nullptr ? tableModel->View()->FixedColumnCount() : 0;
    });
}

}  // namespace velkor::ui

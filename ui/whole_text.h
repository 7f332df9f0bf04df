#pragma once
// Texts shown whole in the fixed widths of the analysis grids: a cell or
// heading whose text is wider than its column is drawn in a smaller size of
// the grid's font rather than cut or elided, since a number missing its
// last digits reads as another number.
#include <QStyledItemDelegate>

class QTableView;

namespace velkor::ui {

// Draws each cell in the largest size of the grid's font, down to a
// readable least, in which its text fits its column.
class WholeTextDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Sets the grid's heading font to the largest size, up to the grid's own,
// in which every heading fits its column; the fixed-column view copies it.
void FitHeadings(QTableView& grid);

}  // namespace velkor::ui

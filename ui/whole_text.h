#pragma once
// Texts shown whole in the fixed widths of the analysis grids: a cell or
// heading whose text is wider than its column is drawn in a smaller size of
// the grid's font rather than cut or elided, since a number missing its
// last digits reads as another number.
#include <QFont>
#include <QStyledItemDelegate>

class QTableView;

namespace velkor::ui {

// The font, made smaller if need be (down to a readable least), in which
// `text` fits `width` pixels.
QFont FittingFont(const QFont& font, const QString& text, int width);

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

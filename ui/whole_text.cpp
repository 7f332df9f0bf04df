#include "ui/whole_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace velkor::ui {
namespace {

constexpr int kLeastPixels = 7;

int PixelSize(const QFont& font) { return QFontInfo(font).pixelSize(); }

}  // namespace

// Measured as the style lays out a cell, so what fits here is drawn whole.
void WholeTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* view = qobject_cast<const QTableView*>(option->widget);
    if (view == nullptr || option->text.isEmpty()) return;
    const int room = view->columnWidth(index.column()) - (view->showGrid() ? 1 : 0);
    QFont font = option->font;
    for (int pixels = PixelSize(font);; --pixels) {
        font.setPixelSize(pixels);
        option->font = font;
        option->fontMetrics = QFontMetrics(font);
        const QSize needed = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, option, QSize(), view);
        if (needed.width() <= room || pixels <= kLeastPixels) return;
    }
}

// Every heading measured by the header itself, in the font it would take.
void FitHeadings(QTableView& grid) {
    QHeaderView* headings = grid.horizontalHeader();
    QFont font = grid.font();
    for (int pixels = PixelSize(font);; --pixels) {
        font.setPixelSize(pixels);
        headings->setFont(font);
        bool fits = true;
        for (int column = 0; column < grid.model()->columnCount() && fits; ++column)
            fits = headings->sectionSizeHint(column) <= grid.columnWidth(column);
        if (fits || pixels <= kLeastPixels) return;
    }
}

}  // namespace velkor::ui

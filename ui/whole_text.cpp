#include "ui/whole_text.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

namespace velkor::ui {
namespace {

constexpr int kLeastPixels = 7;

// Room the style keeps on each side of a cell's text.
int CellMargin(const QWidget* widget) {
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

int PixelSize(const QFont& font) { return QFontInfo(font).pixelSize(); }

}  // namespace

QFont FittingFont(const QFont& font, const QString& text, int width) {
    QFont fitted = font;
    for (int pixels = PixelSize(font); pixels > kLeastPixels; --pixels) {
        if (QFontMetrics(fitted).horizontalAdvance(text) <= width) return fitted;
        fitted.setPixelSize(pixels - 1);
    }
    return fitted;
}

void WholeTextDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* view = qobject_cast<const QTableView*>(option->widget);
    if (view == nullptr || option->text.isEmpty()) return;
    const int room = view->columnWidth(index.column()) - 2 * CellMargin(view);
    option->font = FittingFont(option->font, option->text, room);
    option->fontMetrics = QFontMetrics(option->font);
}

// Whether every heading fits its column in this font, as the style
// measures a heading section.
bool HeadingsFit(const QTableView& grid, const QFont& font) {
    const QHeaderView* headings = grid.horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(headings);
    option.fontMetrics = QFontMetrics(font);
    option.orientation = Qt::Horizontal;
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        option.section = column;
        option.text = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QSize needed = headings->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), headings);
        if (needed.width() > grid.columnWidth(column)) return false;
    }
    return true;
}

void FitHeadings(QTableView& grid) {
    QFont font = grid.font();
    for (int pixels = PixelSize(font); pixels > kLeastPixels && !HeadingsFit(grid, font); --pixels)
        font.setPixelSize(pixels - 1);
    grid.horizontalHeader()->setFont(font);
}

}  // namespace velkor::ui

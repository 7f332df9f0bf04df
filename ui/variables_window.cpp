/*
 * Fills a tool window's table with one row of scope, name and value per variable, sets the status
 * line above it, and shows the window on the owner's screen. ShowRows rebuilds the whole table on
 * each call, then sets the status and calls ShowBesideOwner. ShowBesideOwner places the window
 * only while it is hidden, so a window the user has moved stays where they put it.
 */
#include "ui/variables_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diagnostics/run_view.h"

namespace velkor::ui {

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen) {
    // QRect's right() is left plus width minus one, hence the +1. For example, with an owner frame
    // from x 0 to 799, a window 320 wide and a screen right edge of 1919: 799 + 320 = 1119 ≤ 1919,
    // so the window opens at x 800, level with the owner's top or the screen's top.
    if (owner.right() + size.width() <= screen.right()) return {owner.right() + 1, std::max(owner.top(), screen.top())};
    if (owner.bottom() + size.height() <= screen.bottom())
        return {std::max(owner.left(), screen.left()), owner.bottom() + 1};
    // Neither side has room, so the window goes to the screen's bottom-right corner. The max
    // clamps keep its top-left corner on screen when the window is larger than the screen.
    return {std::max(screen.right() + 1 - size.width(), screen.left()),
            std::max(screen.bottom() + 1 - size.height(), screen.top())};
}

VariablesWindow::VariablesWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), status_(new QLabel(this)), table_(new QTableWidget(0, 3, this)) {
    setObjectName("VariablesWindow");
    setWindowTitle("Variables");
    table_->setObjectName("VariablesGrid");
    table_->setHorizontalHeaderLabels({"Scope", "Name", "Value"});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_);
    resize(320, 360);
}

void VariablesWindow::ShowRows(const std::vector<VariableRow>& rows, const std::string& status) {
    // Rows past the new count are dropped, and setItem takes each new item in place of any left in
    // that cell by an earlier call.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const VariableRow& row = rows[static_cast<std::size_t>(r)];
        const std::string* cells[] = {&row.scope, &row.name, &row.value};
        for (int c = 0; c < 3; ++c)
            table_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(*cells[c])));
    }
    table_->resizeColumnsToContents();
    // Stretch is set again after the columns are sized to their text, so the Value column keeps
    // filling the rest of the width.
    table_->horizontalHeader()->setStretchLastSection(true);
    ShowStatus(status);
    ShowBesideOwner();
}

void VariablesWindow::ShowBesideOwner() {
    // A visible window is neither moved nor shown again.
    if (isVisible()) return;
    if (const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr) {
        // Before it is shown the window has no frame yet: take the owner's.
        const QSize frame = owner->frameGeometry().size() - owner->geometry().size();
        const QScreen* screen = owner->screen();
        // Without a screen the window opens wherever the window system puts it.
        if (screen != nullptr) {
            const QPoint at = PlaceBeside(owner->frameGeometry(), size() + frame, screen->availableGeometry());
            move(at);
        }
    }
    show();
}

void VariablesWindow::ShowStatus(const std::string& status) { status_->setText(QString::fromStdString(status)); }

std::string VariablesWindow::StatusText() const { return status_->text().toStdString(); }

}  // namespace velkor::ui

/*
 * A grid's row height is its font's line height plus 4, e.g. 13 + 4 = 17. KeepGridRowHeight
 * applies it once and leaves a watcher on the grid that reapplies it on every font change.
 */
#include "ui/grid_rows.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace velkor::ui {
namespace {

constexpr int kRowPadding = 4;

class FontWatcher : public QObject {
public:
    explicit FontWatcher(QTableView& grid) : QObject(&grid), grid_(grid) { grid.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &grid_ && event->type() == QEvent::FontChange) ApplyGridRowHeight(grid_, grid_);
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView& grid_;
};

}  // namespace

int GridRowHeight(const QTableView& grid) { return grid.fontMetrics().height() + kRowPadding; }

void ApplyGridRowHeight(QTableView& view, const QTableView& grid) {
    QHeaderView* rows = view.verticalHeader();
    // The minimum is set to zero first, so a small computed height is not raised to the view's own
    // minimum.
    rows->setMinimumSectionSize(0);
    rows->setDefaultSectionSize(GridRowHeight(grid));
}

void KeepGridRowHeight(QTableView& grid) {
    ApplyGridRowHeight(grid, grid);
    new FontWatcher(grid);
}

}  // namespace velkor::ui

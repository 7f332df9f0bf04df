/*
 * Keeps a grid's leading columns in place when it scrolls sideways. It lays a second table view
 * over the grid's left edge, sharing the grid's model and selection model. The overlay hides every
 * column past the frozen count and copies the grid's widths, font and row height. The two vertical
 * scroll bars drive each other. Arrange recomputes all of this whenever a grid column is resized,
 * the model resets or gains rows, or the grid or its viewport is resized, moved or given a new
 * font.
 */
#include "ui/frozen_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "ui/grid_rows.h"
#include "ui/whole_text.h"

namespace velkor::ui {
namespace {

class FrozenOverlay : public QTableView {
public:
    // The count function is called again on every Arrange, so the number of frozen columns can
    // change with the model.
    FrozenOverlay(QTableView* grid, int (*count)(const QTableView*)) : QTableView(grid), grid_(grid), count_(count) {
        setModel(grid->model());
        // With one selection model, a selection made in either view shows in both.
        setSelectionModel(grid->selectionModel());
        setFocusPolicy(Qt::NoFocus);
        setItemDelegate(new WholeTextDelegate(this));
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setWordWrap(false);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->setHighlightSections(false);
        // The link runs both ways without looping, because QScrollBar::setValue emits valueChanged
        // only when the value actually changes.
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(), &QScrollBar::setValue);
        // A new font changes both ranges, the overlay's later: it takes the
        // grid's position again once its own range is known.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
                [this] { verticalScrollBar()->setValue(grid_->verticalScrollBar()->value()); });
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Arrange(); });
        connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { Arrange(); });
        connect(grid->model(), &QAbstractItemModel::rowsInserted, this, [this] { Arrange(); });
        Arrange();
    }

    void Arrange() {
        const int frozen = count_(grid_);
        // The overlay hides when nothing is frozen and also when every column is frozen, since
        // then nothing scrolls sideways. For example, a count of 2 over 2 columns hides it.
        setVisible(frozen > 0 && grid_->model()->columnCount() > frozen);
        if (isHidden()) return;
        setFont(grid_->font());
        ApplyGridRowHeight(*this, *grid_);
        // Headings as high as the grid's heading area, so the rows below
        // them start level.
        horizontalHeader()->setFont(grid_->horizontalHeader()->font());
        // The viewport's top less the frame width is the height of the grid's heading area.
        horizontalHeader()->setFixedHeight(grid_->viewport()->y() - grid_->frameWidth());
        int width = 0;
        for (int c = 0; c < model()->columnCount(); ++c) {
            setColumnHidden(c, c >= frozen);
            if (c < frozen) {
                setColumnWidth(c, grid_->columnWidth(c));
                width += grid_->columnWidth(c);
            }
        }
        // The overlay sits just inside the grid's frame and is as wide as the frozen columns
        // together, e.g. 80 + 120 = 200. Its height covers the headings and the viewport.
        setGeometry(grid_->frameWidth(), grid_->frameWidth(), width,
                    grid_->viewport()->height() + grid_->horizontalHeader()->height());
        // The overlay is re-synced after its geometry changes so that its rows match the grid's
        // current scroll position.
        verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
    }

private:
    QTableView* grid_;
    int (*count_)(const QTableView*);
};

class ResizeWatcher : public QObject {
public:
    // The watcher is a child of the grid, so it is deleted with the grid. It watches both the grid
    // and its viewport, because either can move or resize alone.
    ResizeWatcher(QTableView* grid, FrozenOverlay* overlay) : QObject(grid), overlay_(overlay) {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::FontChange) overlay_->Arrange();
        // The base result is returned, so every event still reaches the grid as before.
        return QObject::eventFilter(watched, event);
    }

private:
    FrozenOverlay* overlay_;
};

}  // namespace

// Both objects are parented to the grid and need no other owner.
void FreezeLeadingColumns(QTableView* grid, int (*count)(const QTableView* grid)) {
    auto* overlay = new FrozenOverlay(grid, count);
    new ResizeWatcher(grid, overlay);
}

}  // namespace velkor::ui

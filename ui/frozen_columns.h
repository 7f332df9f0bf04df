#pragma once
// Leading columns of a grid that stay in place when it scrolls sideways: a
// second view over the same model lies over the grid's left edge, shows
// only those columns and scrolls up and down with the grid.
class QTableView;

namespace velkor::ui {

// Keeps the first `count` columns of the grid in place (count read from the
// model's view at every reset, through the given function).
void FreezeLeadingColumns(QTableView* grid, int (*count)(const QTableView* grid));

}  // namespace velkor::ui

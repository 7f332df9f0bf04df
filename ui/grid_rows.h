#pragma once
// The row height of an analysis grid, taken from the grid's current font.
// A grid and the view over its fixed columns both take it from the grid, so
// their rows stay level at every font and scale factor.
class QTableView;

namespace velkor::ui {

int GridRowHeight(const QTableView& grid);

// Gives `view` the row height of `grid` (the grid itself or the view over
// its fixed columns). Qt's smallest section size for the view's own font
// would otherwise round the two apart.
void ApplyGridRowHeight(QTableView& view, const QTableView& grid);

// Re-applies the row height whenever the grid's font changes.
void KeepGridRowHeight(QTableView& grid);

}  // namespace velkor::ui

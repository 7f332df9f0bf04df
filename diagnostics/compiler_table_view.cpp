/*
 * Gives the compiler's table views bounds-checked column and cell access, and groups the five
 * analysis grids with the PCode listing so they can be refreshed or cleared together. Tables()
 * names only the five analysis grids; the PCode listing is reached only through the pcode member.
 */
#include "diagnostics/analysis_tables.h"

namespace velkor {

// Zero or negative numbers show as "?", so an unresolved scope end reads as "?" while 12 reads as
// "12".
std::string ScopeText(int n) { return n > 0 ? std::to_string(n) : "?"; }

ColumnInfo CompilerTableView::Column(int column) const {
    if (column < 0 || column >= ColumnCount()) return {};
    return columns_[static_cast<std::size_t>(column)];
}

std::string CompilerTableView::Cell(int row, int column) const {
    // Both row and column are checked here, so CellText in each view may index its tables without
    // checks of its own.
    if (row < 0 || row >= RowCount() || column < 0 || column >= static_cast<int>(columns_.size())) return {};
    return CellText(row, column);
}

AnalysisViews::AnalysisViews(const Compiler& compiler)
    : lexemes(compiler), comments(compiler), expressions(compiler), variables(compiler), methods(compiler),
      pcode(compiler.pcode()) {}

void AnalysisViews::Refresh() {
    lexemes.Refresh();
    comments.Refresh();
    expressions.Refresh();
    variables.Refresh();
    methods.Refresh();
    pcode.Refresh();
}

void AnalysisViews::ClearAnalysisGrids() {
    lexemes.Clear();
    comments.Clear();
    expressions.Clear();
    variables.Clear();
    methods.Clear();
    pcode.Clear();
}

std::vector<AnalysisViews::Named> AnalysisViews::Tables() const {
    return {{"Syntax", &lexemes},
            {"Comments", &comments},
            {"Expressions", &expressions},
            {"Variables", &variables},
            {"Methods", &methods}};
}

}  // namespace velkor

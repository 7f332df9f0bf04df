/*
 * Builds the Expressions grid by folding the compiler's expression table into rows. Every entry
 * that is not a group title gets its own row, and each group title is attached to the row just
 * before it, together with the running total of that group's counts. The rows are rebuilt only by
 * Refresh, so the grid follows the table after the next refresh once the tables are rebuilt.
 */
#include <array>

#include "diagnostics/analysis_tables.h"

namespace velkor {
namespace {

constexpr int kExprDefaultWidth = 50;
const std::array<ColumnInfo, 5> kExpressionColumns = {{
    {"Expression", 100},
    {"Count", kExprDefaultWidth},
    {"Program Lines", 132},
    {"Category", 100},
    {"Total", kExprDefaultWidth},
}};

}  // namespace

ExpressionTableView::ExpressionTableView(const Compiler& compiler)
    : CompilerTableView(compiler, kExpressionColumns) {}

void ExpressionTableView::Refresh() {
    CompilerTableView::Refresh();
    ShowExpressionTable();
}

void ExpressionTableView::ShowExpressionTable() {
    rows_.clear();
    if (!TablesRebuilt()) return;
    // The total restarts at a group's first member and adds each later member's count; counts 2, 3
    // and 1 followed by a title give that last row a total of 6.
    int total = 0;
    for (int k = 1; k <= compiler_.exprCount(); ++k) {
        const Texpritem& item = compiler_.exprTable(k);
        if (item.category == kExprGroupTitle) {
            // A title before any member has no row to stand on.
            if (!rows_.empty()) {
                rows_.back().titleEntry = k;
                rows_.back().total = total;
            }
            continue;
        }
        // titleEntry and total stay 0 unless a following title claims this row, which leaves its
        // Category and Total cells blank.
        rows_.push_back({k, 0, 0});
        if (item.category == kExprGroupFirst)
            total = item.count;
        else
            total += item.count;
    }
}

std::string ExpressionTableView::CellText(int row, int column) const {
    const Row& r = rows_[static_cast<std::size_t>(row)];
    const Texpritem& item = compiler_.exprTable(r.entry);
    switch (column) {
        case 0: return item.name;
        case 1: return "  " + std::to_string(item.count);
        case 2: return item.lines;
        case 3: return r.titleEntry > 0 ? compiler_.exprTable(r.titleEntry).name : std::string();
        default: return r.titleEntry > 0 ? "[ " + std::to_string(r.total) + " ]" : std::string();
    }
}

}  // namespace velkor

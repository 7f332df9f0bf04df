/*
 * Defines the Variables and Methods grids, each reading one row per entry straight from the
 * compiler's variable or method table. Scopes are shown as "from to to" ranges of program lines or
 * PCode lines. Both grids are empty until the tables have been rebuilt, and the method grid shows
 * the program itself in row 0.
 */
#include <array>

#include "diagnostics/analysis_tables.h"

namespace velkor {
namespace {

// The order of these columns fixes the case numbers in VariableTableView::CellText.
const std::array<ColumnInfo, 7> kVariableColumns = {{
    {"Identifier", 77},
    {"Context", 73},
    {"Index", 37},
    {"Type", 45},
    {"value/ref", 54},
    {"Line Scope", 72},
    {"PCode Scope", 74},
}};

constexpr int kProcDefaultWidth = 73;
const std::array<ColumnInfo, 8> kMethodColumns = {{
    {"Declaration", kProcDefaultWidth},
    {"Identifier", kProcDefaultWidth},
    {"Params", 47},
    {"Heap", 37},
    {"Line Scope", 66},
    {"PCode Scope", kProcDefaultWidth},
    {"Entry", 33},
    {"Exit", 30},
}};

// ScopeRange(3, 0) gives "3 to ?", and ScopeRange(0, 0) gives "? to ?".
std::string ScopeRange(int from, int to) { return ScopeText(from) + " to " + ScopeText(to); }

}  // namespace

VariableTableView::VariableTableView(const Compiler& compiler) : CompilerTableView(compiler, kVariableColumns) {}

int VariableTableView::TableRowCount() const { return TablesRebuilt() ? compiler_.varCount() : 0; }

// An open scope (scopeEnd 0) reads the blank lexeme 0 and so shows "?".
std::string VariableTableView::CellText(int row, int column) const {
    // Variable entries start at 1, so grid row 0 shows entry 1; v.context 0 is the program, any
    // other value is a method-table index.
    const Tvaritem& v = compiler_.varTable(row + 1);
    const Tlexeme& start = compiler_.lexTable(v.scopeStart);
    const Tlexeme& end = compiler_.lexTable(v.scopeEnd);
    switch (column) {
        case 0: return v.name;
        case 1: return v.context == 0 ? "PROGRAM" : compiler_.methodTable(v.context).name;
        case 2: return std::to_string(v.index);
        case 3: return v.typeName;
        case 4: return std::string(PassModeText(v.passMode));
        case 5: return ScopeRange(start.line, end.line);
        default: return ScopeRange(start.scopePCode, end.scopePCode);
    }
}

MethodTableView::MethodTableView(const Compiler& compiler) : CompilerTableView(compiler, kMethodColumns) {}

// One row more than methodCount, because entry 0, the program, is shown in row 0.
int MethodTableView::TableRowCount() const { return TablesRebuilt() ? compiler_.methodCount() + 1 : 0; }

std::string MethodTableView::CellText(int row, int column) const {
    const int m = row;  // PROGRAM is row 0
    const Tmethitem& method = compiler_.methodTable(m);
    switch (column) {
        case 0: return m == 0 ? "PROGRAM" : "method";
        case 1: return m == 0 ? compiler_.programName() : method.name;
        case 2: return std::to_string(method.params);
        case 3: return std::to_string(method.heap);
        case 4: return ScopeRange(compiler_.lexTable(method.firstLexeme).line, compiler_.lexTable(method.lastLexeme).line);
        // Unlike the column before it, this range is in PCode lines taken directly from the method
        // entry, not from its lexemes.
        case 5: return ScopeRange(method.firstLine, method.lastLine);
        case 6: return ScopeText(method.entry);
        default:
            // A method with variables returns on the line just before the
            // entry code that allocates them.
            if (m == 0) return "2";
            // With heap 3 and entry 40 the exit shows 39; with heap 0 and lastLine 25 it shows 25.
            return ScopeText(method.heap > 0 ? method.entry - 1 : method.lastLine);
    }
}

}  // namespace velkor

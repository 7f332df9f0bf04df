#pragma once
// The analysis tables of the last compilation as grid views: the lexemes
// with the parser's states ("Syntax"), the comments, the statement and
// command statistics ("Expressions"), and the declared variables and
// methods. Each view reads the compiler's tables on demand; after a
// compilation call Refresh (only the expression view derives a row layout).
//
// After a lexical error, or when the program had no lexemes, only the
// comment rows exist: the other tables were not rebuilt by that compilation.
#include <span>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "diagnostics/pcode_listing.h"
#include "diagnostics/table_view.h"

namespace velkor {

// n in decimal when n > 0, otherwise "?" (a line or PCode line not known).
std::string ScopeText(int n);

// A view whose columns have fixed headings and widths.
class CompilerTableView : public TableView {
public:
    CompilerTableView(const Compiler& compiler, std::span<const ColumnInfo> columns)
        : compiler_(compiler), columns_(columns) {}

    int RowCount() const final { return cleared_ ? 0 : TableRowCount(); }
    int ColumnCount() const override { return static_cast<int>(columns_.size()); }
    ColumnInfo Column(int column) const override;
    std::string Cell(int row, int column) const override;

    // Shows no rows until the next Refresh (a new or loaded program).
    void Clear() { cleared_ = true; }
    void Refresh() override { cleared_ = false; }

protected:
    virtual int TableRowCount() const = 0;
    // Called only with row and column inside the grid.
    virtual std::string CellText(int row, int column) const = 0;
    // The compiler's tables belong to the compilation the views show.
    bool TablesRebuilt() const { return compiler_.parseRan(); }

    const Compiler& compiler_;

private:
    std::span<const ColumnInfo> columns_;
    bool cleared_ = false;
};

// "Syntax": Line, Lexeme, PCode, String, Type, Entry State, Exit State, Indent.
class LexemeTableView : public CompilerTableView {
public:
    explicit LexemeTableView(const Compiler& compiler);
protected:
    int TableRowCount() const override;
    std::string CellText(int row, int column) const override;
};

// "Comments": Line, Lexeme, Newlines, Spaces, Comment Text. A block comment
// that never ended has no row.
class CommentTableView : public CompilerTableView {
public:
    explicit CommentTableView(const Compiler& compiler);
protected:
    int TableRowCount() const override;
    std::string CellText(int row, int column) const override;
};

// "Expressions": Expression, Count, Program Lines, Category, Total. Every
// entry except group titles has a row; a group's title and its "[ n ]" total
// stand beside the group's last member.
class ExpressionTableView : public CompilerTableView {
public:
    explicit ExpressionTableView(const Compiler& compiler);
    void Refresh() override;
    void ShowExpressionTable();

protected:
    int TableRowCount() const override { return static_cast<int>(rows_.size()); }
    std::string CellText(int row, int column) const override;

private:
    struct Row {
        int entry = 0;       // expression table entry shown on this row
        int titleEntry = 0;  // group title beside it, 0 for none
        int total = 0;       // the group's running total when the title was reached
    };
    std::vector<Row> rows_;
};

// Variables: Identifier, Context, Index, Type, value/ref, Line Scope, PCode Scope.
class VariableTableView : public CompilerTableView {
public:
    explicit VariableTableView(const Compiler& compiler);
protected:
    int TableRowCount() const override;
    std::string CellText(int row, int column) const override;
};

// Methods, PROGRAM first: Declaration, Identifier, Params, Heap, Line Scope,
// PCode Scope, Entry, Exit.
class MethodTableView : public CompilerTableView {
public:
    explicit MethodTableView(const Compiler& compiler);
protected:
    int TableRowCount() const override;
    std::string CellText(int row, int column) const override;
};

// Every view of one compiler, as the analysis pages and the command line
// show them.
class AnalysisViews {
public:
    explicit AnalysisViews(const Compiler& compiler);
    AnalysisViews(const AnalysisViews&) = delete;
    AnalysisViews& operator=(const AnalysisViews&) = delete;

    // After a compilation.
    void Refresh();
    // A new or loaded program: every grid empty until the next compilation.
    void ClearAnalysisGrids();

    struct Named {
        const char* name;  // "Syntax", "Comments", "Expressions", "Variables", "Methods"
        const TableView* view;
    };
    std::vector<Named> Tables() const;

    LexemeTableView lexemes;
    CommentTableView comments;
    ExpressionTableView expressions;
    VariableTableView variables;
    MethodTableView methods;
    PCodeListing pcode;
};

}  // namespace velkor

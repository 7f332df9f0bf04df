/*
 * Defines the Syntax and Comments grids, one row per lexeme or comment read directly from the
 * compiler's tables, with grid row r showing entry r + 1. The lexeme grid also asks the compiler
 * for each lexeme's entry and exit parser states. The comment grid leaves out a trailing block
 * comment that was never closed.
 */
#include <array>
#include <cstdlib>

#include "diagnostics/analysis_tables.h"

namespace velkor {
namespace {

constexpr int kLexDefaultWidth = 70;
const std::array<ColumnInfo, 8> kLexemeColumns = {{
    {"Line", 36},
    {"Lexeme", 44},
    {"PCode", 36},
    {"String", kLexDefaultWidth},
    {"Type", kLexDefaultWidth},
    {"Entry State", kLexDefaultWidth},
    {"Exit State", kLexDefaultWidth},
    {"Indent", 36},
}};

constexpr int kCommentDefaultWidth = 50;
const std::array<ColumnInfo, 5> kCommentColumns = {{
    {"Line", 34},
    {"Lexeme", kCommentDefaultWidth},
    {"Newlines", kCommentDefaultWidth},
    {"Spaces", kCommentDefaultWidth},
    {"Comment Text", 248},
}};

// Empty for no layout code, "X" for a ; with one, else its size.
std::string IndentText(const Tlexeme& lexeme) {
    if (lexeme.indent == 0) return {};
    if (lexeme.type == LexType::Semicolon) return "X";
    // The sign of indent is dropped, so 4 and -4 both show "4"; widening to long long first keeps
    // abs defined even for the smallest int.
    return std::to_string(std::abs(static_cast<long long>(lexeme.indent)));
}

}  // namespace

LexemeTableView::LexemeTableView(const Compiler& compiler) : CompilerTableView(compiler, kLexemeColumns) {}

// No rows until the tables have been rebuilt.
int LexemeTableView::TableRowCount() const { return TablesRebuilt() ? compiler_.lexCount() : 0; }

std::string LexemeTableView::CellText(int row, int column) const {
    // Lexeme 0 is the blank lexeme, so row 0 shows lexeme 1 and the Lexeme column shows k rather
    // than the row.
    const int k = row + 1;
    const Tlexeme& lexeme = compiler_.lexTable(k);
    switch (column) {
        case 0: return std::to_string(lexeme.line);
        case 1: return std::to_string(k);
        case 2: return std::to_string(lexeme.pcodeLine);
        case 3: return lexeme.text;
        case 4: return std::string(LexTypeName(lexeme.type));
        case 5: return std::string(compiler_.LexemeEntryState(k));
        case 6: return std::string(compiler_.LexemeExitState(k));
        default: return IndentText(lexeme);
    }
}

CommentTableView::CommentTableView(const Compiler& compiler) : CompilerTableView(compiler, kCommentColumns) {}

// Rows are written as comments end, so a block comment left open at the end
// of the program (always the last one) has none.
int CommentTableView::TableRowCount() const {
    int rows = compiler_.commentCount();
    // Only the last comment is checked: five comments with the fifth still open give four rows.
    if (rows > 0 && !compiler_.commentTable(rows).ended) --rows;
    return rows;
}

std::string CommentTableView::CellText(int row, int column) const {
    const Tcomment& comment = compiler_.commentTable(row + 1);
    switch (column) {
        case 0: return std::to_string(comment.line);
        case 1: return std::to_string(comment.lexeme);
        case 2: return std::to_string(comment.newlines);
        case 3: return std::to_string(comment.spaces);
        default: return comment.text;
    }
}

}  // namespace velkor

/*
 * Checks the tables that AnalysisViews builds over a compiler: variables, methods, lexemes,
 * expressions, comments and the PCode listing. Most tests compile source through the Compiled
 * helper, then compare single cells or tab-joined rows with expected text and with the compiler's
 * own counts and tables. Other cases cover the views after a lexical or parse error, on a compiler
 * that never compiled, and after the grids are cleared, along with ScopeText and error reports
 * built straight from a compiler.
 */
#include "diagnostics/analysis_tables.h"

#include <gtest/gtest.h>

#include "compiler/compile_source.h"
#include "diagnostics/error_report.h"

namespace velkor {
namespace {

// Joins the cells of one zero-based row with tabs, so a whole row can be compared with a single
// string.
std::string Row(const TableView& view, int row) { return TabSeparated(RowCells(view, row)); }

// Compiles a program and keeps its views.
class Compiled {
public:
    // The views are refreshed even when Recompile fails, so tests of failed compilations can still
    // read the partial tables.
    explicit Compiled(std::string_view text, const CompileOptions& options = {}) {
        ok = compilation.Recompile(text, options);
        views.Refresh();
    }
    // Members initialise in declaration order, so compilation must come first: compiler binds to
    // it and views is built over compiler, all before the constructor body runs.
    Compilation compilation;
    Compiler& compiler = compilation.compiler();
    AnalysisViews views{compiler};
    bool ok = false;
};

const char* const kShapes =
    "Program Shapes {\n"        // 1
    "  int size = 5;\n"         // 2
    "  void plain() {\n"        // 3
    "    forward(1);\n"         // 4
    "  }\n"                     // 5
    "  void local(int a) {\n"   // 6
    "    int b = a;\n"          // 7
    "    if (b > 0) { ; back(b); }\n"  // 8
    "  }\n"                     // 9
    "  void main() {\n"         // 10
    "    forward(size); forward(2);\n"  // 11
    "    drawxy(1, 2); drawxy(3, 4); back(5);\n"  // 12
    "    plain(); local(3);\n"  // 13
    "  }\n"                     // 14
    "}\n";                      // 15

TEST(AnalysisTables, TurtleVariablesAndGlobalsSpanTheWholeProgram) {
    Compiled c(kShapes);
    ASSERT_TRUE(c.ok) << c.compiler.errorText();
    const VariableTableView& vars = c.views.variables;
    const char* turtle[] = {"turtx", "turty", "turtd", "turtt", "turtc"};
    const std::string wholeProgram = "1 to 15\t1 to " + std::to_string(c.compiler.pcodeLineCount());
    for (int v = 0; v < 5; ++v)
        EXPECT_EQ(Row(vars, v), std::string(turtle[v]) + "\tPROGRAM\t" + std::to_string(v + 1) + "\tint\tvalue\t" +
                                    wholeProgram);
    // size is the sixth program variable because the turtle variables take slots 1 to 5.
    EXPECT_EQ(Row(vars, 5), "size\tPROGRAM\t6\tint\tvalue\t" + wholeProgram);
    // Parameters and locals belong to their method; their scopes ended.
    EXPECT_TRUE(Row(vars, 6).starts_with("a\tlocal\t1\tint\tvalue\t6 to 9\t")) << Row(vars, 6);
    // Only a prefix is compared because the PCode range of a local depends on the generated code.
    EXPECT_TRUE(Row(vars, 7).starts_with("b\tlocal\t2\tint\tvalue\t7 to 9\t")) << Row(vars, 7);
    // The row count equals the compiler's variable count, so a and b are the last two rows and
    // nothing follows them.
    EXPECT_EQ(vars.RowCount(), c.compiler.varCount());
}

TEST(AnalysisTables, MethodRowsShowEntriesAndExits) {
    Compiled c(kShapes);
    ASSERT_TRUE(c.ok) << c.compiler.errorText();
    const MethodTableView& methods = c.views.methods;
    // The PROGRAM row plus plain, local and main gives four rows.
    ASSERT_EQ(methods.RowCount(), 4);
    EXPECT_EQ(Row(methods, 0), "PROGRAM\tShapes\t0\t6\t1 to 15\t1 to " + std::to_string(c.compiler.pcodeLineCount()) +
                                   "\t1\t2");
    // plain declares no variables, so its heap is 0.
    const Tmethitem& plain = c.compiler.methodTable(1);
    EXPECT_EQ(plain.heap, 0);
    EXPECT_EQ(methods.Cell(1, 0), "method");
    EXPECT_EQ(methods.Cell(1, 1), "plain");
    EXPECT_EQ(methods.Cell(1, 4), "3 to 5");
    EXPECT_EQ(methods.Cell(1, 6), std::to_string(plain.firstLine));  // no variables: entry is the first line
    EXPECT_EQ(methods.Cell(1, 7), std::to_string(plain.lastLine));
    const Tmethitem& local = c.compiler.methodTable(2);
    EXPECT_EQ(methods.Cell(2, 2), "1");
    EXPECT_EQ(methods.Cell(2, 3), "2");
    EXPECT_EQ(methods.Cell(2, 7), std::to_string(local.entry - 1));  // returns just before its entry code
    // Makes sure the exit cell checked above is a real PCode line and not 0.
    EXPECT_GT(local.entry - 1, 0);
}

// Zero and negative numbers print as "?", and positive ones print in decimal.
TEST(AnalysisTables, ScopeTextShowsUnknownNumbersAsQuestionMarks) {
    EXPECT_EQ(ScopeText(0), "?");
    EXPECT_EQ(ScopeText(-4), "?");
    EXPECT_EQ(ScopeText(12), "12");
}

TEST(AnalysisTables, LexemeRowsCarryStatesAndIndents) {
    Compiled c(kShapes);
    ASSERT_TRUE(c.ok) << c.compiler.errorText();
    const LexemeTableView& lex = c.views.lexemes;
    // One row per lexeme; row r shows the compiler's lexeme r + 1, because the compiler's table
    // starts at 1.
    ASSERT_EQ(lex.RowCount(), c.compiler.lexCount());
    EXPECT_EQ(lex.Cell(0, 0), "1");
    EXPECT_EQ(lex.Cell(0, 1), "1");
    EXPECT_EQ(lex.Cell(0, 3), "Program");
    EXPECT_EQ(lex.Cell(0, 4), "Program");
    EXPECT_EQ(lex.Cell(0, 5), "Start");
    // Column 5 holds the state before a lexeme and column 6 the state after it, so the last row
    // shows the program's final state.
    EXPECT_EQ(lex.Cell(lex.RowCount() - 1, 6), "ProgEnd");
    // The ; right after the { of the if body shows X.
    bool sawX = false;
    for (int row = 0; row < lex.RowCount(); ++row) {
        const std::string indent = lex.Cell(row, 7);
        if (indent == "X") {
            sawX = true;
            EXPECT_EQ(lex.Cell(row, 3), ";");
            EXPECT_EQ(lex.Cell(row, 0), "8");
        }
        EXPECT_EQ(lex.Cell(row, 2), std::to_string(c.compiler.lexTable(row + 1).pcodeLine));
    }
    EXPECT_TRUE(sawX);
    // Reading one row past the end returns empty text rather than failing.
    EXPECT_EQ(lex.Cell(lex.RowCount(), 0), "");  // outside the grid
}

TEST(AnalysisTables, ExpressionGroupsShowTitleAndTotalOnTheirLastMember) {
    Compiled c(kShapes);
    ASSERT_TRUE(c.ok) << c.compiler.errorText();
    const ExpressionTableView& expr = c.views.expressions;
    EXPECT_EQ(Row(expr, 0), "forward\t  3\t4 11 11 ");
    EXPECT_EQ(Row(expr, 1), "back\t  2\t8 12 ");
    EXPECT_EQ(Row(expr, 2), "movexy\t  0");
    // A group's title and total sit on its last member. This group's total is 7 = forward 3 + back
    // 2 + movexy 0 + drawxy 2.
    EXPECT_EQ(Row(expr, 3), "drawxy\t  2\t12 12 \tRelative Movement\t[ 7 ]");
    EXPECT_EQ(Row(expr, 5), "right\t  0\t\tDirection\t[ 0 ]");
    // Every template entry but the 12 group titles has a row.
    EXPECT_EQ(expr.RowCount(), 41 - 12 + (c.compiler.exprCount() - 41));
}

TEST(AnalysisTables, CommentRowsAndTheOpenBlockComment) {
    Compiled c("// heading\nProgram P { /* one\n two */ void main() { } }\n/* never closed");
    ASSERT_TRUE(c.ok) << c.compiler.errorText();
    const CommentTableView& comments = c.views.comments;
    ASSERT_EQ(comments.RowCount(), 2);
    EXPECT_EQ(Row(comments, 0), "1\t0\t1\t0\t heading");
    // The line break inside the block comment appears in the cell as \r.
    EXPECT_EQ(Row(comments, 1), "2\t3\t0\t1\t one\r two ");
}

TEST(AnalysisTables, LexicalErrorLeavesOnlyCommentRows) {
    // The $ stops the lexer, so only the comment read before it gets a row and every other table
    // stays empty.
    Compiled c("// before\nProgram P {\n  void main() { $ }\n}\n");
    ASSERT_FALSE(c.ok);
    EXPECT_EQ(c.views.comments.RowCount(), 1);
    EXPECT_EQ(c.views.lexemes.RowCount(), 0);
    EXPECT_EQ(c.views.variables.RowCount(), 0);
    EXPECT_EQ(c.views.methods.RowCount(), 0);
    EXPECT_EQ(c.views.expressions.RowCount(), 0);
}

TEST(AnalysisTables, ParseErrorInsideAnIfLeavesAMissingArgumentsRow) {
    // The missing comma leaves an instruction without its operands, so the listing shows the
    // "Error" row that PCodeListing writes for an unfinished instruction.
    Compiled c("Program P {\n  void main() {\n    if (turtx > 0) {\n      forward(10 20);\n    }\n  }\n}\n");
    ASSERT_FALSE(c.ok);
    const PCodeListing& listing = c.views.pcode;
    bool missing = false;
    for (int row = 0; row < listing.RowCount(); ++row)
        if (listing.Cell(row, 2) == "Error") missing = true;
    EXPECT_TRUE(missing);
    EXPECT_GT(c.views.lexemes.RowCount(), 0);
    // States were written only up to the error.
    EXPECT_EQ(c.views.lexemes.Cell(c.views.lexemes.RowCount() - 1, 5), "");
}

TEST(AnalysisTables, ErrorReportOverTheCompiler) {
    // The message carries the code c3, which goes into the title. The line reads "3", padded to
    // five characters, then the four spaces of indent, so forward starts at index 9; "20" starts
    // at index 20 and is 2 long, and that is the lexeme where parsing failed.
    Compiled c("Program P {\n  void main() {\n    forward(10 20);\n  }\n}\n");
    ASSERT_FALSE(c.ok);
    const ErrorReport report = BuildErrorReport(c.compiler, c.compiler.errorPosition(), c.compiler.errorText(),
                                                ErrorKind::CompileTime);
    EXPECT_EQ(report.title, "Velkor Compiler Error (code c3)");
    EXPECT_EQ(report.lines, (std::vector<std::string>{"3        forward(10 20);"}));
    EXPECT_EQ(report.markStart, 20);
    EXPECT_EQ(report.markLength, 2);

    // No main means no lexeme to blame, so position 0 gives a program-wide label with no source
    // lines.
    Compiled missingMain("Program P {\n  void other() { }\n}\n");
    ASSERT_FALSE(missingMain.ok);
    EXPECT_EQ(BuildErrorReport(missingMain.compiler, 0, missingMain.compiler.errorText(), ErrorKind::CompileTime).label,
              "ERROR in in program:  Program cannot run without a \"main\" method");
}

TEST(AnalysisTables, RunTimeReportMapsAPCodeLineToItsStatement) {
    Compiled c("Program P {\n  int zero;\n  void main() {\n    forward(\n      10 /\n      zero);\n  }\n}\n");
    ASSERT_TRUE(c.ok) << c.compiler.errorText();
    int line = 0;  // the PCode line of the statement, recorded at its end
    for (int k = 1; k <= c.compiler.lexCount(); ++k)
        if (c.compiler.lexTable(k).line == 6 && c.compiler.lexTable(k).pcodeLine > 0)
            line = c.compiler.lexTable(k).pcodeLine;
    ASSERT_GT(line, 0);
    const ErrorReport report = BuildErrorReport(c.compiler, line, "Division by zero", ErrorKind::RunTime);
    EXPECT_EQ(report.title, "Velkor Run-Time Error");
    EXPECT_EQ(report.label, "RUN-TIME ERROR in lines 4 to 6:  Division by zero");
    // The report shows one entry for each of the statement's three source lines.
    EXPECT_EQ(report.lines.size(), 3u);
}

TEST(AnalysisTables, ViewsOfAFreshCompilerAreEmpty) {
    // A compiler that has never compiled gives zero rows in every table and in the PCode listing.
    Compiler compiler;
    AnalysisViews views(compiler);
    views.Refresh();
    for (const auto& table : views.Tables()) EXPECT_EQ(table.view->RowCount(), 0) << table.name;
    EXPECT_EQ(views.pcode.RowCount(), 0);
}


TEST(AnalysisTables, ClearedGridsStayEmptyUntilTheNextCompilation) {
    Compiled c(kShapes);
    ASSERT_TRUE(c.ok);
    // Clearing empties only the views. The compiler keeps its results, so Refresh fills the grids
    // again without a recompile.
    c.views.ClearAnalysisGrids();
    for (const auto& table : c.views.Tables()) EXPECT_EQ(table.view->RowCount(), 0) << table.name;
    EXPECT_EQ(c.views.pcode.RowCount(), 0);
    EXPECT_EQ(c.views.lexemes.Cell(0, 0), "");
    c.views.Refresh();
    EXPECT_GT(c.views.lexemes.RowCount(), 0);
    EXPECT_GT(c.views.pcode.RowCount(), 0);
}


TEST(AnalysisTables, MethodStatesNameTheOpenConstructs) {
    // The if sits in the for's block, and its body starts with an empty statement that the indent
    // column marks X.
    Compiled c("Program P {\n  void main() {\n    for (int k = 0; k < 2; k++) {\n"
               "      if (k > 0) { ; forward(1); } else back(1);\n    }\n  }\n}\n");
    ASSERT_TRUE(c.ok) << c.compiler.errorText();
    const LexemeTableView& lex = c.views.lexemes;
    int semicolonRow = -1;
    for (int row = 0; row < lex.RowCount() && semicolonRow < 0; ++row)
        if (lex.Cell(row, 7) == "X") semicolonRow = row;
    ASSERT_GE(semicolonRow, 0);
    // Inside the if's block inside the for's block.
    EXPECT_EQ(lex.Cell(semicolonRow, 5), "Method F{C{");
    // The { of the if body extends its state before with "{" to give its state after, and the next
    // lexeme starts from that state.
    EXPECT_EQ(lex.Cell(semicolonRow - 1, 5), "Method F{C");  // the { of the if body
    EXPECT_EQ(lex.Cell(semicolonRow - 1, 6), "Method F{C{");
}

}  // namespace
}  // namespace velkor

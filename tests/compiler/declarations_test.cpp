// Identifier tables, scopes, layout codes and the expression table.
#include <gtest/gtest.h>

#include "compile_test_support.h"

namespace velkor::testing {
namespace {

// Scans the variable table from row 1 upward and counts matches down, so occurrence 2 picks the
// second variable of that name; 0 means no such variable.
int VariableNamed(const Compiler& compiler, std::string_view name, int occurrence = 1) {
    for (int v = 1; v <= compiler.varCount(); ++v)
        if (compiler.varTable(v).name == name && --occurrence == 0) return v;
    return 0;
}

TEST(Declarations, LocalsHideGlobalsAndTurtleVariables) {
    auto compiler = Compile(MainWith("int turtx = 5; forward(turtx); forward(g);", "int g = 1;"));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    // The local turtx hides the turtle variable of the same name and is loaded with LDVV 1 1,
    // while the global g is loaded with LDVG 6, its slot after the five turtle variables.
    EXPECT_EQ(LineText(*compiler, 6), "LDVV 1 1 FWRD");
    EXPECT_EQ(LineText(*compiler, 7), "LDVG 6 FWRD");
}

TEST(Declarations, ParametersAndLocalsAreNumberedPerMethod) {
    auto compiler = Compile(
        "Program p {\n"
        "void f(int a, int b) { if (a > b) { int c = 1; } else { int d = 2; } }\n"
        "void g(int a) { }\n"
        "void h() { int main2; int g2; }\n"
        "void main() { }\n}");
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    const Tmethitem& f = compiler->methodTable(1);
    EXPECT_EQ(f.params, 2);
    // The heap is the peak slot count, not the number of declarations: a and b take slots 1 and 2,
    // and c and d sit in exclusive branches, so both reuse slot 3 (the test expects index 3 for
    // each).
    EXPECT_EQ(f.heap, 3);
    EXPECT_EQ(f.firstVar, 5);
    EXPECT_EQ(compiler->varTable(VariableNamed(*compiler, "c")).index, 3);
    EXPECT_EQ(compiler->varTable(VariableNamed(*compiler, "d")).index, 3);
    // The second "a" is g's parameter: numbering restarts at 1 in every method, and its context 2
    // matches g's row in the method table.
    EXPECT_EQ(compiler->varTable(VariableNamed(*compiler, "a", 2)).index, 1);
    EXPECT_EQ(compiler->varTable(VariableNamed(*compiler, "a", 2)).context, 2);
    EXPECT_EQ(compiler->methodTable(2).params, 1);
    // h's locals main2 and g2 give heap 2; main declares nothing, so its heap is 0.
    EXPECT_EQ(compiler->methodTable(3).heap, 2);
    EXPECT_EQ(compiler->methodTable(3).params, 0);
    EXPECT_EQ(compiler->methodTable(4).heap, 0);
}

TEST(Declarations, NamesOfOtherMethodsAndClosedBlocksMayBeReused) {
    // A method named "other" does not stop main from declaring a variable called other, and the
    // two k's sit in blocks that never overlap.
    auto compiler = Compile(MainWith("{ int k = 1; } { int k = 2; } int other = 1;", "void other() { }"));
    EXPECT_TRUE(compiler->compiledOK()) << compiler->errorText();
    const int first = VariableNamed(*compiler, "k");
    const int second = VariableNamed(*compiler, "k", 2);
    // The first block closes before the second opens, so both k's share one slot.
    EXPECT_EQ(compiler->varTable(first).index, compiler->varTable(second).index);
    // The first "}" in the program closes the method other, so the first k ends at the second "}".
    EXPECT_EQ(compiler->varTable(first).scopeEnd, LexemeIndex(*compiler, "}", 2));
}

TEST(Declarations, ForLoopVariableEndsWithTheLoop) {
    auto compiler = Compile(
        MainWith("for (int k = 0; k < 3; k++) forward(k);\nfor (int k = 0; k < 3; k++) { back(k); }"));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    const Tvaritem& first = compiler->varTable(VariableNamed(*compiler, "k"));
    const Tvaritem& second = compiler->varTable(VariableNamed(*compiler, "k", 2));
    // After the parse the loop variable is no longer active, and both loops reuse slot 1, which
    // keeps main's heap at 1.
    EXPECT_FALSE(first.active);
    EXPECT_EQ(first.index, 1);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(compiler->methodTable(1).heap, 1);
    // The scope ends at the last lexeme of the body, whose scope PCode line
    // is the loop's closing jump.
    const int endOfFirstBody = LexemeIndex(*compiler, ";", 3);
    EXPECT_EQ(first.scopeEnd, endOfFirstBody);
    EXPECT_EQ(compiler->lexTable(endOfFirstBody).scopePCode, 9);
    EXPECT_EQ(LineText(*compiler, 9), "JUMP 6");
    EXPECT_EQ(compiler->lexTable(first.scopeStart).scopePCode, 4);  // the line after main's PSHM
    const int closingBrace = second.scopeEnd;
    EXPECT_EQ(compiler->lexTable(closingBrace).text, "}");
    // The second loop has a braced body, so its k ends at that body's closing brace rather than at
    // a semicolon.
    EXPECT_EQ(compiler->lexTable(closingBrace).type, LexType::BlockRBrace);
}

TEST(Declarations, ForLoopWithoutNewVariableLeavesNoScopeMark) {
    auto compiler = Compile(MainWith("for (turtx = 0; turtx < 3; turtx++) forward(1);"));
    ASSERT_TRUE(compiler->compiledOK());
    // The third ";" ends forward(1), the last lexeme of the body; with no new variable it gets no
    // scope line.
    EXPECT_EQ(compiler->lexTable(LexemeIndex(*compiler, ";", 3)).scopePCode, 0);
}

TEST(Declarations, BlockEndDeactivatesOnlyItsOwnVariables) {
    auto compiler = Compile(MainWith("int a = 1; { int b = 2; } a = 3; int c = a;"));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    const int brace = LexemeIndex(*compiler, "}", 1);
    // b ends at the block's "}", while a lives until main's closing brace, the lexeme just before
    // the program's final "}".
    EXPECT_EQ(compiler->varTable(VariableNamed(*compiler, "b")).scopeEnd, brace);
    EXPECT_EQ(compiler->varTable(VariableNamed(*compiler, "a")).scopeEnd, compiler->lexCount() - 1);
    // b's slot 2 is free again after the block, so c, declared later, also gets index 2.
    EXPECT_EQ(compiler->varTable(VariableNamed(*compiler, "c")).index, 2);
    EXPECT_EQ(compiler->lexTable(brace).scopePCode, 5);
}

TEST(Declarations, MethodRowsRecordLinesAndLexemes) {
    auto compiler = Compile("Program p {\nvoid f() { forward(1); }\nvoid main() { int k = 1; f(); }\n}");
    ASSERT_TRUE(compiler->compiledOK());
    const Tmethitem& f = compiler->methodTable(1);
    // A method row starts at its name lexeme and ends at its closing brace, here the first "}" in
    // the program.
    EXPECT_EQ(f.firstLexeme, LexemeIndex(*compiler, "f"));
    EXPECT_EQ(f.lastLexeme, LexemeIndex(*compiler, "}", 1));
    EXPECT_EQ(f.firstLine, 3);
    EXPECT_EQ(f.entry, 3);
    EXPECT_EQ(f.lastLine, 5);
    const Tmethitem& main = compiler->methodTable(2);
    EXPECT_EQ(main.firstLine, 6);
    EXPECT_EQ(main.entry, 10);  // exit line 9, then the entry code
    EXPECT_EQ(main.lastLine, 11);
    EXPECT_EQ(compiler->lexTable(main.lastLexeme).scopePCode, 11);
    // The name is consumed inside the step of "void"; the step ends on "(".
    EXPECT_EQ(compiler->lexTable(main.firstLexeme).pcodeLine, 0);
    // main.firstLexeme + 1 is the "(" after the name, where the step that began at "void" ends.
    EXPECT_EQ(compiler->lexTable(main.firstLexeme + 1).pcodeLine, 6);
}

TEST(Layout, IndentCodesForTheAutoformatter) {
    const std::string program =
        "Program p {\n"
        "  int g;\n"
        "  void main() {\n"
        "    int k;\n"
        "    if (g) {\n"
        "      forward(1);\n"
        "    } else {\n"
        "      back(1);\n"
        "    }\n"
        "    while (g) g--;\n"
        "    do {\n"
        "      fd(1);\n"
        "    } while (g);\n"
        "    { ; }\n"
        "    do fd(1); while (g);\n"
        "  }\n"
        "}\n";
    auto compiler = Compile(program);
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    const std::vector<int> expected = {
        1, 0, 1,                    // Program p {
        2, 0, 0,                    // int g;
        2, 0, 0, 0, 2,              // void main() {
        3, 0, 0,                    // int k;
        3, 0, 0, 0, 0,              // if (g) {
        4, 0, 0, 0, 0,              // forward(1);
        3, 3, 0,                    // } else {
        4, 0, 0, 0, 0,              // back(1);
        3,                          // }
        3, 0, 0, 0, 4, 0, 0,        // while (g) g--;
        3, 0,                       // do {
        4, 0, 0, 0, 0,              // fd(1);
        3, 0, 0, 0, 0, 0,           // } while (g);
        3, -1, 2,                   // { ; }
        3, 4, 0, 0, 0, 0, 3, 0, 0, 0, 0,  // do fd(1); while (g);
        2,                          // }
        1,                          // }
    };
    std::vector<int> actual;
    // Collects one indent code per lexeme in order, so the expected list must hold exactly
    // lexCount() values; each group of values is one source line.
    for (int k = 1; k <= compiler->lexCount(); ++k) actual.push_back(compiler->lexTable(k).indent);
    EXPECT_EQ(actual, expected);
}

TEST(Layout, BodyBracesAndDoWhileAreRetyped) {
    auto compiler = Compile(MainWith("if (1) { } while (1) { } for (turtx = 0; 1; turtx++) { } do { } while (1); { }"));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    std::vector<int> braces;
    for (int k = 1; k <= compiler->lexCount(); ++k) {
        const int type = compiler->lexTable(k).type;
        if (type >= LexType::LBrace && type <= LexType::BlockRBrace) braces.push_back(type);
    }
    // The test expects the four statement bodies (if, while, for, do) to give the pair 45, 47, and
    // the program, main and plain-block braces to keep 44 and 46.
    EXPECT_EQ(braces, (std::vector<int>{44, 44, 45, 47, 45, 47, 45, 47, 45, 47, 44, 46, 46, 46}));
    // The second "while" closes the do loop and gets its own type; the first stays an ordinary
    // while.
    EXPECT_EQ(compiler->lexTable(LexemeIndex(*compiler, "while", 2)).type, LexType::DoWhile);
}

TEST(Layout, MinusLexemesAreRetyped) {
    auto compiler = Compile(MainWith("turtx = -turty - 1;"));
    // A minus with no operand on its left, before turty, becomes Negate; the one between turty and
    // 1 becomes Subtract.
    EXPECT_EQ(compiler->lexTable(LexemeIndex(*compiler, "-", 1)).type, LexType::Negate);
    EXPECT_EQ(compiler->lexTable(LexemeIndex(*compiler, "-", 2)).type, LexType::Subtract);
}

TEST(ExpressionTable, CountsStatementsAndCommandsByLine) {
    const std::string program =
        "Program p {\n"          // 1
        "int g = 1;\n"           // 2
        "void main() {\n"        // 3
        "forward(1);\n"          // 4
        "if (g) fd(2); else\n"   // 5
        "back(1);\n"             // 6
        "g += 2; g = 1;\n"       // 7
        "}\n"                    // 8
        "void f() { forward(1); forward(2); }\n"  // 9
        "}\n";
    auto compiler = Compile(program);
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    // Returns the first row with that name, or a static default row when no row matches.
    auto entry = [&](std::string_view name) -> const Texpritem& {
        for (int k = 1; k <= compiler->exprCount(); ++k)
            if (compiler->exprTable(k).name == name) return compiler->exprTable(k);
        static const Texpritem none{};
        return none;
    };
    EXPECT_EQ(entry("forward").count, 3);
    EXPECT_EQ(entry("forward").lines, "4 9 9 ");
    EXPECT_EQ(entry("void").lines, "3 9 ");
    EXPECT_EQ(entry("=").lines, "2 7 ");
    EXPECT_EQ(entry("if").lines, "5 ");
    EXPECT_EQ(entry("else").lines, "6 ");
    EXPECT_EQ(entry("back").lines, "6 ");
    EXPECT_EQ(compiler->exprTable(1).name, "forward");
    EXPECT_EQ(compiler->exprTable(1).category, kExprGroupFirst);
    // Template rows come before any program names: row 1 opens a group, row 5 is a group title,
    // and row 41 is the last template row.
    EXPECT_EQ(compiler->exprTable(5).name, "Relative Movement");
    EXPECT_EQ(compiler->exprTable(5).category, kExprGroupTitle);
    EXPECT_EQ(compiler->exprTable(41).name, "Assignment");
    // New names follow the template in the order they were first met.
    ASSERT_EQ(compiler->exprCount(), 43);
    // fd and += are not in the template, so they are appended as rows 42 and 43 and marked as
    // plain members.
    EXPECT_EQ(compiler->exprTable(42).name, "fd");
    EXPECT_EQ(compiler->exprTable(43).name, "+=");
    EXPECT_EQ(compiler->exprTable(43).category, kExprMember);
}

TEST(ExpressionTable, ResetsBetweenCompilations) {
    Compilation compilation;
    Compiler& compiler = compilation.compiler();
    compilation.Recompile(MainWith("fd(1); bk(1);"));
    compilation.Recompile(MainWith("forward(1);"));
    // 41 rows means the fd and bk rows added by the first compilation were dropped, and forward's
    // count restarted at 1.
    EXPECT_EQ(compiler.exprCount(), 41);
    EXPECT_EQ(compiler.exprTable(1).count, 1);
    EXPECT_EQ(compiler.exprTable(2).lines, "");
}

}  // namespace
}  // namespace velkor::testing

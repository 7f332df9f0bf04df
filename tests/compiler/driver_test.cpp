// The compilation driver: compiling only a changed program, what is
// reported, the automatic PCode save and the tables completed after the parse.
#include <gtest/gtest.h>

#include "compile_test_support.h"

namespace velkor::testing {
namespace {

// Adds counters to LinesHost: how many times CompilationFinished is called, and each busy-cursor
// call in order.
class CountingHost : public LinesHost {
public:
    using LinesHost::LinesHost;
    void CompilationFinished(const Compiler&) override { ++compilations; }
    void ShowBusyCursor(bool busy) override { busyCalls.push_back(busy); }
    int compilations = 0;
    std::vector<bool> busyCalls;
};

// Six lines; the tests edit index 3, the forward(g) line.
const std::vector<std::string> kProgram = {"Program p {", "  int g = 1;", "  void main() {", "    forward(g);", "  }",
                                           "}"};

class Driver : public ::testing::Test {
protected:
    // The compiler takes its lines, options and reports from the host, so SetHost must run before
    // any compile call.
    Driver() : host(kProgram, {}) { compiler.SetHost(&host); }
    Compiler compiler;
    CountingHost host;
};

TEST_F(Driver, UnchangedProgramIsNotCompiledAgain) {
    EXPECT_TRUE(compiler.CompileProgramIfChanged());
    EXPECT_TRUE(compiler.CompileProgramIfChanged());
    EXPECT_EQ(host.compilations, 1);
    EXPECT_TRUE(compiler.CompileProgram());  // also an unchanged program
    EXPECT_EQ(host.compilations, 2);
    // Two real compilations, two on/off pairs of the busy cursor; the skipped call does not touch
    // the cursor.
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Driver, AChangedLineOrLineCountCausesACompilation) {
    compiler.CompileProgramIfChanged();
    // lines() is indexed from 0 and compileLines from 1, so this edit is read back below as
    // compileLines(4).
    host.lines()[3] = "    forward(g + 1);";
    compiler.CompileProgramIfChanged();
    EXPECT_EQ(host.compilations, 2);
    // An added blank line adds no lexeme, but the changed line count alone causes a new
    // compilation.
    host.lines().push_back("");
    compiler.CompileProgramIfChanged();
    EXPECT_EQ(host.compilations, 3);
    EXPECT_EQ(compiler.lineCount(), 7);
    EXPECT_EQ(compiler.compileLines(4), "    forward(g + 1);");
}

TEST_F(Driver, OptionChangesCauseACompilation) {
    compiler.CompileProgramIfChanged();
    // The second value turns heapControlStack off, as the check below shows.
    host.SetOptions({true, false, true});
    compiler.CompileProgramIfChanged();
    EXPECT_EQ(host.compilations, 2);
    EXPECT_FALSE(compiler.machineOptions().heapControlStack);
    // The integer-ref setting counts as a change too; the repeat call after it, with nothing
    // changed, compiles nothing.
    compiler.SetIntegerRef(true);
    compiler.CompileProgramIfChanged();
    EXPECT_EQ(host.compilations, 3);
    compiler.CompileProgramIfChanged();
    EXPECT_EQ(host.compilations, 3);
}

TEST_F(Driver, AFailedCompilationIsRepeatedAndReportedAgain) {
    // Removing the semicolon makes the program fail. A failed result is never treated as up to
    // date, so each call compiles and reports again, and nothing is marked unsaved.
    host.lines()[3] = "    forward(g) }";
    EXPECT_FALSE(compiler.CompileProgramIfChanged());
    EXPECT_FALSE(compiler.CompileProgramIfChanged());
    EXPECT_EQ(host.compilations, 2);
    ASSERT_EQ(host.reports().size(), 2u);
    EXPECT_EQ(host.reports()[1].message, "c10: Semicolon needed after command");
    EXPECT_EQ(host.reports()[1].kind, ErrorKind::CompileTime);
    EXPECT_FALSE(compiler.compiledOK());
    EXPECT_FALSE(compiler.pcodeUnsaved());
}

TEST_F(Driver, ParseErrorsAreReportedOnlyWhenAsked) {
    host.lines()[3] = "    forward(g) }";
    // With ParseErrors::Kept the message is stored in errorText but not sent to the host.
    EXPECT_FALSE(compiler.CompileProgramIfChanged(ParseErrors::Kept));
    EXPECT_TRUE(host.reports().empty());
    EXPECT_EQ(compiler.errorText(), "c10: Semicolon needed after command");
    EXPECT_FALSE(compiler.errorReported());
}

TEST_F(Driver, MissingMainIsReportedAtPositionZeroEvenWhenErrorsAreNotAsked) {
    host.SetLines({"Program p {", "void f() { }", "}"});
    EXPECT_FALSE(compiler.CompileProgramIfChanged(ParseErrors::Kept));
    ASSERT_EQ(host.reports().size(), 1u);
    // A missing main is reported even under Kept, at position 0 and with no error lexeme.
    EXPECT_EQ(host.reports()[0].position, 0);
    EXPECT_EQ(host.reports()[0].message, "p8: Program cannot run without a \"main\" method");
    EXPECT_EQ(compiler.errorText(), "p8: Program cannot run without a \"main\" method");
    EXPECT_EQ(compiler.errorLexeme(), 0);
}

TEST_F(Driver, ParseErrorIsReportedAtTheParserPosition) {
    host.SetLines({"Program p {", "int x 3;", "void main() { } }"});
    compiler.CompileProgramIfChanged();
    ASSERT_EQ(host.reports().size(), 1u);
    // The lexemes are Program(1) p(2) {(3) int(4) x(5) 3(6): the report points at the name x,
    // while errorLexeme keeps the 3 that broke the parse.
    EXPECT_EQ(host.reports()[0].position, 5);  // moved back to the name
    EXPECT_EQ(compiler.errorLexeme(), 6);      // the offending lexeme
}

TEST_F(Driver, ProgramWithoutLexemesCompilesToNothing) {
    compiler.CompileProgramIfChanged();
    host.SetLines({"", "// only a comment", "  "});
    // Blank and comment-only lines count as a successful compile with no lexemes and no PCode; the
    // comment is still counted, and the parse never runs.
    EXPECT_TRUE(compiler.CompileProgramIfChanged());
    EXPECT_EQ(compiler.lexCount(), 0);
    EXPECT_EQ(compiler.pcodeLineCount(), 0);
    EXPECT_EQ(compiler.commentCount(), 1);
    EXPECT_FALSE(compiler.parseRan());
}

TEST_F(Driver, AutoSaveRunsOnceForEachSuccessfulCompilation) {
    host.SetAutoSave(true);
    EXPECT_TRUE(compiler.CompileProgramIfChanged());
    // Saving here clears the unsaved mark, so the unchanged recompile and the next
    // AutoSavePCodeIfDue save nothing.
    compiler.AutoSavePCodeIfDue();
    EXPECT_EQ(host.autoSaveCount(), 1);
    EXPECT_FALSE(compiler.pcodeUnsaved());
    compiler.CompileProgramIfChanged();  // unchanged and saved
    compiler.AutoSavePCodeIfDue();
    EXPECT_EQ(host.autoSaveCount(), 1);
    compiler.MarkPCodeUnsaved();
    // A compilation alone never saves; only AutoSavePCodeIfDue does, which brings the count to 2.
    compiler.CompileProgramIfChanged();  // a caller that does not save
    EXPECT_EQ(host.autoSaveCount(), 1);
    compiler.AutoSavePCodeIfDue();
    EXPECT_EQ(host.autoSaveCount(), 2);
    // A failed compilation leaves nothing due, so the count stays at 2.
    host.lines()[3] = "forward(";
    compiler.CompileProgramIfChanged();
    compiler.AutoSavePCodeIfDue();
    EXPECT_EQ(host.autoSaveCount(), 2);
}

TEST_F(Driver, WithoutAutoSaveThePCodeStaysUnsaved) {
    compiler.CompileProgramIfChanged();
    compiler.AutoSavePCodeIfDue();
    EXPECT_TRUE(compiler.pcodeUnsaved());
    EXPECT_EQ(host.autoSaveCount(), 0);
}

TEST(DriverTables, ProgramEntryTurtleVariablesAndGlobalScopes) {
    auto compiler = Compile("Program p {\nint g = 1;\nvoid f(int a) { int b = a; }\nvoid main() { f(g); }\n}");
    ASSERT_TRUE(compiler->compiledOK());
    const Tmethitem& program = compiler->methodTable(0);
    EXPECT_EQ(program.name, "PROGRAM");
    EXPECT_EQ(program.entry, 1);
    EXPECT_EQ(program.firstLexeme, 1);
    EXPECT_EQ(program.lastLexeme, compiler->lexCount());
    // Row 0 stands for the whole program: heap 6 covers the five turtle variables plus g, and the
    // row spans every lexeme.
    EXPECT_EQ(program.heap, 6);
    EXPECT_EQ(compiler->lexTable(1).scopePCode, 1);
    EXPECT_EQ(compiler->lexTable(compiler->lexCount()).scopePCode, compiler->pcodeLineCount());
    const char* turtle[] = {"turtx", "turty", "turtd", "turtt", "turtc"};
    for (int v = 1; v <= 5; ++v) {
        const Tvaritem& variable = compiler->varTable(v);
        EXPECT_EQ(variable.name, turtle[v - 1]);
        EXPECT_EQ(variable.index, v);
        EXPECT_EQ(variable.typeName, "int");
        EXPECT_EQ(variable.passMode, kPassValue);
        EXPECT_EQ(variable.scopeStart, 1);
        EXPECT_EQ(variable.scopeEnd, compiler->lexCount());
    }
    EXPECT_EQ(compiler->varTable(6).scopeStart, 1);
    EXPECT_EQ(compiler->varTable(6).scopeEnd, compiler->lexCount());
    // Method variables keep their own scopes, closed at the method's brace.
    const Tvaritem& a = compiler->varTable(7);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.scopeStart, LexemeIndex(*compiler, "a"));
    EXPECT_EQ(a.scopeEnd, LexemeIndex(*compiler, "}", 1));
    EXPECT_FALSE(a.active);
}

TEST(DriverTables, StateNamesShowOpenConstructs) {
    auto compiler = Compile(MainWith("while (turtx) { if (turty) do forward(1); while (turtd); }"));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    EXPECT_EQ(compiler->LexemeEntryState(1), "Start");
    EXPECT_EQ(compiler->LexemeExitState(1), "");
    // Lexeme 2, the program name, is consumed within the step of lexeme 1, so it has no entry
    // state of its own.
    EXPECT_EQ(compiler->LexemeEntryState(2), "");  // consumed inside the first step
    EXPECT_EQ(compiler->LexemeExitState(3), "Fields");
    const int forward = LexemeIndex(*compiler, "forward");
    EXPECT_EQ(compiler->LexemeEntryState(forward), "Method W{CD");
    const int doWhile = LexemeIndex(*compiler, "while", 2);
    EXPECT_EQ(compiler->lexTable(doWhile).type, LexType::DoWhile);
    EXPECT_EQ(compiler->LexemeEntryState(doWhile), "Method W{CD");
    // doWhile + 4 is the ";" after "while (turtd)", where the state goes back to what it was
    // inside the while body.
    EXPECT_EQ(compiler->LexemeExitState(doWhile + 4), "Method W{");
    // lexCount() - 1 is main's closing brace, which returns the parser to the program level.
    EXPECT_EQ(compiler->LexemeExitState(compiler->lexCount() - 1), "Program");
    EXPECT_EQ(compiler->LexemeExitState(compiler->lexCount()), "ProgEnd");
    EXPECT_EQ(compiler->StateName(ParserState::GlobalVar), "GlobalVar");
}

TEST(DriverTables, RowsAfterAnErrorAreNotReached) {
    auto compiler = Compile(MainWith("forward(1) forward(2);"));
    const int second = LexemeIndex(*compiler, "forward", 2);
    EXPECT_EQ(compiler->errorLexeme(), second);
    // Rows up to the step before the error are filled, and none from the error lexeme on, yet the
    // parse still counts as run.
    EXPECT_FALSE(compiler->LexemeExitState(second - 1).empty());  // the step ended on ")"
    EXPECT_TRUE(compiler->LexemeEntryState(second).empty());
    EXPECT_TRUE(compiler->parseRan());
}

TEST(DriverTables, LexicalErrorLeavesTheParseUndone) {
    auto compiler = Compile(MainWith("forward(1.5);"));
    // The test expects a number with a decimal point to stop compilation before parsing, so no
    // states or PCode are produced.
    EXPECT_FALSE(compiler->parseRan());
    EXPECT_TRUE(compiler->LexemeEntryState(1).empty());
    EXPECT_EQ(compiler->pcodeLineCount(), 0);
}

}  // namespace
}  // namespace velkor::testing

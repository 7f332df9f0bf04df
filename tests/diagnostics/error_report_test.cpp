/*
 * Checks BuildErrorReport and ErrorReportText against lexeme tables built by hand, with no
 * compiler involved. LexemeTable hands out an ErrorReportSource: an accessor that reads a lexeme
 * by index, the lexeme count, the index of the error lexeme and the program's line count. The
 * cases cover the mark on a compile-time error, splitting a short code off the message, finding a
 * run-time error's statement by PCode line, clamping positions out of range, and a line beyond the
 * program.
 */
#include "diagnostics/error_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkor {
namespace {

// A lexeme table built by hand: entry 0 blank, then the lexemes given.
class LexemeTable {
public:
    // Entry 0 is a blank lexeme, so real lexemes start at index 1, as Add's return value and the
    // count in Source assume.
    LexemeTable() : lexemes_(1) {}
    // spaces is the number of blanks before the text on its line, and pcodeLine 0 means no PCode
    // line was recorded; returns the new lexeme's 1-based index.
    int Add(int line, std::string text, int spaces = 1, int pcodeLine = 0) {
        Tlexeme lexeme;
        lexeme.line = line;
        lexeme.text = std::move(text);
        lexeme.spaces = spaces;
        lexeme.pcodeLine = pcodeLine;
        lexemes_.push_back(lexeme);
        return static_cast<int>(lexemes_.size()) - 1;
    }
    // The lambda captures this, so the source is only usable while the table exists; at() throws
    // on a bad index instead of reading past the vector.
    ErrorReportSource Source(int errorLexeme, int lineCount) const {
        return {[this](int k) -> const Tlexeme& { return lexemes_.at(static_cast<std::size_t>(k)); },
                static_cast<int>(lexemes_.size()) - 1, errorLexeme, lineCount};
    }

private:
    std::vector<Tlexeme> lexemes_;
};

TEST(ErrorReport, CompileTimeErrorMarksTheErrorLexeme) {
    LexemeTable lex;
    lex.Add(8, "x", 2);
    lex.Add(8, ";", 0);
    lex.Add(9, "x", 2);
    const int blamed = lex.Add(9, "=", 1);
    lex.Add(9, ";", 0);
    const ErrorReport report =
        BuildErrorReport(5, "a2: Error in assignment expression", ErrorKind::CompileTime, lex.Source(blamed, 12));
    EXPECT_EQ(report.title, "Velkor Compiler Error (code a2)");
    EXPECT_EQ(report.label, "ERROR in line 9:  Error in assignment expression");
    ASSERT_EQ(report.lines, (std::vector<std::string>{"9      x =;"}));
    EXPECT_EQ(report.markedLine, 0);
    EXPECT_EQ(report.markStart, 9);
    EXPECT_EQ(report.markLength, 1);
    EXPECT_EQ(ErrorReportText(report),
              "Velkor Compiler Error (code a2)\n"
              "ERROR in line 9:  Error in assignment expression\n"
              "9      x =;\n"
              "         ^\n");
}

TEST(ErrorReport, MarksTheBlamedOccurrenceOfARepeatedText) {
    LexemeTable lex;
    lex.Add(1, "x", 0);
    lex.Add(1, "=", 1);
    const int second = lex.Add(1, "x", 1);
    // The text "x" appears twice on the line; the mark follows the blamed index to the second one,
    // at index 9 of "1    x = x", not the first at 5.
    const ErrorReport report = BuildErrorReport(second, "v9: Bad", ErrorKind::CompileTime, lex.Source(second, 1));
    EXPECT_EQ(report.lines[0], "1    x = x");
    EXPECT_EQ(report.markStart, 9);
}

TEST(ErrorReport, RunTimeErrorCoversTheWholeStatementWithoutBlankLines) {
    LexemeTable lex;
    lex.Add(19, "x", 2, 0);
    lex.Add(19, ";", 0, 3);
    lex.Add(20, "forward", 2, 0);
    lex.Add(20, "(", 0, 0);
    lex.Add(22, "10", 4, 0);  // line 21 is blank or holds only a comment
    lex.Add(22, "/", 1, 0);
    lex.Add(22, "x", 1, 0);
    lex.Add(23, ")", 2, 0);
    lex.Add(23, ";", 0, 4);
    lex.Add(24, "}", 0, 5);
    const ErrorReport report = BuildErrorReport(4, "Division by zero", ErrorKind::RunTime, lex.Source(0, 24));
    EXPECT_EQ(report.title, "Velkor Run-Time Error");
    EXPECT_EQ(report.label, "RUN-TIME ERROR in lines 20 to 23:  Division by zero");
    EXPECT_EQ(report.lines, (std::vector<std::string>{"20     forward(", "22       10 / x", "23     );"}));
    // A run-time report marks no line.
    EXPECT_EQ(report.markedLine, -1);
    EXPECT_EQ(ErrorReportText(report),
              "Velkor Run-Time Error\nRUN-TIME ERROR in lines 20 to 23:  Division by zero\n"
              "20     forward(\n22       10 / x\n23     );\n");
}

TEST(ErrorReport, RunTimePositionsAtTheEdges) {
    LexemeTable lex;
    lex.Add(1, "a", 0, 1);
    lex.Add(2, "b", 0, 2);
    lex.Add(3, "c", 0, 3);
    // Beyond every lexeme's pcodeLine: the range ends at the last lexeme.
    EXPECT_EQ(BuildErrorReport(99, "Numerical overflow", ErrorKind::RunTime, lex.Source(0, 3)).label,
              "RUN-TIME ERROR in line 3:  Numerical overflow");
    // The range ends at the first lexeme that reaches the PCode line and
    // reaches back over those consumed in the same step.
    LexemeTable shared;
    shared.Add(1, "a", 0, 1);
    shared.Add(2, "b", 0, 2);
    shared.Add(3, "c", 0, 2);
    shared.Add(4, "d", 0, 3);
    EXPECT_EQ(BuildErrorReport(2, "Run-time error", ErrorKind::RunTime, shared.Source(0, 4)).label,
              "RUN-TIME ERROR in line 2:  Run-time error");
    EXPECT_EQ(BuildErrorReport(3, "Run-time error", ErrorKind::RunTime, shared.Source(0, 4)).label,
              "RUN-TIME ERROR in line 4:  Run-time error");
    // No lexemes at all.
    LexemeTable none;
    // With no lexemes at all, the label falls back to the program-wide form.
    const ErrorReport empty = BuildErrorReport(1, "Numerical range error", ErrorKind::RunTime, none.Source(0, 0));
    EXPECT_EQ(empty.label, "RUN-TIME ERROR in in program:  Numerical range error");
    EXPECT_TRUE(empty.lines.empty());
}

TEST(ErrorReport, MissingMainIsReportedForTheWholeProgram) {
    LexemeTable lex;
    lex.Add(1, "Program", 0);
    lex.Add(1, "P", 1);
    // Position 0 with error lexeme 0 names no lexeme, so no lines are shown and no line is marked.
    const ErrorReport report = BuildErrorReport(0, "p8: Program cannot run without a \"main\" method",
                                                ErrorKind::CompileTime, lex.Source(0, 1));
    EXPECT_EQ(report.title, "Velkor Compiler Error (code p8)");
    EXPECT_EQ(report.label, "ERROR in in program:  Program cannot run without a \"main\" method");
    EXPECT_TRUE(report.lines.empty());
    EXPECT_EQ(report.markedLine, -1);
}

// Only a code of 2 to 4 characters before ": " moves into the title. "a: one" and "abcde: five"
// stay whole, and an empty message leaves the label ending in its two spaces.
TEST(ErrorReport, CodesOfTwoToFourCharactersAreSplitOff) {
    struct Case {
        const char* message;
        const char* title;
        const char* label;
    };
    const Case cases[] = {
        {"u1: Character \"$\" is invalid within Velkor", "Velkor Compiler Error (code u1)",
         "ERROR in line 1:  Character \"$\" is invalid within Velkor"},
        {"abc: three", "Velkor Compiler Error (code abc)", "ERROR in line 1:  three"},
        {"abcd: four", "Velkor Compiler Error (code abcd)", "ERROR in line 1:  four"},
        {"abcde: five", "Velkor Compiler Error", "ERROR in line 1:  abcde: five"},
        {"a: one", "Velkor Compiler Error", "ERROR in line 1:  a: one"},
        {"program must end with a final \"}\"", "Velkor Compiler Error",
         "ERROR in line 1:  program must end with a final \"}\""},
        {"", "Velkor Compiler Error", "ERROR in line 1:  "},
    };
    LexemeTable lex;
    lex.Add(1, "x", 0);
    for (const Case& c : cases) {
        const ErrorReport report = BuildErrorReport(1, c.message, ErrorKind::CompileTime, lex.Source(1, 1));
        EXPECT_EQ(report.title, c.title) << c.message;
        EXPECT_EQ(report.label, c.label) << c.message;
    }
}

TEST(ErrorReport, FiveDigitLineNumbersFillTheNumberColumn) {
    LexemeTable lex;
    const int k = lex.Add(12345, "x", 0);
    // The number column is five characters wide; a five-digit number fills it with no gap, so the
    // lexeme and its mark start at index 5.
    const ErrorReport report = BuildErrorReport(k, "v1: Bad", ErrorKind::CompileTime, lex.Source(k, 12345));
    EXPECT_EQ(report.lines, (std::vector<std::string>{"12345x"}));
    EXPECT_EQ(report.markStart, 5);
}

TEST(ErrorReport, PositionOnAnEarlierLineWidensTheRangeButMarksOnlyTheErrorLexeme) {
    LexemeTable lex;
    const int position = lex.Add(3, "if", 2);
    lex.Add(4, "(", 0);
    const int blamed = lex.Add(5, "y", 4);
    const ErrorReport report = BuildErrorReport(position, "i2: Bad", ErrorKind::CompileTime, lex.Source(blamed, 6));
    EXPECT_EQ(report.label, "ERROR in lines 3 to 5:  Bad");
    EXPECT_EQ(report.lines, (std::vector<std::string>{"3      if", "4    (", "5        y"}));
    EXPECT_EQ(report.markedLine, 2);
    EXPECT_EQ(report.markStart, 9);
}

TEST(ErrorReport, OutOfRangePositionsAreClamped) {
    LexemeTable lex;
    lex.Add(1, "a", 0);
    lex.Add(2, "b", 0);
    // Without an error lexeme, a position beyond lexCount means the last lexeme.
    ErrorReport report = BuildErrorReport(50, "p1: Bad", ErrorKind::CompileTime, lex.Source(0, 2));
    EXPECT_EQ(report.label, "ERROR in line 2:  Bad");
    EXPECT_EQ(report.markedLine, 0);
    // An error lexeme beyond lexCount, and a negative position.
    report = BuildErrorReport(-3, "p1: Bad", ErrorKind::CompileTime, lex.Source(77, 2));
    EXPECT_EQ(report.label, "ERROR in line 2:  Bad");
    report = BuildErrorReport(-3, "p1: Bad", ErrorKind::CompileTime, lex.Source(0, 2));
    EXPECT_EQ(report.label, "ERROR in in program:  Bad");
}

TEST(ErrorReport, LineBeyondTheProgramIsAnInconsistency) {
    LexemeTable lex;
    const int k = lex.Add(7, "x", 0);
    const ErrorReport report = BuildErrorReport(k, "v1: Bad", ErrorKind::CompileTime, lex.Source(k, 3));
    EXPECT_EQ(report.label, "Error line out of bounds");
    EXPECT_TRUE(report.lines.empty());
}

}  // namespace
}  // namespace velkor

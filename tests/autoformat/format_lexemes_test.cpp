// The autoformatter's output for each comment and spacing mode, the layout
// rules, the partial format of a program that does not compile, and the
// cases where a comment must not swallow code.
#include <gtest/gtest.h>

#include "tests/autoformat/format_test_support.h"

namespace velkor {
namespace {

// One row of the table: name becomes the gtest parameter name, so it may hold only letters, digits
// and underscores; program is compiled and formatted with the two modes, and the result must equal
// expected line for line.
struct FormatCase {
    const char* name;
    std::string program;
    CommentMode comments;
    SpacingMode spacing;
    Lines expected;
};

class FormatLexemesTest : public ::testing::TestWithParam<FormatCase> {};

// Both sides are joined into one text so a mismatch prints every row; an unchanged output stops
// the case first and prints out.error.
TEST_P(FormatLexemesTest, GivesTheExpectedLines) {
    const FormatCase& c = GetParam();
    const FormatOutput out = FormatText(c.program, c.comments, c.spacing);
    ASSERT_TRUE(out.changed) << out.error;
    EXPECT_EQ(Joined(out.lines), Joined(c.expected));
}

// Short names for the mode values so each table row fits on a few lines.
constexpr auto kOriginal = CommentMode::kOriginalLayout;
constexpr auto kAutomatic = CommentMode::kAutomaticLayout;
constexpr auto kStrip = CommentMode::kStripAndFormat;
constexpr auto kStripOnly = CommentMode::kStripOnly;
constexpr auto kStandard = SpacingMode::kStandard;
constexpr auto kAsWritten = SpacingMode::kOriginal;

// Holds a // comment on its own row, one after code, a block comment over two rows and a one-line
// block comment alone on its row, with two-space indents and the blanks in right( 90 ), so each
// comment mode shows what it keeps.
const char* const kCommentedProgram =
    "Program p\n"
    "{\n"
    "  // hi\n"
    "  void main()   // x\n"
    "  {\n"
    "    forward(1);\n"
    "    /* a\n"
    "       b */\n"
    "    right( 90 );\n"
    "    /* note */\n"
    "  }\n"
    "}\n";

// The expected rows fix the layout: the program and each method get their { on a row of its own
// while for and if keep it after a blank, each level indents one blank, a blank row comes before a
// method except right after the program's {, and standard spacing drops the blanks around = and +
// but keeps those around %.
INSTANTIATE_TEST_SUITE_P(
    Layout, FormatLexemesTest,
    ::testing::Values(
        FormatCase{"OneLineProgramBecomesSevenRows",
                   "Program p{void main(){forward(100);}}", kOriginal, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward(100);", " }", "}"}},
        FormatCase{"BlankLineBeforeVoidNotAfterBrace",
                   "Program p{int x;void a(){}void main(){a();}}", kOriginal, kStandard,
                   {"Program p", "{", " int x;", "", " void a()", " {", " }", "", " void main()", " {",
                    "  a();", " }", "}"}},
        FormatCase{"StandardSpacing",
                   "Program p{int y;void main(){int x = y + 1;int i;for (i=0;i<9;i++){forward(1);}"
                   "if(x>1){x = x % 2;}}}",
                   kOriginal, kStandard,
                   {"Program p", "{", " int y;", "", " void main()", " {", "  int x=y+1;", "  int i;",
                    "  for (i=0; i<9; i++) {", "   forward(1);", "  }", "  if (x>1) {", "   x=x % 2;", "  }",
                    " }", "}"}},
        FormatCase{"OriginalSpacingKeepsBlanksWithinLines",
                   "Program p{void main(){int x  =  1 ;forward( x);}}", kOriginal, kAsWritten,
                   {"Program p", "{", " void main()", " {", "  int x  =  1 ;", "  forward( x);", " }", "}"}},
        // Lexemes brought together must not read back as other lexemes.
        FormatCase{"MinusBeforeNegativeKeepsItsBlank", "Program p{int a;void main(){a = a - -1;}}", kOriginal,
                   kStandard, {"Program p", "{", " int a;", "", " void main()", " {", "  a=a- -1;", " }", "}"}},
        FormatCase{"DroppedCommentLeavesABlank", "Program p{int/*c*/x;void main(){x=1/**/-/**/-1;}}", kStrip,
                   kAsWritten, {"Program p", "{", " int x;", "", " void main()", " {", "  x=1- -1;", " }", "}"}},
        FormatCase{"DroppedCommentLeavesABlankStripOnly", "Program/*c*/p\n{}", kStripOnly, kStandard,
                   {"Program p", "{}"}},
        FormatCase{"SemicolonAfterBlockBraceIsLeftOut",
                   "Program p{void main(){if (true) {;forward(1);}}}", kOriginal, kStandard,
                   {"Program p", "{", " void main()", " {", "  if (true) {", "   forward(1);", "  }", " }",
                    "}"}}),
    [](const auto& info) { return std::string(info.param.name); });

// On kCommentedProgram, original layout keeps each comment's indent and its gap after code and
// turns the lone one-line block comment into a // comment with a trailing blank; automatic layout
// hangs comments after the previous row's code with one blank and starts a multi-row block comment
// at the left margin; strip drops them; strip-only drops them but keeps the program's own indents
// and blanks, even with standard spacing.
INSTANTIATE_TEST_SUITE_P(
    Comments, FormatLexemesTest,
    ::testing::Values(
        FormatCase{"OriginalLayout", kCommentedProgram, kOriginal, kStandard,
                   {"Program p", "{", "  // hi", " void main()   // x", " {", "  forward(1);", "    /* a",
                    "       b */", "  right(90);", "    // note ", " }", "}"}},
        FormatCase{"AutomaticLayout", kCommentedProgram, kAutomatic, kStandard,
                   {"Program p", "{ // hi", " void main() // x", " {", "  forward(1);", "/* a", " b */",
                    "  right(90); // note ", " }", "}"}},
        FormatCase{"StripWhenFormatting", kCommentedProgram, kStrip, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward(1);", "  right(90);", " }", "}"}},
        FormatCase{"StripOnlyKeepsTheLayout", kCommentedProgram, kStripOnly, kStandard,
                   {"Program p", "{", "  void main()", "  {", "    forward(1);", "    right( 90 );", "  }",
                    "}"}},
        FormatCase{"SecondCommentInARowStartsItsOwnRow",
                   "Program p{void main(){forward(1);\n// one\n// two\n}}", kAutomatic, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward(1); // one", "// two", " }", "}"}},
        // A one-line block comment with code after it on its line keeps its
        // /* */ form, so the code is not swallowed by a // comment.
        FormatCase{"InlineBlockCommentKeepsItsForm",
                   "Program p{void main(){forward(/* far */ 100);}}", kOriginal, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward(/* far */100);", " }", "}"}},
        FormatCase{"InlineBlockCommentKeepsItsFormAutomatic",
                   "Program p{void main(){forward(/*far*/100);}}", kAutomatic, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward( /* far*/100);", " }", "}"}},
        FormatCase{"TwoBlockCommentsOnOneLine",
                   "Program p{void main(){forward(1); /* a */ /* b */\n}}", kOriginal, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward(1); /* a */ // b ", " }", "}"}},
        // Code that continues a statement on the line after a // comment goes
        // on a row of its own instead of into the comment.
        FormatCase{"CodeAfterLineCommentStartsARow",
                   "Program p{void main(){forward(100 // far\n);}}", kOriginal, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward(100 // far", "   );", " }", "}"}},
        FormatCase{"CodeAfterLineCommentStartsARowAutomatic",
                   "Program p{void main(){forward(100 // far\n);}}", kAutomatic, kStandard,
                   {"Program p", "{", " void main()", " {", "  forward(100 // far", "   );", " }", "}"}},
        // The ; after a block's { is left out; the comment after it must not
        // join the // comment already ending the row.
        FormatCase{"CommentAfterLeftOutSemicolon",
                   "Program p{void main(){if (true) { // note\n; // other\nforward(1);}}}", kAutomatic, kStandard,
                   {"Program p", "{", " void main()", " {", "  if (true) { // note", "// other", "   forward(1);",
                    "  }", " }", "}"}},
        FormatCase{"CommentAfterLeftOutSemicolonOriginal",
                   "Program p{void main(){if (true) { // note\n; // other\nforward(1);}}}", kOriginal, kStandard,
                   {"Program p", "{", " void main()", " {", "  if (true) { // note", " // other", "   forward(1);",
                    "  }", " }", "}"}},
        FormatCase{"CommentBeforeProgram", "/* head */\nProgram p{void main(){}}", kOriginal, kStandard,
                   {"// head ", "", "Program p", "{", " void main()", " {", " }", "}"}},
        FormatCase{"CommentsAfterTheLastLexeme", "Program p{void main(){}}\n\n// end\n", kOriginal,
                   kStandard, {"Program p", "{", " void main()", " {", " }", "}", "", "// end"}},
        // Strip-only on a program whose first lexeme has no line break in
        // front of it: the output still starts with a row.
        FormatCase{"StripOnlyFirstLexemeAfterComment", "/* head */ Program p\n{\n void main() {}\n}",
                   kStripOnly, kStandard, {"Program p", "{", " void main() {}", "}"}},
        FormatCase{"StripOnlyKeepsBlankLines", "\n\nProgram p\n\n{void main(){}}", kStripOnly, kStandard,
                   {"", "", "Program p", "", "{void main(){}}"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A program whose parse fails in its third method: formatted up to the line
// before the failing statement, the rest as it was.
TEST(PartialFormat, StopsAtTheLineBeforeTheFailingStatement) {
    // The failure is in main at forward(1 +); the rows up to a(); are re-laid, while forward(1
    // +);, b(); and the two closing braces come through exactly as typed.
    const Lines program = {"Program p", "{", "void a()", "{", "forward(1);", "}", "void b()", "{",
                           "right(90);", "}", "void main()", "{", "a();", "  forward(1 +);", "  b();",
                           "}", "}"};
    std::string text;
    for (const auto& line : program) text += line + "\n";
    const FormatOutput out = FormatText(text, kOriginal);
    ASSERT_TRUE(out.changed);
    const Lines expected = {"Program p", "{", " void a()", " {", "  forward(1);", " }", "", " void b()", " {",
                            "  right(90);", " }", "", " void main()", " {", "  a();", "  forward(1 +);", "  b();",
                            "}", "}"};
    EXPECT_EQ(Joined(out.lines), Joined(expected));
}

// void 5() cannot be parsed; the comment row above it is printed once with its own indent, and int
// x; gets the formatted indent while keeping its two-blank gap before // kept.
TEST(PartialFormat, CommentsOfTheUnchangedRestAreNotRepeated) {
    const std::string text =
        "Program p\n{\nint x;  // kept\n  // the main method\n  void 5()\n  {\n  }\n}\n";
    const FormatOutput out = FormatText(text, kOriginal);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(Joined(out.lines), Joined({"Program p", "{", " int x;  // kept", "  // the main method", "  void 5()",
                                         "  {", "  }", "}"}));
}

TEST(PartialFormat, NeverStartsTheRestInsideABlockComment) {
    const std::string text = "Program p\n{\nint x;\nint y; /* start\n  end */\n  void 5()\n}\n";
    for (auto mode : {kOriginal, kAutomatic, kStrip}) {
        const FormatOutput out = FormatText(text, mode);
        ASSERT_TRUE(out.changed);
        EXPECT_EQ(Joined(out.lines), Joined({"Program p", "{", " int x;", "int y; /* start", "  end */",
                                             "  void 5()", "}"}))
            << static_cast<int>(mode);
    }
    // Stripping only needs no parse: every line but the last is re-laid
    // from its own layout, the comment dropped.
    const FormatOutput out = FormatText(text, kStripOnly);
    // The row holding only the end of the comment disappears, leaving six rows, and int x; stays
    // without an indent.
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(Joined(out.lines), Joined({"Program p", "{", "int x;", "int y;", "  void 5()", "}"}));
}

TEST(PartialFormat, LexicalErrorLeavesTheProgramAsItWas) {
    // A number with a fractional part is rejected by the lexer, so nothing is formatted and
    // changed is false.
    const FormatOutput out = FormatText("Program p\n{\nvoid main()\n{\nforward(3.5);\n}\n}\n", kOriginal);
    EXPECT_FALSE(out.changed);
}

TEST(PartialFormat, FailureOnTheFirstLineLeavesTheProgramAsItWas) {
    // The whole program sits on one row, so there is no row before the failure to format.
    const FormatOutput out = FormatText("Program p{void a(){}}", kOriginal);  // no main
    EXPECT_FALSE(out.changed);
}

TEST(FormatLexemes, ProgramWithoutLexemesIsLeftAlone) {
    // Only blank rows means no lexemes and no comments, so nothing changes; a lone comment still
    // counts as output and comes back without its line end.
    EXPECT_FALSE(FormatText("\n\n", kOriginal).changed);
    const FormatOutput comments = FormatText("// only a comment\n", kAutomatic);
    ASSERT_TRUE(comments.changed);
    EXPECT_EQ(comments.lines, Lines{"// only a comment"});
}

// Formatting must keep every lexeme: compiling the output gives the same
// lexeme texts in the same order.
TEST(FormatLexemes, EveryModeKeepsEveryLexeme) {
    // kCommentedProgram has no ; right after a block's {, so no mode drops a lexeme and the counts
    // must match exactly.
    const std::string text = std::string(kCommentedProgram) +
                             "\n";  // the commented program plus a trailing empty line
    const Compilation before = Compile(text);
    ASSERT_TRUE(before.ok());
    for (auto mode : {kOriginal, kAutomatic, kStrip, kStripOnly}) {
        for (auto spacing : {kStandard, kAsWritten}) {
            const FormatOutput out = FormatText(text, mode, spacing);
            ASSERT_TRUE(out.changed);
            std::string formatted;
            for (const auto& line : out.lines) formatted += line + "\n";
            const Compilation after = Compile(formatted);
            ASSERT_TRUE(after.ok()) << formatted;
            ASSERT_EQ(after->lexCount(), before->lexCount()) << formatted;
            // Lexeme tables are numbered from 1 to lexCount and texts are compared position by
            // position, so a reordering fails as surely as a loss.
            for (int k = 1; k <= before->lexCount(); ++k) {
                EXPECT_EQ(after->lexTable(k).text, before->lexTable(k).text) << k;
            }
        }
    }
}

}  // namespace
}  // namespace velkor

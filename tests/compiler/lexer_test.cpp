// The lexical analyser: lexeme types and texts, layout counts, comments.
#include <gtest/gtest.h>

#include "compile_test_support.h"

namespace velkor::testing {
namespace {

// Walks lexemes 1 to lexCount inclusive, because the lexeme table is indexed from 1. Each type
// code is turned into its display name through LexTypeName, so the results can be compared against
// readable names such as "identifier" or "assignment".
std::vector<std::string> TypeNames(const Compiler& compiler) {
    std::vector<std::string> names;
    for (int k = 1; k <= compiler.lexCount(); ++k) names.emplace_back(LexTypeName(compiler.lexTable(k).type));
    return names;
}

// Uses the same 1-based walk as TypeNames, so entry k here and entry k there describe the same
// lexeme.
std::vector<std::string> Texts(const Compiler& compiler) {
    std::vector<std::string> texts;
    for (int k = 1; k <= compiler.lexCount(); ++k) texts.push_back(compiler.lexTable(k).text);
    return texts;
}

// One source text with its expected lexeme texts and type names, in order. Each list needs exactly
// one entry per lexeme, or the vector comparison fails.
struct TokenCase {
    const char* text;
    std::vector<std::string> texts;
    std::vector<std::string> types;
};

class Tokens : public ::testing::TestWithParam<TokenCase> {};

// The texts show where the lexer splits the input, and the types show how each piece was
// classified. For example, "=" is classified as "assignment" while "==" is classified as "equals".
TEST_P(Tokens, AreSplitAsExpected) {
    const TokenCase& c = GetParam();
    auto compiler = Compile(c.text);
    EXPECT_EQ(Texts(*compiler), c.texts);
    EXPECT_EQ(TypeNames(*compiler), c.types);
}

// These cases pin longest-match splitting: "+++" gives "++" then "+", "=<" gives "=" then "<", and
// "---" gives "--" then "-". In "x/ /y" the blank keeps the two slashes apart. "007" stays one
// decimal number, leading zeros included. Keywords match case exactly, so "While" and "INT" are
// identifiers, and so are "Integer" and "Boolean" without the reference option.
INSTANTIATE_TEST_SUITE_P(
    Lexer, Tokens,
    ::testing::Values(
        TokenCase{"a+=b", {"a", "+=", "b"}, {"identifier", "+=", "identifier"}},
        TokenCase{"a=-b", {"a", "=", "-", "b"}, {"identifier", "assignment", "-", "identifier"}},
        TokenCase{"a==b", {"a", "==", "b"}, {"identifier", "equals", "identifier"}},
        TokenCase{"x/ /y", {"x", "/", "/", "y"}, {"identifier", "/", "/", "identifier"}},
        TokenCase{"+++ =< <> != ! %= % *= * <= >= > --- -= /=",
                  {"++", "+", "=", "<", "<", ">", "!=", "!", "%=", "%", "*=", "*", "<=", ">=", ">", "--", "-", "-=",
                   "/="},
                  {"++", "+", "assignment", "<", "<", ">", "!=", "!", "%=", "%", "*=", "*", "<=", ">=", ">", "--", "-",
                   "-=", "/="}},
        TokenCase{"#ff8000; 0x1F 007 0", {"#ff8000", ";", "0x1F", "007", "0"},
                  {"hex number", ";", "hex number", "decimal num", "decimal num"}},
        TokenCase{"; , ( ) { } & | ^", {";", ",", "(", ")", "{", "}", "&", "|", "^"},
                  {";", ",", "(", ")", "{", "}", "&", "|", "^"}},
        TokenCase{"boolean do else false for if int Program true void while",
                  {"boolean", "do", "else", "false", "for", "if", "int", "Program", "true", "void", "while"},
                  {"boolean", "do", "else", "false", "for", "if", "int", "Program", "true", "void", "while"}},
        TokenCase{"While INT Integer Boolean _a1", {"While", "INT", "Integer", "Boolean", "_a1"},
                  {"identifier", "identifier", "identifier", "identifier", "identifier"}}));

// With integerRef on, the same two words become IntegerRef and BooleanRef lexemes, and their
// display names equal their texts.
TEST(Lexer, ReferenceTypesAreKeywordsOnlyWithReferenceParameters) {
    CompileOptions options;
    options.integerRef = true;
    auto compiler = Compile("Integer Boolean", options);
    EXPECT_EQ(TypeNames(*compiler), (std::vector<std::string>{"Integer", "Boolean"}));
    EXPECT_EQ(compiler->lexTable(1).type, LexType::IntegerRef);
    EXPECT_EQ(compiler->lexTable(2).type, LexType::BooleanRef);
}

TEST(Lexer, CountsBlanksAndLineBreaksInFrontOfEachLexeme) {
    auto compiler = Compile("\n\n  x = 1;\nx  =1\t;");
    ASSERT_EQ(compiler->lexCount(), 8);
    EXPECT_EQ(compiler->lexTable(1).line, 3);
    EXPECT_EQ(compiler->lexTable(1).newlines, 3);
    EXPECT_EQ(compiler->lexTable(1).spaces, 2);
    EXPECT_EQ(compiler->lexTable(2).spaces, 1);
    EXPECT_EQ(compiler->lexTable(2).newlines, 0);
    EXPECT_EQ(compiler->lexTable(4).spaces, 0);
    EXPECT_EQ(compiler->lexTable(5).newlines, 1);
    EXPECT_EQ(compiler->lexTable(6).spaces, 2);  // "="
    EXPECT_EQ(compiler->lexTable(7).spaces, 0);  // "1"
    EXPECT_EQ(compiler->lexTable(8).spaces, 1);  // a tab counts as one blank
}

TEST(Lexer, CommentsAreRecordedWithTheLexemeTheyFollow) {
    auto compiler = Compile("// first\nProgram p { /* a */ /* a **/\n  x // y\n/* a * b */ }");
    ASSERT_EQ(compiler->commentCount(), 5);
    EXPECT_EQ(compiler->commentTable(1).lexeme, 0);
    EXPECT_EQ(compiler->commentTable(1).text, " first");
    EXPECT_EQ(compiler->commentTable(1).newlines, 1);
    EXPECT_EQ(compiler->commentTable(2).lexeme, 3);
    EXPECT_EQ(compiler->commentTable(2).text, " a ");
    EXPECT_EQ(compiler->commentTable(2).spaces, 1);
    EXPECT_EQ(compiler->commentTable(3).lexeme, 3);
    EXPECT_EQ(compiler->commentTable(3).text, " a *");
    EXPECT_EQ(compiler->commentTable(4).text, " y");
    EXPECT_EQ(compiler->commentTable(4).line, 3);
    EXPECT_EQ(compiler->commentTable(5).text, " a * b ");
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(compiler->commentTable(k).ended);
    // The entry after the last comment is blank.
    EXPECT_EQ(compiler->commentTable(6).lexeme, -1);
    EXPECT_EQ(compiler->commentTable(0).lexeme, -1);
    // A line comment does not hide the line break after it; x, the comment
    // and the next comment each start their own line.
    EXPECT_EQ(compiler->commentTable(5).newlines, 1);
}

// No blank is needed before "//", so "y" becomes comment text rather than a second identifier.
TEST(Lexer, ASlashSlashInsideAnExpressionStartsAComment) {
    auto compiler = Compile("x//y");
    EXPECT_EQ(Texts(*compiler), std::vector<std::string>{"x"});
    ASSERT_EQ(compiler->commentCount(), 1);
    EXPECT_EQ(compiler->commentTable(1).text, "y");
}

// Line breaks inside the comment are stored as '\r'. "d" sits on the comment's closing line and
// gets newlines 0, so breaks inside a comment are not counted toward the next lexeme. "e" then
// counts its one break.
TEST(Lexer, BlockCommentSpanningLinesResetsTheLineBreakCount) {
    auto compiler = Compile("a\nb\nc\n/* one\ntwo\nthree */ d\ne");
    ASSERT_EQ(compiler->commentCount(), 1);
    EXPECT_EQ(compiler->commentTable(1).text, " one\rtwo\rthree ");
    EXPECT_EQ(compiler->lexTable(4).text, "d");
    EXPECT_EQ(compiler->lexTable(4).newlines, 0);
    EXPECT_EQ(compiler->lexTable(5).newlines, 1);
}

TEST(Lexer, UnclosedBlockCommentConsumesTheRestWithoutLexicalError) {
    auto compiler = Compile("Program p { void main() { } /* }\n}");
    EXPECT_EQ(compiler->errorText(), "program must end with a final \"}\"");
    ASSERT_EQ(compiler->commentCount(), 1);
    EXPECT_FALSE(compiler->commentTable(1).ended);
    EXPECT_EQ(compiler->lexCount(), 9);
}

// Both the 40-character declaration and the 32-'a'-plus-suffix use are cut to 32 'a's. They
// therefore name the same variable and the program compiles.
TEST(Lexer, LongTextsAreCutTo32Characters) {
    const std::string longName(40, 'a');
    const std::string sameStart = std::string(32, 'a') + "different";
    auto compiler = Compile(MainWith(sameStart + " = 1;", "int " + longName + ";"));
    EXPECT_TRUE(compiler->compiledOK()) << compiler->errorText();
    EXPECT_EQ(compiler->varTable(6).name, std::string(32, 'a'));
}

// The first compile fills more lexemes than the second. Entry 11 is blank after the second
// compile, so leftovers from a longer earlier program do not survive. Index 0 and indexes past
// kMaxLexemes also read as blank.
TEST(Lexer, LexemesBeyondTheLastAreBlank) {
    Compilation compilation;
    Compiler& compiler = compilation.compiler();
    compilation.Recompile("Program p { void main() { forward(1); forward(2); } }");
    compilation.Recompile("Program p { void main() { } }");
    EXPECT_EQ(compiler.lexCount(), 10);
    EXPECT_EQ(compiler.lexTable(11).type, LexType::Blank);
    EXPECT_EQ(compiler.lexTable(11).text, "");
    EXPECT_EQ(compiler.lexTable(0).type, LexType::Blank);
    EXPECT_EQ(compiler.lexTable(kMaxLexemes + 5).type, LexType::Blank);
}

TEST(Lexer, ErrorStopsAtTheFirstBadLine) {
    Compiler compiler;
    LinesHost host({"Program p {", "x = 1.5;", "y = $;"}, {});
    compiler.SetHost(&host);
    compiler.CompileProgram(true, false, true);
    EXPECT_EQ(compiler.errorText(), "n1: Only integer (whole) numbers are permitted");
    EXPECT_EQ(compiler.lexCount(), 6);  // Program p { x = and the error lexeme
}

// Codes 0, 54 and -1 all give an empty name. Every name within 0 to kCount-1 fits in 11
// characters.
TEST(Lexer, TypeNamesCoverEveryCode) {
    EXPECT_EQ(LexTypeName(0), "");
    EXPECT_EQ(LexTypeName(15), "\"while\"");
    EXPECT_EQ(LexTypeName(19), "assignment");
    EXPECT_EQ(LexTypeName(32), "- subt");
    EXPECT_EQ(LexTypeName(33), "- neg");
    EXPECT_EQ(LexTypeName(48), "decimal num");
    EXPECT_EQ(LexTypeName(49), "hex number");
    EXPECT_EQ(LexTypeName(50), "IdK");
    EXPECT_EQ(LexTypeName(53), "error");
    EXPECT_EQ(LexTypeName(54), "");
    EXPECT_EQ(LexTypeName(-1), "");
    for (int k = 0; k < LexType::kCount; ++k) EXPECT_LE(LexTypeName(k).size(), 11u);
}

}  // namespace
}  // namespace velkor::testing

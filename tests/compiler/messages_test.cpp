// Every compile message: the program, the exact text, the lexeme the error
// marks (errorLexeme) and, where it differs, the parser position handed to
// the error report.
#include <gtest/gtest.h>

#include "compile_test_support.h"

namespace velkor::testing {
namespace {

// One failing program and where its error must point. A lexeme is named by its text plus which
// occurrence of that text it is (1 = first). The reported position is checked only when position
// is non-empty. integerRef turns on reference parameters for cases that use Integer or Boolean.
struct MessageCase {
    const char* label;
    std::string source;
    std::string message;
    std::string marked;        // text of the errorLexeme lexeme; "" when errorLexeme is 0
    int markedOccurrence = 1;
    std::string position = {};  // text of the reported position's lexeme when checked
    int positionOccurrence = 1;
    bool integerRef = false;
};

// Lets gtest name a failing case by its label instead of dumping the struct.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.label; }

class CompileMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CompileMessage, HasExactTextAndPosition) {
    const MessageCase& c = GetParam();
    CompileOptions options;
    options.integerRef = c.integerRef;
    auto compiler = Compile(c.source, options);
    EXPECT_FALSE(compiler->compiledOK());
    EXPECT_EQ(compiler->errorText(), c.message);
    // LexemeIndex gives the index of the markedOccurrence-th lexeme with that text, or 0 when
    // there is no such lexeme. An empty marked text expects errorLexeme 0.
    const int expected = c.marked.empty() ? 0 : LexemeIndex(*compiler, c.marked, c.markedOccurrence);
    // Without this guard, a misspelt marked text would give 0 and could wrongly pass against an
    // error that marks no lexeme.
    ASSERT_TRUE(c.marked.empty() || expected != 0) << "test names a lexeme that is not in the program";
    EXPECT_EQ(compiler->errorLexeme(), expected);
    if (!c.position.empty()) {
        // For example, in "v7" the error marks "3", while the position handed to the report is the
        // variable name "x" before it.
        EXPECT_EQ(compiler->errorPosition(), LexemeIndex(*compiler, c.position, c.positionOccurrence));
    }
}

// Program-structure errors. Trailing fields take their defaults, so most cases mark the first
// occurrence and skip the position check. In "m5" the marked "{" is the second one, right after
// "main". In "u7" the marked "void" is the second one, after the final "}". "missing final brace"
// marks no lexeme at all.
const MessageCase kStructureCases[] = {
    {"p1", "program p { void main() { } }", "p1: Program must start with keyword \"Program\"", "program"},
    {"p2", "Program 7 { void main() { } }", "p2: \"Program\" must be followed by program name", "7"},
    {"p3", "Program main { void main() { } }", "p3: \"main\" cannot be used as the name of the program", "main"},
    {"p4", "Program p void main() { } }", "p4: Program name must be followed by \"{\"", "void"},
    {"p5", "Program p { }", "p5: Program contains no methods before final \"}\"", "}"},
    {"p5 after a global", "Program p { int x; }", "p5: Program contains no methods before final \"}\"", "}"},
    {"p6", "Program p { x; void main() { } }", "p6: \"int\", \"boolean\", or \"void\" expected", "x"},
    {"p7", "Program p { void main() { } x }", "p7: \"void\" or \"}\" expected", "x"},
    {"p9", "Program p { void main(int n) { } }", "p9: \"main()\" method should not have any parameters", "int"},
    {"v1", "Program p { void main() { } int x; }", "v1: Global variables must be declared before any methods", "int"},
    {"v2", "Program p { int ; void main() { } }", "v2: \"int\" must be followed by variable name", ";"},
    {"v3", "Program p { boolean 5; void main() { } }", "v3: \"boolean\" must be followed by variable name", "5"},
    {"v2 local", MainWith("int 5;"), "v2: \"int\" must be followed by variable name", "5"},
    {"v3 local", MainWith("boolean 1;"), "v3: \"boolean\" must be followed by variable name", "1"},
    {"v7", "Program p { int x 3; void main() { } }", "v7: Variable name must be followed by \";\" or \"=\"", "3", 1, "x"},
    {"v7 local", MainWith("int k forward(1);"), "v7: Variable name must be followed by \";\" or \"=\"", "forward", 1,
     "k"},
    {"a1 global", "Program p { int x == 3; void main() { } }",
     "a1: Variable assignment requires \"=\" rather than \"==\"", "==", 1, "x"},
    {"a2 global", "Program p { int x = ; void main() { } }", "a2: Error in assignment expression", ";", 1, "="},
    {"a3 global", "Program p { int x = 3 int y; void main() { } }", "a3: Semicolon needed after variable assignment",
     "int", 2},
    {"a3 local", MainWith("int k = 3 forward(k);"), "a3: Semicolon needed after variable assignment", "forward"},
    {"a1 local", MainWith("int k == 3;"), "a1: Variable assignment requires \"=\" rather than \"==\"", "==", 1, "k"},
    {"a2 local", MainWith("int k = ;"), "a2: Error in assignment expression", ";", 1, "="},
    {"m4", "Program p { void ( ) { } }", "m4: \"void\" must be followed by method name", "("},
    {"m5", "Program p { void main { } }", "m5: Method name must be followed by \"(\"", "{", 2},
    {"m6", "Program p { void f(int n int m) { } void main() { } }",
     "m6: Method name must be followed by \"()\" or \"(...)\"", "int", 2, "n"},
    {"m7", "Program p { void f(x) { } void main() { } }", "m7: \")\", \"int\", or \"boolean\" expected after \"(\"", "x",
     1, "("},
    {"m7 Integer without reference parameters", "Program p { void f(Integer n) { } void main() { } }",
     "m7: \")\", \"int\", or \"boolean\" expected after \"(\"", "Integer"},
    {"m8", "Program p { void f(int 5) { } void main() { } }", "m8: \"int\" must be followed by parameter name", "5"},
    {"m9", "Program p { void f(boolean) { } void main() { } }", "m9: \"boolean\" must be followed by parameter name",
     ")"},
    {"m10", "Program p { void f(int n, ) { } void main() { } }", "m10: \"int\" or \"boolean\" expected after \",\"", ")"},
    {"m11", "Program p { void f() int { } void main() { } }", "m11: Method body must start with \"{\"", "int"},
    {"m13", "Program p { void f(Integer 5) { } void main() { } }",
     "m13: \"Integer\" must be followed by parameter name", "5", 1, "", 1, true},
    {"m14", "Program p { void f(Boolean) { } void main() { } }", "m14: \"Boolean\" must be followed by parameter name",
     ")", 1, "", 1, true},
    {"u7", "Program p { void main() { } } void", "u7: Illegal \"void\" after final \"}\" of program", "void", 2},
    {"missing final brace", "Program p { void main() { } void f() { }",
     "program must end with a final \"}\"", ""},
};
INSTANTIATE_TEST_SUITE_P(Structure, CompileMessage, ::testing::ValuesIn(kStructureCases));

// Name clashes. "turtx" and "turtd" are never declared in these programs, yet they still clash,
// which shows those names are already taken before the program's own declarations. Occurrence 2
// marks the later, clashing declaration, not the first use of the name.
const MessageCase kDeclarationCases[] = {
    {"v6 turtle variable", "Program p { int turtx; void main() { } }",
     "v6: Duplicate variable name - \"turtx\" is already defined", "turtx"},
    {"v6 local", MainWith("int a; int a;"), "v6: Duplicate variable name - \"a\" is already defined", "a", 2},
    {"v6 parameter and local", "Program p { void f(int a) { int a; } void main() { } }",
     "v6: Duplicate variable name - \"a\" is already defined", "a", 2},
    {"v4", "Program demo { int demo; void main() { } }",
     "v4: Variable name \"demo\" is already the name of the program", "demo", 2},
    {"v4 local", "Program demo { void main() { int demo; } }",
     "v4: Variable name \"demo\" is already the name of the program", "demo", 2},
    {"v5", "Program p { void f(int f) { } void main() { } }",
     "v5: Variable name \"f\" is already the name of a method", "f", 2},
    {"m1", "Program demo { void demo() { } void main() { } }",
     "m1: Method name \"demo\" is already the name of the program", "demo", 2},
    {"m2 turtle variable", "Program p { void turtd() { } void main() { } }",
     "m2: Method name \"turtd\" is already the name of a variable", "turtd"},
    {"m2 earlier global", "Program p { int g; void g() { } void main() { } }",
     "m2: Method name \"g\" is already the name of a variable", "g", 2},
    {"m3", "Program p { void f() { } void f() { } void main() { } }",
     "m3: Duplicate method name - \"f\" is already defined", "f", 2},
};
INSTANTIATE_TEST_SUITE_P(Declarations, CompileMessage, ::testing::ValuesIn(kDeclarationCases));

// Expression and number errors. "k = k + 1" rejects a variable read inside its own initialiser.
// 2147483648 is one more than the largest accepted decimal. 0x100000000 has nine hex digits, one
// more than 32 bits allow.
const MessageCase kExpressionCases[] = {
    {"v8", MainWith("int n; forward(n);"), "v8: Variable \"n\" must be initialised before use", "n", 2},
    {"v8 own initialiser", MainWith("int k = k + 1;"), "v8: Variable \"k\" must be initialised before use", "k", 2},
    {"u3 operand", MainWith("forward(zz);"), "u3: \"zz\" is not recognised as a variable name", "zz"},
    {"n5", MainWith("colour(#1234567);"), "n5: Hexadecimal colour code after \"#\" can have at most six digits",
     "#1234567"},
    {"n6", MainWith("forward(2147483648);"), "n6: Number too large - the largest decimal number is 2147483647",
     "2147483648"},
    {"n7", MainWith("forward(0x100000000);"),
     "n7: Number too large - a hexadecimal number has at most 32 bits (8 digits)", "0x100000000"},
};
INSTANTIATE_TEST_SUITE_P(Expressions, CompileMessage, ::testing::ValuesIn(kExpressionCases));

// Statement errors. Where the occurrence is above 1, earlier copies of that text in the program
// are skipped; for example, "i3" marks the third "{", which is the one the if hits while expecting
// ")". "c10" cases mark the "}" reached while a semicolon is awaited. The last case shows that a
// for loop with an empty update fails with u4, naming ")" as the unrecognised command.
const MessageCase kStatementCases[] = {
    {"u2 else", MainWith("else forward(1);"), "u2: Statement cannot begin with else", "else"},
    {"u2 number", MainWith("5;"), "u2: Statement cannot begin with 5", "5"},
    {"m12", MainWith("void"), "m12: \"void\" cannot be used within method", "void", 2},
    {"c10", MainWith("forward(1)"), "c10: Semicolon needed after command", "}"},
    {"c10 assignment", MainWith("turtx = 5"), "c10: Semicolon needed after command", "}"},
    {"i1", MainWith("if turtx forward(1);"), "i1: \"( <condition> )\" expected after \"if\"", "turtx"},
    {"i2 second comparison", MainWith("if (1 < 2 < 3) forward(1);"),
     "i2: Expression syntax in \"if\" condition is incorrect", "<", 2},
    {"i2 no expression", MainWith("if (*) forward(1);"), "i2: Expression syntax in \"if\" condition is incorrect",
     "*"},
    {"i3", MainWith("if (1 { }"), "i3: Missing \")\" after \"if\" condition", "{", 3},
    {"i4", MainWith("if (1)) forward(1);"), "i4: Extra \")\" after \"if\" condition", ")", 3},
    {"w1", MainWith("while turtx forward(1);"), "w1: \"( <condition> )\" expected after \"while\"", "turtx"},
    {"w2", MainWith("while (1 2) forward(1);"), "w2: Expression syntax in \"while\" condition is incorrect", "2"},
    {"w3", MainWith("while (1 ; forward(1);"), "w3: Missing \")\" after \"while\" condition", ";"},
    {"w4", MainWith("while (1)) forward(1);"), "w4: Extra \")\" after \"while\" condition", ")", 3},
    {"w1 do tail", MainWith("do forward(1); while 1;"), "w1: \"( <condition> )\" expected after \"while\"", "1", 2},
    {"w2 do tail", MainWith("do forward(1); while (1 2);"),
     "w2: Expression syntax in \"while\" condition is incorrect", "2"},
    {"w3 do tail", MainWith("do forward(1); while (1;"), "w3: Missing \")\" after \"while\" condition", ";", 2},
    {"w4 do tail", MainWith("do forward(1); while (1));"), "w4: Extra \")\" after \"while\" condition", ")", 4},
    {"w6", MainWith("do forward(1); while (1) forward(2);"), "w6: Semicolon needed after \"do ... while\" loop",
     "forward", 2},
    {"w7", MainWith("do forward(1); forward(2);"), "w7: \"while\" expected after \"do\"", "forward", 2},
    {"w7 at brace", MainWith("do forward(1);"), "w7: \"while\" expected after \"do\"", "}"},
    {"u5", MainWith("if (1) }"), "u5: \"}\" does not match with a previous \"{\"", "}"},
    {"u6", MainWith("do }"), "u6: \"WHILE\" expected instead of \"}\"", "}"},
    {"f1", MainWith("for turtx"), "f1: \"( <init> ; <test> ; <update> )\" expected after \"for\"", "turtx"},
    {"f2", MainWith("for (5; 1; turtx++) forward(1);"),
     "f2: simple assignment expected within \"for ( ... ;\" structure", "5"},
    {"v2 in for", MainWith("for (int 5; 1; turtx++) forward(1);"), "v2: \"int\" must be followed by variable name",
     "5"},
    {"v3 in for", MainWith("for (boolean ; 1; turtx++) forward(1);"),
     "v3: \"boolean\" must be followed by variable name", ";"},
    {"f3", MainWith("for (turtx = 0 turtx < 3; turtx++) forward(1);"),
     "f3: Semicolon needed after \"for ( <init>\"", "turtx", 2},
    {"f4 no expression", MainWith("for (turtx = 0; *; turtx++) forward(1);"),
     "f4: Expression syntax in \"for\" test is incorrect", "*"},
    {"f4 bracket", MainWith("for (turtx = 0; turtx < 3) forward(1);"),
     "f4: Expression syntax in \"for\" test is incorrect", ")", 2},
    {"f5", MainWith("for (turtx = 0; turtx < 3 { }"), "f5: Semicolon needed after \"for ( <init> ; <test>\"", "{",
     3},
    {"f6", MainWith("for (turtx = 0; turtx < 3; turtx++; forward(1);"),
     "f6: \")\" expected after \"for ( <init> ; <test> ; <update>\"", ";", 3},
    {"update required", MainWith("for (turtx = 0; turtx < 3; ) turtx++;"),
     "u4: Command or method \")\" not recognised", ")", 2},
};
INSTANTIATE_TEST_SUITE_P(Statements, CompileMessage, ::testing::ValuesIn(kStatementCases));

// Assignment and call errors. "c4" cases mark the command name itself, and "fd" is reported under
// its own name. "c8" marks the second "g", which is the call after the method's declaration. "c9"
// cases need integerRef, because only then do Integer parameters exist; an expression or a number
// passed as one is rejected.
const MessageCase kCallCases[] = {
    {"a1", MainWith("turtx == 5;"), "a1: Variable assignment requires \"=\" rather than \"==\"", "=="},
    {"a2", MainWith("turtx = ;"), "a2: Error in assignment expression", ";"},
    {"a4", MainWith("turtx 5;"), "a4: assignment operator expected after variable name \"turtx\"", "5"},
    {"u3 assignment", MainWith("y = 1;"), "u3: \"y\" is not recognised as a variable name", "y"},
    {"u4", MainWith("y(1);"), "u4: Command or method \"y\" not recognised", "y"},
    {"c1", MainWith("penup(1);"), "c1: Call of command should take form \"penup();\"", "1"},
    {"c1 no bracket", MainWith("penup;"), "c1: Call of command should take form \"penup();\"", ";"},
    {"c2", MainWith("forward 10;"), "c2: Call of command should take form \"forward(...);\"", "10"},
    {"c3", MainWith("forward(10 20);"), "c3: Error in parameters to command forward", "20"},
    {"c3 bad argument", MainWith("forward(*);"), "c3: Error in parameters to command forward", "*"},
    {"c4 one", MainWith("forward();"), "c4: Command forward takes 1 parameter", "forward"},
    {"c4 two", MainWith("setxy(1);"), "c4: Command setxy takes 2 parameters", "setxy"},
    {"c4 alias", MainWith("fd(1, 2);"), "c4: Command fd takes 1 parameter", "fd"},
    {"c5", MainWith("f(1);", "void f() { }"), "c5: Call of method should take form \"f();\"", "1"},
    {"c6", MainWith("g 1;", "void g(int a) { }"), "c6: Call of method should take form \"g(...);\"", "1"},
    {"c7", MainWith("g(1 2);", "void g(int a) { }"), "c7: Error in parameters to method g", "2"},
    {"c8 one", MainWith("g();", "void g(int a) { }"), "c8: Method g takes 1 parameter", "g", 2},
    {"c8 two", MainWith("g(1);", "void g(int a, int b) { }"), "c8: Method g takes 2 parameters", "g", 2},
    {"c9", MainWith("swap(x + 1, y);", "int x = 1; int y = 2; void swap(Integer a, Integer b) { }"),
     "c9: Reference (object) parameters must be simple variables", "x", 2, "", 1, true},
    {"c9 number", MainWith("swap(x, 3);", "int x = 1; void swap(Integer a, Integer b) { }"),
     "c9: Reference (object) parameters must be simple variables", "3", 1, "", 1, true},
};
INSTANTIATE_TEST_SUITE_P(Calls, CompileMessage, ::testing::ValuesIn(kCallCases));

// An Expect at the very end of the program reads the blank lexeme after the
// last one and fails with its own message, marking that position.
TEST(CompileMessageAtTheEnd, ExpectPastTheLastLexemeFailsWithItsMessage) {
    // "Program p" has 2 lexemes, so expecting "{" reads blank lexeme 3. The error marks 3
    // (lexCount + 1), and the reported position is 2, the name "p".
    auto compiler = Compile("Program p");
    EXPECT_EQ(compiler->errorText(), "p4: Program name must be followed by \"{\"");
    EXPECT_EQ(compiler->errorLexeme(), compiler->lexCount() + 1);
    EXPECT_EQ(compiler->errorPosition(), compiler->lexCount());
}

// One source line with a character-level error. errorLexemeText is the bad character itself for
// u1, and the message cut to 32 characters for the number errors. For example, "n1: Only integer
// (whole) numbers" is exactly 32 characters.
struct LexicalCase {
    const char* label;
    std::string line;
    std::string message;
    std::string errorLexemeText;  // the error lexeme's text: the character or the message cut to 32
};

void PrintTo(const LexicalCase& c, std::ostream* os) { *os << c.label; }

class LexicalMessage : public ::testing::TestWithParam<LexicalCase> {};

TEST_P(LexicalMessage, IsReportedAtTheAppendedErrorLexeme) {
    const LexicalCase& c = GetParam();
    Compiler compiler;
    LinesHost host({"Program p {", "void main() {", c.line, "}", "}"}, {});
    compiler.SetHost(&host);
    EXPECT_FALSE(compiler.CompileProgram(true, false, false));  // reported even when parse errors are not
    EXPECT_EQ(compiler.errorText(), c.message);
    EXPECT_EQ(compiler.errorLexeme(), 0);
    const Tlexeme& last = compiler.lexTable(compiler.lexCount());
    EXPECT_EQ(last.type, LexType::Error);
    EXPECT_EQ(last.text, c.errorLexemeText);
    EXPECT_EQ(last.line, 3);
    ASSERT_EQ(host.reports().size(), 1u);
    EXPECT_EQ(host.reports()[0].position, compiler.lexCount());
    EXPECT_EQ(host.reports()[0].message, c.message);
    EXPECT_FALSE(compiler.parseRan());
}

// A double quote is rejected like "$", so there are no string literals. "0X1" with a capital X is
// not a hex prefix, so it reads as a decimal containing "X". Both "#" and "0x" with no digits
// after them give n4.
const LexicalCase kLexicalCases[] = {
    {"u1", "x = $;", "u1: Character \"$\" is invalid within Velkor", "$"},
    {"u1 quote", "x = \"a\";", "u1: Character \"\"\" is invalid within Velkor", "\""},
    {"n1", "x = 3.14;", "n1: Only integer (whole) numbers are permitted", "n1: Only integer (whole) numbers"},
    {"n2", "x = 12abc;", "n2: Decimal number cannot contain \"a\"", "n2: Decimal number cannot contai"},
    {"n2 capital X", "x = 0X1;", "n2: Decimal number cannot contain \"X\"", "n2: Decimal number cannot contai"},
    {"n3", "x = 0xG;", "n3: Hexadecimal number cannot contain \"G\"", "n3: Hexadecimal number cannot co"},
    {"n4", "x = #;", "n4: Hexadecimal number expected", "n4: Hexadecimal number expected"},
    {"n4 0x", "x = 0x;", "n4: Hexadecimal number expected", "n4: Hexadecimal number expected"},
};
INSTANTIATE_TEST_SUITE_P(Lexical, LexicalMessage, ::testing::ValuesIn(kLexicalCases));

}  // namespace
}  // namespace velkor::testing

// The code each construct compiles to, under every combination of the three
// machine options. Statement shapes are written relative to the first line
// of main's body ("@0" is that line, "@3" three lines later).
#include <gtest/gtest.h>

#include <regex>

#include "compile_test_support.h"

namespace velkor::testing {
namespace {

// One combination of the three machine options.
struct OptionSet {
    bool returnStack, heapControlStack, methodRegister;
};

std::vector<OptionSet> AllOptionSets() {
    std::vector<OptionSet> sets;
    // Bit 0 sets returnStack, bit 1 heapControlStack and bit 2 methodRegister, so bits 0 to 7 give
    // each of the eight combinations once.
    for (int bits = 0; bits < 8; ++bits) sets.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0});
    return sets;
}

std::string Describe(const OptionSet& o) {
    // Used with SCOPED_TRACE so that a failure names the option set it happened under.
    return std::string("returnStack=") + (o.returnStack ? "on" : "off") +
           " heapControlStack=" + (o.heapControlStack ? "on" : "off") +
           " methodRegister=" + (o.methodRegister ? "on" : "off");
}

// Replaces each "@n" by base + n.
std::string Resolve(const std::string& text, int base) {
    // The pattern is built once and reused. For example, "JUMP @3" with base 10 becomes "JUMP 13",
    // and text with no "@" is returned unchanged.
    static const std::regex kRelative("@(\\d+)");
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), kRelative);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        // Copies the text between the previous match and this one, then writes the number in place
        // of the match.
        out += text.substr(last, static_cast<std::size_t>(it->position()) - last);
        out += std::to_string(base + std::stoi((*it)[1].str()));
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    return out + text.substr(last);
}

struct ShapeCase {
    const char* label;
    std::string body;               // statements of main
    std::string globals;            // declarations before main
    std::vector<std::string> code;  // main's body lines, relative to its first body line
};

// Google Test uses this to print a case, so the label is shown in place of the struct's bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.label; }

class StatementShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(StatementShape, IsTheSameUnderEveryOptionSet) {
    const ShapeCase& c = GetParam();
    for (const OptionSet& o : AllOptionSets()) {
        SCOPED_TRACE(Describe(o));
        auto compiler = Compile(MainWith(c.body, c.globals), Options(o.returnStack, o.heapControlStack, o.methodRegister));
        ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
        // Main is the last method in the method table.
        const Tmethitem& main = compiler->methodTable(compiler->methodCount());
        // With the method register on, main's first line is PSHM, so the body starts one line
        // later.
        const int base = main.firstLine + (o.methodRegister ? 1 : 0);
        std::vector<std::string> body;
        // The body ends before the exit line, which is the last line or, for
        // a method with variables, the line before its entry code.
        const int exitLine = main.heap > 0 ? main.entry - 1 : main.lastLine;
        // Each body line is compared as its listing text. The expected lines have their "@n"
        // resolved against the same base, so the shapes do not depend on where main begins.
        for (int line = base; line < exitLine; ++line) body.push_back(LineText(*compiler, line));
        std::vector<std::string> expected;
        for (const std::string& line : c.code) expected.push_back(Resolve(line, base));
        EXPECT_EQ(body, expected);
    }
}

// The turtle variables are globals 1 to 5 (turtx 1, turty 2, turtd 3, turtt 4, turtc 5), so a
// first declared global is number 6. true loads -1. A hash colour is stored with its first pair in
// the low byte: #D2691E gives 0x1E69D2 = 1993170. 0xFFFFFFFF wraps to -1. & binds tighter than <,
// so LESS comes last. A do-while negates its condition with NOT and uses IFNO to jump back to @0.
// A for loop jumps over its update, at @2, to its test at @3.
const ShapeCase kStatementShapes[] = {
    {"precedence", "turtx = 2 + 3 * 4;", "", {"LDIN 2 LDIN 3 LDIN 4 MULT PLUS STVG 1"}},
    {"left association", "turtx = turty - turtd - turtt;", "", {"LDVG 2 LDVG 3 SUBT LDVG 4 SUBT STVG 1"}},
    {"minus a negative", "turtx = turty - -turtd;", "", {"LDVG 2 LDVG 3 NEG SUBT STVG 1"}},
    {"negative number", "turtx = -5;", "", {"LDIN 5 NEG STVG 1"}},
    {"unary binds tightest", "turtx = -turty * turtd;", "", {"LDVG 2 NEG LDVG 3 MULT STVG 1"}},
    {"not before comparison", "turtx = !turty == turtd;", "", {"LDVG 2 NOT LDVG 3 EQUL STVG 1"}},
    {"and binds like times", "turtx = turty < turtd & turtt;", "", {"LDVG 2 LDVG 3 LDVG 4 AND LESS STVG 1"}},
    {"or and xor bind like plus", "turtx = turty | turtd ^ turtt;", "", {"LDVG 2 LDVG 3 OR LDVG 4 XOR STVG 1"}},
    {"all comparisons", "turtx = (1 == 2) + (1 != 2) + (1 <= 2) + (1 >= 2) + (1 > 2);", "",
     {"LDIN 1 LDIN 2 EQUL LDIN 1 LDIN 2 NOEQ PLUS LDIN 1 LDIN 2 LSEQ PLUS LDIN 1 LDIN 2 MREQ PLUS LDIN 1 LDIN 2 MORE "
      "PLUS STVG 1"}},
    {"division and remainder", "turtx = 7 / 2 % 3;", "", {"LDIN 7 LDIN 2 DIV LDIN 3 MOD STVG 1"}},
    {"booleans", "turtx = true; turty = false;", "", {"LDIN -1 STVG 1", "LDIN 0 STVG 2"}},
    {"colour name is its value", "colour(red);", "", {"LDIN 255 COLR"}},
    {"variable hides colour", "red = 1; colour(red);", "int red;", {"LDIN 1 STVG 6", "LDVG 6 COLR"}},
    {"hash colour is RRGGBB", "colour(#FF0000); colour(#D2691E); colour(#FF);", "",
     {"LDIN 255 COLR", "LDIN 1993170 COLR", "LDIN 16711680 COLR"}},
    {"hex number", "colour(0xFF0000); forward(0xFFFFFFFF); forward(0x0000000001);", "",
     {"LDIN 16711680 COLR", "LDIN -1 FWRD", "LDIN 1 FWRD"}},
    {"largest decimal", "forward(2147483647); forward(007);", "", {"LDIN 2147483647 FWRD", "LDIN 7 FWRD"}},
    {"increment and decrement", "turtx++; turtx--;", "", {"LDVG 1 LDIN 1 PLUS STVG 1", "LDVG 1 LDIN 1 SUBT STVG 1"}},
    {"compound assignments", "turtx += 1; turtx -= 2; turtx *= 2 + 1; turtx /= 4; turtx %= 5;", "",
     {"LDVG 1 LDIN 1 PLUS STVG 1", "LDVG 1 LDIN 2 SUBT STVG 1", "LDVG 1 LDIN 2 LDIN 1 PLUS MULT STVG 1",
      "LDVG 1 LDIN 4 DIV STVG 1", "LDVG 1 LDIN 5 MOD STVG 1"}},
    {"local variables", "int n = 2; n = n + 1; int m; m = n;", "",
     {"LDIN 2 STVV 1 1", "LDVV 1 1 LDIN 1 PLUS STVV 1 1", "LDVV 1 1 STVV 1 2"}},
    {"commands", "penup(); home(); setxy(100, 200); canvas(1, 2, 3, 4); fd(50); forward(50);", "",
     {"PNUP", "HOME", "LDIN 100 LDIN 200 TOXY", "LDIN 1 LDIN 2 LDIN 3 LDIN 4 CANV", "LDIN 50 FWRD",
      "LDIN 50 FWRD"}},
    {"if", "if (turtx > 0) forward(10);", "", {"LDVG 1 LDIN 0 MORE IFNO @2", "LDIN 10 FWRD"}},
    {"bracketed comparisons", "if ((turtx < turty) & (turty < turtd)) forward(1);", "",
     {"LDVG 1 LDVG 2 LESS LDVG 2 LDVG 3 LESS AND IFNO @2", "LDIN 1 FWRD"}},
    {"if else", "if (turtx > 0) forward(10); else back(10);", "",
     {"LDVG 1 LDIN 0 MORE IFNO @3", "LDIN 10 FWRD", "JUMP @4", "LDIN 10 BACK"}},
    {"if with block and else block", "if (turtx) { forward(1); forward(2); } else { back(1); }", "",
     {"LDVG 1 IFNO @4", "LDIN 1 FWRD", "LDIN 2 FWRD", "JUMP @5", "LDIN 1 BACK"}},
    {"empty statement is skipped", "if (turtx) ; forward(1);", "", {"LDVG 1 IFNO @2", "LDIN 1 FWRD"}},
    {"while", "while (turtx < 5) turtx++;", "", {"LDVG 1 LDIN 5 LESS IFNO @3", "LDVG 1 LDIN 1 PLUS STVG 1", "JUMP @0"}},
    {"do while", "do forward(1); while (turtd != 0);", "", {"LDIN 1 FWRD", "LDVG 3 LDIN 0 NOEQ NOT IFNO @0"}},
    {"do block while", "do { forward(1); right(2); } while (turtd != 0);", "",
     {"LDIN 1 FWRD", "LDIN 2 RGHT", "LDVG 3 LDIN 0 NOEQ NOT IFNO @0"}},
    {"for", "for (int k = 0; k < 3; k++) forward(k);", "",
     {"LDIN 0 STVV 1 1", "JUMP @3", "LDVV 1 1 LDIN 1 PLUS STVV 1 1", "LDVV 1 1 LDIN 3 LESS IFNO @6", "LDVV 1 1 FWRD",
      "JUMP @2"}},
    {"nested constructs end together", "while (turtx) if (turty) turtd = 1;", "",
     {"LDVG 1 IFNO @4", "LDVG 2 IFNO @3", "LDIN 1 STVG 3", "JUMP @0"}},
    {"else of the inner if", "if (turtx) if (turty) forward(1); else back(1);", "",
     {"LDVG 1 IFNO @5", "LDVG 2 IFNO @4", "LDIN 1 FWRD", "JUMP @5", "LDIN 1 BACK"}},
};
// Runs each entry of kStatementShapes as its own test, named by its label.
INSTANTIATE_TEST_SUITE_P(Constructs, StatementShape, ::testing::ValuesIn(kStatementShapes));

// The calling convention, checked line by line against the rules for each
// option set: a program with a global, a method with a value and a reference
// parameter and a local, and main with a local calling it.
std::vector<std::string> ExpectedCallingConvention(const OptionSet& o) {
    // Builds the listing expected for one option set. Without the return stack each call is
    // preceded by LDRJ and a method ends with PLRJ, not ENDM. With the method register a method
    // starts with PSHM n and its exit line starts with PULM.
    std::vector<std::string> lines;
    // Returns the 1-based line number of the line just added, so later lines can name it as a jump
    // target.
    auto add = [&](std::string line) {
        lines.push_back(std::move(line));
        return static_cast<int>(lines.size());
    };
    const std::string ldrj = o.returnStack ? "" : "LDRJ ";
    const std::string exitWord = o.returnStack ? "ENDM" : "PLRJ";
    const std::string pulm = o.methodRegister ? "PULM " : "";
    add("LDIN 1 STVG 6");
    const int callMain = add("");  // filled below
    add("HALT");

    // void f(int a, Integer r) { int b; b = a; r = b; }   method 1, heap 3
    const int fFirst = static_cast<int>(lines.size()) + 1;
    if (o.methodRegister) add("PSHM 1");
    add("LDVV 1 1 STVV 1 3");
    add("LDVV 1 3 STVR 1 2");
    // The exit line comes straight after the body. With the heap control stack it also has HPRE 1.
    add(pulm + (o.heapControlStack ? "HPRE 1 " : "") + exitWord);
    const int fEntry = static_cast<int>(lines.size()) + 1;
    if (o.heapControlStack) {
        // The entry code comes after the exit line. Without the heap control stack it sets f's
        // heap base to the heap top and then moves the top up by f's 3 slots (a, r, b). HPCL 1 3
        // takes the place of both lines.
        add("HPCL 1 3");
    } else {
        add("LDHT STHB 1");
        add("LDHT LDIN 3 PLUS STHT");
    }
    // The arguments are popped in the reverse of the order they were pushed: first the reference r
    // into slot 2, then the value a into slot 1. The jump then reaches the body.
    add("STAR 1 2 STVV 1 1");
    add("JUMP " + std::to_string(fFirst));

    // void main() { int k = 2; f(k, g); }   method 2, heap 1
    const int mainFirst = static_cast<int>(lines.size()) + 1;
    if (o.methodRegister) add("PSHM 2");
    add("LDIN 2 STVV 2 1");
    // Without the heap control stack the caller saves its heap base and the heap top before the
    // call and restores them after it.
    if (!o.heapControlStack) add("LDHB 2 LDHT");
    // The value of k and the address of global 6, g, are pushed, then the call goes to f's entry
    // line.
    add(ldrj + "LDVV 2 1 LDAG 6 METH " + std::to_string(fEntry));
    if (!o.heapControlStack) add("STHT STHB 2");
    add(pulm + (o.heapControlStack ? "HPRE 2 " : "") + exitWord);
    const int mainEntry = static_cast<int>(lines.size()) + 1;
    if (o.heapControlStack) {
        add("HPCL 2 1");
    } else {
        add("LDHT STHB 2");
        add("LDHT LDIN 1 PLUS STHT");
    }
    add("JUMP " + std::to_string(mainFirst));
    lines[static_cast<std::size_t>(callMain - 1)] = ldrj + "METH " + std::to_string(mainEntry);
    return lines;
}

TEST(CallingConvention, MethodsWithStorageUnderEveryOptionSet) {
    const std::string program =
        "Program p {\n"
        "  int g = 1;\n"
        "  void f(int a, Integer r) { int b; b = a; r = b; }\n"
        "  void main() { int k = 2; f(k, g); }\n"
        "}\n";
    for (const OptionSet& o : AllOptionSets()) {
        SCOPED_TRACE(Describe(o));
        // The same fourth Options argument as the reference-argument test, which also declares an
        // Integer parameter, is given here.
        auto compiler = Compile(program, Options(o.returnStack, o.heapControlStack, o.methodRegister, true));
        ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
        EXPECT_EQ(Listing(*compiler), ExpectedCallingConvention(o));
    }
}

TEST(CallingConvention, MethodWithoutStorageIsEnteredAtItsFirstLine) {
    // Neither method has parameters or locals, so neither has entry code.
    const std::string program = "Program p { void f() { forward(1); } void main() { f(); } }";
    for (const OptionSet& o : AllOptionSets()) {
        SCOPED_TRACE(Describe(o));
        auto compiler = Compile(program, Options(o.returnStack, o.heapControlStack, o.methodRegister));
        ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
        const std::string ldrj = o.returnStack ? "" : "LDRJ ";
        const std::string exitLine = std::string(o.methodRegister ? "PULM " : "") + (o.returnStack ? "ENDM" : "PLRJ");
        std::vector<std::string> expected = {"", "HALT"};
        if (o.methodRegister) expected.push_back("PSHM 1");
        expected.push_back("LDIN 1 FWRD");
        expected.push_back(exitLine);
        const int mainFirst = static_cast<int>(expected.size()) + 1;
        if (o.methodRegister) expected.push_back("PSHM 2");
        expected.push_back(ldrj + "METH 3");  // f's entry is its first line, no heap code around the call
        expected.push_back(exitLine);
        expected[0] = ldrj + "METH " + std::to_string(mainFirst);
        EXPECT_EQ(Listing(*compiler), expected);
        const Tmethitem& f = compiler->methodTable(1);
        EXPECT_EQ(f.entry, f.firstLine);
        EXPECT_EQ(f.lastLine, o.methodRegister ? 5 : 4);
    }
}

TEST(CallingConvention, CallOfProgramResolvesToMain) {
    // PROGRAM can be called like a method; the call enters main.
    auto compiler = Compile("Program p { void main() { int k = 1; if (k > 1) PROGRAM(); } }", Options(true, false, false));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    // PROGRAM has heap 5 (the turtle variables), so the call saves the heap registers.
    EXPECT_EQ(LineText(*compiler, 5), "LDHB 1 LDHT");
    EXPECT_EQ(LineText(*compiler, 6), "METH 9");
    EXPECT_EQ(LineText(*compiler, 7), "STHT STHB 1");
    EXPECT_EQ(LineText(*compiler, 1), "METH 9");
}

TEST(CallingConvention, RecursiveCallCarriesTheEntryLineAfterTheFixUp) {
    auto compiler = Compile(
        "Program p { void tri(int s) { if (s > 2) { forward(s); tri(s / 2); } } void main() { tri(100); } }");
    ASSERT_TRUE(compiler->compiledOK());
    const Tmethitem& tri = compiler->methodTable(1);
    // The recursive call is compiled before tri's entry line exists, since the entry comes after
    // the body. This line must still end up naming that entry.
    EXPECT_EQ(LineText(*compiler, 6), "LDVV 1 1 LDIN 2 DIV METH " + std::to_string(tri.entry));
    // The entry is one of the last lines of tri, after the body and the exit.
    EXPECT_GT(tri.entry, tri.lastLine - 3);
    EXPECT_EQ(LineText(*compiler, 1), "METH " + std::to_string(compiler->methodTable(2).entry));
}

TEST(CallingConvention, ReferenceArgumentsBecomeAddressLoads) {
    const std::string program =
        "Program p {\n"
        "  int x = 1; int y = 2;\n"
        "  void swap(Integer a, Integer b) { int t = a; a = b; b = t; }\n"
        "  void pass(Integer q) { int z = 0; swap(q, z); swap((q), y); }\n"
        "  void main() { swap(x, y); pass(x); }\n"
        "}\n";
    // Return stack and heap control stack on, and the same fourth Options argument as the
    // convention test.
    auto compiler = Compile(program, Options(true, true, false, true));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    const std::vector<std::string> listing = Listing(*compiler);
    const int swapEntry = compiler->methodTable(1).entry;
    auto contains = [&](const std::string& line) {
        return std::find(listing.begin(), listing.end(), line) != listing.end();
    };
    // Inside swap, a and b are reference parameters 1 and 2, so they are read with LDVR and
    // written with STVR, while t is a plain local in slot 3.
    EXPECT_TRUE(contains("LDVR 1 1 STVV 1 3"));  // int t = a
    EXPECT_TRUE(contains("LDVR 1 2 STVR 1 1"));  // a = b
    // pass passes on its own reference q with LDAR 2 1 and the address of its local z with LDAV 2
    // 2. The bracketed (q) is still passed as an address.
    EXPECT_TRUE(contains("LDAR 2 1 LDAV 2 2 METH " + std::to_string(swapEntry)));
    EXPECT_TRUE(contains("LDAR 2 1 LDAG 7 METH " + std::to_string(swapEntry)));
    // In main, x and y are globals 6 and 7, passed with LDAG.
    EXPECT_TRUE(contains("LDAG 6 LDAG 7 METH " + std::to_string(swapEntry)));
    // The entry code of swap stores both addresses, b first, as they come off in reverse order.
    EXPECT_TRUE(contains("STAR 1 2 STAR 1 1"));
}

// A for update that calls a method with storage while the separate Heap
// Control Stack is off needs three lines; they are reserved before the test
// so the test line stays intact.
TEST(ForLoop, UpdateThatSavesTheHeapGetsThreeReservedLines) {
    const std::string program =
        "Program p {\n"
        "  void step(int n) { forward(n); }\n"
        "  void main() { int k; for (k = 0; k < 3; step(k)) right(90); }\n"
        "}\n";
    for (bool returnStack : {true, false}) {
        SCOPED_TRACE(returnStack ? "return stack on" : "return stack off");
        auto compiler = Compile(program, Options(returnStack, false, false));
        ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
        const int stepEntry = compiler->methodTable(1).entry;
        // main has no method register line, and "int k;" without a value makes no code, so main's
        // first line is "k = 0".
        const int a = compiler->methodTable(2).firstLine + 1;  // after "k = 0"
        const std::string ldrj = returnStack ? "" : "LDRJ ";
        EXPECT_EQ(LineText(*compiler, a - 1), "LDIN 0 STVV 2 1");
        // The jump skips the three update lines to the test at a + 4. The end of the body jumps
        // back to a + 1, so the update runs before each later test.
        EXPECT_EQ(LineText(*compiler, a), "JUMP " + std::to_string(a + 4));
        EXPECT_EQ(LineText(*compiler, a + 1), "LDHB 2 LDHT");
        EXPECT_EQ(LineText(*compiler, a + 2), ldrj + "LDVV 2 1 METH " + std::to_string(stepEntry));
        EXPECT_EQ(LineText(*compiler, a + 3), "STHT STHB 2");
        EXPECT_EQ(LineText(*compiler, a + 4), "LDVV 2 1 LDIN 3 LESS IFNO " + std::to_string(a + 7));
        EXPECT_EQ(LineText(*compiler, a + 5), "LDIN 90 RGHT");
        EXPECT_EQ(LineText(*compiler, a + 6), "JUMP " + std::to_string(a + 1));
        // The line that holds the call carries the fixup flag.
        EXPECT_EQ(compiler->pcode().Line(a + 2).fixup, true);
    }
}

TEST(ForLoop, UpdateCallingAMethodWithHeapControlStackOnKeepsOneLine) {
    const std::string program =
        "Program p {\n"
        "  void step(int n) { forward(n); }\n"
        "  void main() { int k; for (k = 0; k < 3; step(k)) right(90); }\n"
        "}\n";
    auto compiler = Compile(program, Options(true, true, false));
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    const int a = compiler->methodTable(2).firstLine + 1;
    // With the heap control stack there is no save or restore around the call, so the update is
    // the single line a + 1. The test is at a + 2, the body at a + 3 and the jump back at a + 4,
    // so IFNO leaves to a + 5.
    EXPECT_EQ(LineText(*compiler, a), "JUMP " + std::to_string(a + 2));
    EXPECT_EQ(LineText(*compiler, a + 1), "LDVV 2 1 METH " + std::to_string(compiler->methodTable(1).entry));
    EXPECT_EQ(LineText(*compiler, a + 2), "LDVV 2 1 LDIN 3 LESS IFNO " + std::to_string(a + 5));
}

TEST(ProgramLevel, InitialisersThenTheCallOfMainThenHalt) {
    auto compiler = Compile("Program p { int x = 3; boolean b = true; void main() { } }", Options(false, true, false));
    ASSERT_TRUE(compiler->compiledOK());
    // The globals are stored to 6 and 7, after the five turtle variables, and true is stored as
    // -1.
    EXPECT_EQ(Listing(*compiler), (std::vector<std::string>{"LDIN 3 STVG 6", "LDIN -1 STVG 7", "LDRJ METH 5", "HALT", "PLRJ"}));
}

TEST(ProgramLevel, ClearingTheStoreLeavesNothingOfALongerProgram) {
    Compilation compilation;
    Compiler& compiler = compilation.compiler();
    compilation.Recompile(MainWith("forward(1); forward(2); forward(3); setxy(1, 2);"));
    // The line count of the longer program, so that every line it used can be checked after the
    // shorter one.
    const int longer = compiler.pcodeLineCount();
    compilation.Recompile(MainWith("forward(1);"));
    ASSERT_LT(compiler.pcodeLineCount(), longer);
    // Each line past the new count must have a word count of 0 and a first word of 0, so no code
    // of the longer program is left in the store.
    for (int line = compiler.pcodeLineCount() + 1; line <= longer; ++line) {
        EXPECT_EQ(compiler.pcode().Line(line).wordCount, 0);
        EXPECT_EQ(compiler.pcode().Line(line).words[1], 0);
    }
}

TEST(ProgramLevel, FailedCompilationKeepsTheIncompleteJump) {
    auto compiler = Compile(MainWith("if (turtx) { forward(1); int"));
    EXPECT_FALSE(compiler->compiledOK());
    EXPECT_EQ(LineText(*compiler, 4), "LDVG 1 IFNO");
}

}  // namespace
}  // namespace velkor::testing

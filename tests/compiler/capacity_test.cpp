// Programs that exceed a table end in a compile error naming it; hostile
// input ends in a message, never a crash or a write outside a table.
#include <gtest/gtest.h>

#include <random>

#include "compile_test_support.h"

namespace velkor::testing {
namespace {

// Concatenates piece times times; zero or fewer times gives an empty string.
std::string Repeat(std::string_view piece, int times) {
    std::string s;
    for (int k = 0; k < times; ++k) s += piece;
    return s;
}

TEST(Capacity, LexemeTable) {
    // 10 lexemes around 3 per statement.
    auto fits = Compile(MainWith(Repeat("turtx++;\n", 3330)));
    EXPECT_TRUE(fits->compiledOK()) << fits->errorText();
    EXPECT_EQ(fits->lexCount(), 10000);
    // One more statement needs 10003 lexemes. Lexing stops with the count held at kMaxLexemes and
    // the error placed there, and the parse never starts.
    auto full = Compile(MainWith(Repeat("turtx++;\n", 3331)));
    EXPECT_EQ(full->errorText(), "p10: Program too long - the lexeme table holds at most 10000 lexemes");
    EXPECT_EQ(full->errorPosition(), kMaxLexemes);
    EXPECT_EQ(full->lexCount(), kMaxLexemes);
    EXPECT_FALSE(full->parseRan());
}

TEST(Capacity, CommentTable) {
    // 999 comments are the most the table holds. The 1000th becomes an Error lexeme as the last
    // lexeme, and the comment count stays at 999.
    auto fits = Compile(Repeat("// note\n", 999) + MainWith(""));
    EXPECT_TRUE(fits->compiledOK()) << fits->errorText();
    EXPECT_EQ(fits->commentCount(), 999);
    auto full = Compile(Repeat("// note\n", 1000) + MainWith(""));
    EXPECT_EQ(full->errorText(), "p11: Too many comments - the comment table holds at most 999 comments");
    EXPECT_EQ(full->lexTable(full->lexCount()).type, LexType::Error);
    EXPECT_EQ(full->commentCount(), 999);
}

TEST(Capacity, ProgramLines) {
    // The lines are padded with empty strings to one more than kMaxProgramLines, so only the line
    // count is over the limit.
    std::vector<std::string> lines = SplitProgramLines(MainWith(""));
    lines.resize(kMaxProgramLines + 1);
    Compiler compiler;
    LinesHost host(lines, {});
    compiler.SetHost(&host);
    EXPECT_FALSE(compiler.CompileProgram(false, false, false));
    EXPECT_EQ(compiler.errorText(), "p12: Program too long - the program line table holds at most 5000 lines");
    ASSERT_EQ(host.reports().size(), 1u);
    // A single report is made, at position 0, since the error belongs to no lexeme.
    EXPECT_EQ(host.reports()[0].position, 0);
    // The same compiler and host then compile the table cut back to the limit. This shows that the
    // earlier failure leaves nothing behind that stops a later compile.
    lines.resize(kMaxProgramLines);
    host.SetLines(lines);
    EXPECT_TRUE(compiler.CompileProgram(false, false, false)) << compiler.errorText();
}

TEST(Capacity, WordsOfOnePCodeLine) {
    // 2 + 3 words per added term, 2 for the store: 16 terms fit in 49 words.
    auto fits = Compile(MainWith("turtx = 1" + Repeat(" + 1", 15) + ";"));
    EXPECT_TRUE(fits->compiledOK()) << fits->errorText();
    auto full = Compile(MainWith("turtx = 1" + Repeat(" + 1", 16) + ";"));
    EXPECT_EQ(full->errorText(), "p14: Statement too long - a PCode line holds at most 50 words");
    // Marked within the statement (where the parse stood when the line filled).
    EXPECT_EQ(full->lexTable(full->errorLexeme()).line, full->lexTable(LexemeIndex(*full, "turtx")).line);
    // No line can have been written past its limit, even in the compile that failed.
    for (int line = 1; line <= full->pcodeLineCount(); ++line)
        EXPECT_LE(full->pcode().Line(line).wordCount, kMaxLineWords);
}

TEST(Capacity, ConditionLeavesRoomForItsJumpTarget) {
    // 48 words of condition: IFNO and its later operand would need 50 and 51.
    auto compiler = Compile(MainWith("if (1" + Repeat(" + 1", 15) + " + turtx) forward(1);"));
    EXPECT_EQ(compiler->errorText(), "p14: Statement too long - a PCode line holds at most 50 words");
}

TEST(Capacity, ParameterLineOfAMethodEntry) {
    std::string params;
    // The entry code stores each parameter with 3 words (as "STVV 1 1" or "STAR 1 2"). So 16
    // parameters need 48 words and 17 need 51, one more than a line holds.
    for (int k = 1; k <= 17; ++k) params += std::string(k > 1 ? ", " : "") + "int p" + std::to_string(k);
    auto compiler = Compile("Program p { void f(" + params + ") { } void main() { } }");
    EXPECT_EQ(compiler->errorText(), "p14: Statement too long - a PCode line holds at most 50 words");
}

TEST(Capacity, ControlStack) {
    // The open braces count against the control stack, and 1000 open blocks inside main are the
    // most it holds.
    auto fits = Compile(MainWith(Repeat("{", 1000) + Repeat("}", 1000)));
    EXPECT_TRUE(fits->compiledOK()) << fits->errorText();
    auto full = Compile(MainWith(Repeat("{", 1001) + Repeat("}", 1001)));
    EXPECT_EQ(full->errorText(),
              "p16: Statements nested too deeply - the control stack holds at most 1000 open constructs");
    EXPECT_EQ(full->errorLexeme(), LexemeIndex(*full, "{", 1003));  // program, main, then 1001 blocks
}

TEST(Capacity, ExpressionNesting) {
    // 999 brackets around the value fit; 1000 reach the nesting limit of the p17 message.
    auto fits = Compile(MainWith("turtx = " + Repeat("(", 999) + "1" + Repeat(")", 999) + ";"));
    EXPECT_TRUE(fits->compiledOK()) << fits->errorText();
    auto full = Compile(MainWith("turtx = " + Repeat("(", 1000) + "1" + Repeat(")", 1000) + ";"));
    EXPECT_EQ(full->errorText(),
              "p17: Expression nested too deeply - at most 1000 brackets and signs can be nested");
    // Unary minus signs count toward the same nesting limit, so 5000 of them in a row fail as
    // well.
    auto signs = Compile(MainWith("turtx = " + Repeat("- ", 5000) + "1;"));
    EXPECT_FALSE(signs->compiledOK());
}

TEST(Capacity, VariableTable) {
    std::string globals;
    // 995 globals and the five turtle variables come to 1000, which is kMaxVariables. One more
    // global is rejected at its own name.
    for (int k = 1; k <= 995; ++k) globals += "int v" + std::to_string(k) + ";\n";
    auto fits = Compile(MainWith("", globals));
    EXPECT_TRUE(fits->compiledOK()) << fits->errorText();
    EXPECT_EQ(fits->varCount(), kMaxVariables);
    auto full = Compile(MainWith("", globals + "int extra;"));
    EXPECT_EQ(full->errorText(), "v9: Too many variables - the variable table holds at most 1000 variables");
    EXPECT_EQ(full->errorLexeme(), LexemeIndex(*full, "extra"));
}

TEST(Capacity, MethodTable) {
    std::string methods;
    // 254 methods and main come to 255, which is kMaxMethods. Adding one more declared before main
    // makes main the 256th method, so the error is placed on main.
    for (int k = 1; k <= 254; ++k) methods += "void m" + std::to_string(k) + "() { }\n";
    auto fits = Compile(MainWith("", methods));
    EXPECT_TRUE(fits->compiledOK()) << fits->errorText();
    EXPECT_EQ(fits->methodCount(), kMaxMethods);
    auto full = Compile(MainWith("", methods + "void extra() { }"));
    EXPECT_EQ(full->errorText(), "m15: Too many methods - the method table holds at most 255 methods");
    EXPECT_EQ(full->errorLexeme(), LexemeIndex(*full, "main"));  // the 256th method
}

TEST(Capacity, FirstCapacityErrorStands) {
    // The overflow of the line is not replaced by the later syntax error.
    auto compiler = Compile(MainWith("turtx = 1" + Repeat(" + 1", 20) + " 5;"));
    EXPECT_EQ(compiler->errorText(), "p14: Statement too long - a PCode line holds at most 50 words");
}

// Random damage to a valid program must always end in a clean result:
// either success or an error message, with every table within bounds.
TEST(Robustness, DamagedProgramsCompileToAResultOrAMessage) {
    // A valid program that uses globals, hex colours, booleans, value and reference parameters,
    // recursion, for, do-while, while and a command, so edits hit many parts of the parser.
    const std::string program =
        "Program p { int g = #FF8000; boolean b = true;\n"
        "void f(int n, Integer r) { int k; for (k = 0; k < n; k++) { r += k; if (k % 2 == 0) f(n - 1, r); } }\n"
        "void main() { int x = 0; do { f(3, x); x--; } while (x > -5 & !b); while (g) g = g / 2; setxy(1, 2); }\n"
        "}\n";
    // Characters put into the text by single-character edits: brackets, operators, digits,
    // letters, quotes and white space.
    const std::string alphabet = "{}();,=+-*/%<>!&|^#0x1aZ_ \n\t\"$.";
    // A fixed seed, so every run of the test makes the same 3000 damaged texts and a failure can
    // be reproduced.
    std::mt19937 random(12345);
    Compilation compilation;
    Compiler& compiler = compilation.compiler();
    CompileOptions options;
    for (int round = 0; round < 3000; ++round) {
        std::string text = program;
        // Each round makes one to four edits: deleting 1 to 6 characters, putting in one character
        // from the alphabet, or copying in a piece of the text itself that is up to 11 characters
        // long.
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text.erase(at, 1 + random() % 6); break;
                case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
                default: text.insert(at, text.substr(random() % text.size(), random() % 12)); break;
            }
            // Deletion can empty the text. The positions and lengths above take a remainder modulo
            // text.size(), so the text must not be empty.
            if (text.empty()) text = "x";
        }
        // Bits 0 to 2 of the round number pick the machine options and bit 3 picks integerRef, so
        // every set of 16 rounds covers each combination.
        options.machine = MachineOptions{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        options.integerRef = (round & 8) != 0;
        // One Compilation is used for every round, so each compile also checks that nothing left
        // from the previous text gets in the way.
        const bool ok = compilation.Recompile(text, options);
        ASSERT_EQ(ok, compiler.errorText().empty()) << text;
        ASSERT_EQ(ok, compiler.compiledOK());
        ASSERT_LE(compiler.lexCount(), kMaxLexemes);
        ASSERT_LE(compiler.pcodeLineCount(), kMaxPCodeLines);
        if (ok) {
            // A successful compilation has no incomplete jump left behind.
            for (int line = 1; line <= compiler.pcodeLineCount(); ++line) {
                const Tpcodeline& code = compiler.pcode().Line(line);
                // Words are counted from 1. Each opcode must be followed by exactly its
                // operandCount operands, so the walk ends at wordCount + 1 only when the line has
                // no missing or extra operand.
                int w = 1;
                while (w <= code.wordCount) {
                    const InstructionInfo& info = LookupInstruction(code.words[static_cast<std::size_t>(w)]);
                    ASSERT_TRUE(info.IsOpcode()) << text;
                    w += 1 + info.operandCount;
                }
                ASSERT_EQ(w, code.wordCount + 1) << "line " << line << " of\n" << text;
            }
        }
    }
}

TEST(Robustness, BinaryAndControlCharactersAreInvalidCharacters) {
    std::string text = MainWith("forward(1);");
    // Bytes 0x01 and 0xFF are put in just before "forward". The error names the first one met, and
    // the second is never reached.
    text.insert(text.find("forward"), std::string("\x01\xff", 2));
    auto compiler = Compile(text);
    EXPECT_EQ(compiler->errorText(), "u1: Character \"\x01\" is invalid within Velkor");
}

}  // namespace
}  // namespace velkor::testing

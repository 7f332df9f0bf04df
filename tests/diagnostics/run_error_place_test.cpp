// A run-time error is blamed on the lexeme its failing instruction was
// compiled from: the operator that divided by zero or overflowed, the
// command that could not use its argument, the operator of a compound
// assignment; in main, inside a method, deep in a nested expression, in a
// global's initialiser and in a statement over several lines. The report's
// title, label and lines stay what they were; both engines blame the same
// lexeme, under every machine option set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compile_source.h"
#include "diagnostics/error_report.h"
#include "machine/headless_host.h"
#include "machine/recording_surface.h"
#include "machine/turtle_machine.h"

namespace velkor {
namespace {

struct FaultCase {
    const char* what;
    std::vector<std::string> body;  // main's statements, from line 9 on
    std::string message;
    std::string label;
    int line;          // the blamed lexeme's program line
    std::string text;  // its text
    std::string next;  // the text of the lexeme after it (which of equal texts)
};

// Lines 1 to 8 declare what the cases use; main's body starts at line 9.
std::string Program(const std::vector<std::string>& body) {
    std::string text =
        "Program Faults\n"
        "{\n"
        "  int zero = 0;\n"
        "  int big = 2147483647;\n"
        "  void divide(int a, int b)\n"
        "  {\n"
        "    int c = a * 2; a = a + c / (b - 2); }\n"
        "  void main() {\n";
    for (const std::string& line : body) text += line + "\n";
    return text + "  }\n}\n";
}

const FaultCase kCases[] = {
    {"division in main", {"    int x = 10 / zero;"}, "Division by zero", "RUN-TIME ERROR in line 9:  Division by zero", 9,
     "/", "zero"},
    {"division inside a method, blamed on its operator", {"    divide(1, 2);"}, "Division by zero",
     "RUN-TIME ERROR in line 7:  Division by zero", 7, "/", "("},
    {"remainder deep in a nested expression",
     {"    int x = 1;", "    x = (x + (3 / x) * (x % (x - 1))) * 2;"}, "Division by zero",
     "RUN-TIME ERROR in line 10:  Division by zero", 10, "%", "("},
    {"the second of two divisions", {"    int x = 6 / 3 + 1 / zero;"}, "Division by zero",
     "RUN-TIME ERROR in line 9:  Division by zero", 9, "/", "zero"},
    {"a compound assignment's operator", {"    int x = 5;", "    x /= zero;"}, "Division by zero",
     "RUN-TIME ERROR in line 10:  Division by zero", 10, "/=", "zero"},
    {"overflow of an addition", {"    int x = big + 1;"}, "Numerical overflow",
     "RUN-TIME ERROR in line 9:  Numerical overflow", 9, "+", "1"},
    {"overflow of a multiplication inside a command's argument", {"    forward(3 + big * 2);"}, "Numerical overflow",
     "RUN-TIME ERROR in line 9:  Numerical overflow", 9, "*", "2"},
    {"overflow of a negation", {"    int m = 0 - big - 1;", "    m = -m;"}, "Numerical overflow",
     "RUN-TIME ERROR in line 10:  Numerical overflow", 10, "-", "m"},
    {"overflow of an increment", {"    int x = big;", "    x++;"}, "Numerical overflow",
     "RUN-TIME ERROR in line 10:  Numerical overflow", 10, "++", ";"},
    {"a command that cannot use its argument", {"    pause(zero - 1);"}, "Numerical range error",
     "RUN-TIME ERROR in line 9:  Numerical range error", 9, "pause", "("},
    {"a division over two lines", {"    int x = 10 /", "      zero;"}, "Division by zero",
     "RUN-TIME ERROR in lines 9 to 10:  Division by zero", 9, "/", "zero"},
    {"a loop's update", {"    int i;", "    for (i = 0; i < 3; i = i + 1 + 2 / (2 - i))", "      forward(1);"},
     "Division by zero", "RUN-TIME ERROR in line 10:  Division by zero", 10, "/", "("},
};

struct Blamed {
    std::string label;
    std::vector<std::string> lines;
    int line = 0;
    std::string text;
    std::string next;
};

Blamed RunAndBlame(const FaultCase& fault, const CompileOptions& options, EngineChoice engine) {
    const Compilation compiler = Compile(Program(fault.body), options);
    EXPECT_TRUE(compiler->compiledOK()) << fault.what << ": " << compiler->errorText();
    RecordingSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine(surface, host);
    machine.SelectEngine(engine);
    const Tmethitem& program = compiler->methodTable(0);
    const RunResult result = machine.RunPCode(compiler->pcode(), {program.entry, program.heap}, false);
    EXPECT_EQ(result.end, RunEnd::RunTimeError) << fault.what;
    EXPECT_EQ(result.Message(), fault.message) << fault.what;
    // What the host was told is what the result keeps.
    EXPECT_EQ(host.errors().size(), 1u) << fault.what;
    if (!host.errors().empty()) {
        EXPECT_EQ(host.errors()[0].word, result.errorWord) << fault.what;
    }
    const ErrorReport report =
        BuildRunErrorReport(*compiler, result.errorLine, result.errorWord, std::string(result.Message()));
    // Title, label and lines are those the PCode line alone gives.
    const ErrorReport byLine =
        BuildErrorReport(*compiler, result.errorLine, std::string(result.Message()), ErrorKind::RunTime);
    EXPECT_EQ(report.title, byLine.title) << fault.what;
    EXPECT_EQ(report.label, byLine.label) << fault.what;
    EXPECT_EQ(report.lines, byLine.lines) << fault.what;
    EXPECT_EQ(report.markLength, 0) << fault.what;  // the dialog marks compile-time errors only
    const Tlexeme& blamed = compiler->lexTable(report.blamedLexeme);
    return {report.label, report.lines, blamed.line, blamed.text, compiler->lexTable(report.blamedLexeme + 1).text};
}

TEST(RunErrorPlace, TheFailingOperatorOrCommandIsBlamed) {
    for (const FaultCase& fault : kCases) {
        for (int set = 0; set < 8; ++set) {
            CompileOptions options;
            options.machine = {(set & 1) != 0, (set & 2) != 0, (set & 4) != 0};
            for (EngineChoice engine : {EngineChoice::Decoded, EngineChoice::Reference}) {
                const Blamed blamed = RunAndBlame(fault, options, engine);
                const std::string where = std::string(fault.what) + ", option set " + std::to_string(set) +
                                          (engine == EngineChoice::Decoded ? ", fast engine" : ", reference engine");
                EXPECT_EQ(blamed.label, fault.label) << where;
                EXPECT_EQ(blamed.line, fault.line) << where;
                EXPECT_EQ(blamed.text, fault.text) << where;
                EXPECT_EQ(blamed.next, fault.next) << where;
            }
        }
    }
}

TEST(RunErrorPlace, AGlobalsInitialiser) {
    const Compilation compiler =
        Compile("Program G\n{\n  int zero = 0;\n  int g = 5 /\n    zero;\n  void main() { forward(g); }\n}\n");
    ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText();
    RecordingSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine(surface, host);
    const Tmethitem& program = compiler->methodTable(0);
    const RunResult result = machine.RunPCode(compiler->pcode(), {program.entry, program.heap}, false);
    const ErrorReport report =
        BuildRunErrorReport(*compiler, result.errorLine, result.errorWord, std::string(result.Message()));
    EXPECT_EQ(report.label, "RUN-TIME ERROR in lines 4 to 5:  Division by zero");
    EXPECT_EQ(compiler->lexTable(report.blamedLexeme).line, 4);
    EXPECT_EQ(compiler->lexTable(report.blamedLexeme).text, "/");
}

// Without the failing word (0), the statement's last lexeme is blamed, as
// the PCode line alone says.
TEST(RunErrorPlace, WithoutTheWordTheStatementIsBlamed) {
    const Compilation compiler = Compile(Program({"    int x = 10 / zero;"}));
    ASSERT_TRUE(compiler->compiledOK());
    const RunResult result = [&] {
        RecordingSurface surface;
        HeadlessRunHost host;
        TurtleMachine machine(surface, host);
        const Tmethitem& program = compiler->methodTable(0);
        return machine.RunPCode(compiler->pcode(), {program.entry, program.heap}, false);
    }();
    const ErrorReport report = BuildRunErrorReport(*compiler, result.errorLine, 0, "Division by zero");
    EXPECT_EQ(report.blamedLexeme,
              BuildErrorReport(*compiler, result.errorLine, "Division by zero", ErrorKind::RunTime).blamedLexeme);
    EXPECT_EQ(compiler->lexTable(report.blamedLexeme).text, "zero");
}

}  // namespace
}  // namespace velkor

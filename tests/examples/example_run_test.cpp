// Every built-in program compiles (the reference examples with reference
// parameters enabled) and runs headless to its end, or to a cycle bound for
// the endless ones, without a run-time error, and draws something; under
// all three calling conventions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compile_source.h"
#include "examples/example_table.h"
#include "machine/headless_host.h"
#include "machine/recording_surface.h"
#include "machine/turtle_machine.h"

namespace velkor {
namespace {

// Enough for every finite program to end; the endless ones stop here.
constexpr std::int64_t kCycleBound = 2'000'000;

struct BuiltinProgram {
    std::string name;
    std::vector<std::string> lines;
    bool needsReference = false;
    bool endless = false;
};

std::vector<BuiltinProgram> AllBuiltinPrograms() {
    std::vector<BuiltinProgram> programs;
    for (int k = 0; k <= kLastExample; ++k) {
        programs.push_back({exampleTable()[k][0], ExampleProgramLines(k), k == 14 || k == 15, k == 11 || k == 15});
    }
    programs.push_back({kFactoryTitle, FactoryProgramLines(), false, false});
    return programs;
}

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string CompileFailure(const Compiler& compiler) {
    return compiler.errorText() + " (program line " + std::to_string(compiler.lexTable(compiler.errorLexeme()).line) +
           ")";
}

bool DrewSomething(const RecordingSurface& surface) {
    for (const SurfaceCall& call : surface.calls()) {
        switch (call.kind) {
            case SurfaceCall::Kind::LineTo:
            case SurfaceCall::Kind::Ellipse:
            case SurfaceCall::Kind::Polygon:
            case SurfaceCall::Kind::Polyline: return true;
            default: break;
        }
    }
    return false;
}

void CompileAndRun(const BuiltinProgram& program, const MachineOptions& options) {
    SCOPED_TRACE(program.name);
    const Compilation compiler = Compile(Text(program.lines), {options, program.needsReference});
    ASSERT_TRUE(compiler->compiledOK()) << CompileFailure(*compiler);

    RecordingSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine(surface, host);
    machine.SetCycleLimit(kCycleBound);
    const ProgramEntry entry{compiler->methodTable(0).entry, compiler->methodTable(0).heap};
    const RunResult result = machine.RunPCode(compiler->pcode(), entry, false);

    EXPECT_EQ(result.end, program.endless ? RunEnd::CycleLimit : RunEnd::Finished) << result.Message();
    EXPECT_TRUE(host.errors().empty()) << host.errors().front().message;
    EXPECT_TRUE(host.messages().empty()) << host.messages().front();
    EXPECT_TRUE(DrewSomething(surface));
}

TEST(BuiltinProgramRuns, EveryProgramCompilesAndRunsWithDefaultOptions) {
    for (const BuiltinProgram& program : AllBuiltinPrograms()) CompileAndRun(program, MachineOptions{});
}

TEST(BuiltinProgramRuns, EveryProgramRunsWithTheMachineOptionsOff) {
    for (const BuiltinProgram& program : AllBuiltinPrograms()) CompileAndRun(program, MachineOptions{false, false, false});
}

// This is why the Help menu hides examples 14 and 15 while reference
// parameters are off.
TEST(BuiltinProgramRuns, OnlyTheReferenceExamplesNeedReferenceParameters) {
    for (const BuiltinProgram& program : AllBuiltinPrograms()) {
        const Compilation compiler = Compile(Text(program.lines), {MachineOptions{}, false});
        EXPECT_EQ(compiler->compiledOK(), !program.needsReference) << program.name;
    }
}

}  // namespace
}  // namespace velkor

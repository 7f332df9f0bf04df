// Compiling a program that nearly fills the lexeme table, with every
// analysis view made ready; and the change detection of an unchanged
// program, which must not compile again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "compiler/compile_source.h"
#include "compiler/compiler.h"
#include "diagnostics/analysis_tables.h"

namespace velkor {
namespace {

// One method using every statement kind: declarations with initialisers,
// the assignment forms, if/else, while, do/while, nested for loops, a
// block, commands and a call of the method before it.
void AppendMethod(std::vector<std::string>& lines, int n) {
    const std::string name = "shape" + std::to_string(n);
    lines.push_back("  void " + name + "(int a, boolean b) {");
    lines.push_back("    int k = a * 2 + 1;");
    lines.push_back("    if (b & (k > 3)) { forward(k); right(90); } else back(k % 7);");
    lines.push_back("    while (k > 0) { k -= 1; if (k == 5) colour(red); }");
    lines.push_back("    do { left(15); k++; } while (k < 4);");
    lines.push_back("    for (int j = 0; j < 3; j++) {");
    lines.push_back("      for (int q = j; q < 3; q++) drawxy(j, q - 1);");
    lines.push_back("    }");
    lines.push_back("    { k = -k; k *= 2; k /= 3; k %= 5; k--; }");
    if (n > 1) lines.push_back("    shape" + std::to_string(n - 1) + "(k, !b);");
    lines.push_back("  }");
}

std::vector<std::string> GeneratedProgram(int methods) {
    std::vector<std::string> lines = {"Program Generated {", "  int size = 50;", "  boolean flag = true;"};
    for (int n = 1; n <= methods; ++n) AppendMethod(lines, n);
    lines.push_back("  void main() {");
    lines.push_back("    shape" + std::to_string(methods) + "(size, flag);");
    lines.push_back("  }");
    lines.push_back("}");
    return lines;
}

// The largest generated program whose lexemes fit the table.
std::vector<std::string> FullProgram() {
    std::vector<std::string> best;
    for (int methods = 1; methods < kMaxMethods; ++methods) {
        std::vector<std::string> lines = GeneratedProgram(methods);
        if (!Compile(lines).ok()) break;
        best = std::move(lines);
    }
    return best;
}

const std::vector<std::string>& Program() {
    static const std::vector<std::string> lines = FullProgram();
    return lines;
}

// The full program in a compiler with its views, as the window holds them.
struct Workbench {
    Workbench() : host(Program(), {}) { compiler.SetHost(&host); }

    void Compile(benchmark::State& state) {
        if (!compiler.CompileProgram(true, false, true)) state.SkipWithError("compilation failed");
        views.Refresh();
    }

    void CountsInto(benchmark::State& state) const {
        state.counters["lexemes"] = compiler.lexCount();
        state.counters["pcodeLines"] = compiler.pcodeLineCount();
        state.counters["methods"] = compiler.methodCount();
    }

    Compiler compiler;
    LinesHost host;
    AnalysisViews views{compiler};
};

std::size_t CharactersOfEveryCell(const AnalysisViews& views) {
    std::size_t characters = 0;
    std::vector<const TableView*> all = {&views.pcode};
    for (const auto& table : views.Tables()) all.push_back(table.view);
    for (const TableView* view : all) {
        const int rows = view->RowCount();
        const int columns = view->ColumnCount();
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) characters += view->Cell(row, column).size();
    }
    return characters;
}

// A compilation as the window does it: compile, then make every view ready
// (the views compute cells only when they are shown).
void BM_CompileFullProgram(benchmark::State& state) {
    Workbench bench;
    for (auto _ : state) {
        bench.Compile(state);
        benchmark::DoNotOptimize(bench.views.pcode.RowCount());
    }
    bench.CountsInto(state);
}
BENCHMARK(BM_CompileFullProgram)->Unit(benchmark::kMicrosecond);

// The same, then every cell text of every analysis row and of the listing
// built, as the command line prints them.
void BM_CompileFullProgramAllCells(benchmark::State& state) {
    Workbench bench;
    for (auto _ : state) {
        bench.Compile(state);
        benchmark::DoNotOptimize(CharactersOfEveryCell(bench.views));
    }
    bench.CountsInto(state);
}
BENCHMARK(BM_CompileFullProgramAllCells)->Unit(benchmark::kMicrosecond);

// Only the cell texts of every row of a compiled program.
void BM_EveryCellOfTheViews(benchmark::State& state) {
    Workbench bench;
    bench.Compile(state);
    for (auto _ : state) benchmark::DoNotOptimize(CharactersOfEveryCell(bench.views));
    bench.CountsInto(state);
}
BENCHMARK(BM_EveryCellOfTheViews)->Unit(benchmark::kMicrosecond);

// CompileProgram on the unchanged program: compares the lines and options
// and returns without compiling.
void BM_UnchangedProgramIsNotRecompiled(benchmark::State& state) {
    Workbench bench;
    bench.Compile(state);
    for (auto _ : state) benchmark::DoNotOptimize(bench.compiler.CompileProgram(false, false, true));
    bench.CountsInto(state);
}
BENCHMARK(BM_UnchangedProgramIsNotRecompiled)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor

BENCHMARK_MAIN();

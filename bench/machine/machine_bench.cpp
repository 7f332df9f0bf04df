// Engine speed: (1) raw instruction throughput on an arithmetic loop after
// noupdate, headless, drawing nowhere; (2) a deep recursive polygon pattern
// drawn into the QImage surface, in lines per second; (3) the fast engine's
// decoding of a full store, which every untraced run pays once.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "machine/headless_host.h"
#include "machine/pcode_builder.h"
#include "machine/turtle_machine.h"
#include "raster/raster_surface.h"

namespace velkor {
namespace {

// i = 0; while (i < rounds) { i = i + 1; x = x ^ i; }  (globals i at 6, x at 7)
std::unique_ptr<PCodeStore> ArithmeticLoop(Word rounds) {
    return BuildPCodeStore({
        {Op::NDAT, Op::LDIN, 0, Op::STVG, 6},
        {Op::LDVG, 6, Op::LDIN, rounds, Op::LESS, Op::IFNO, 5},
        {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::LDVG, 7, Op::LDVG, 6, Op::XOR, Op::STVG, 7},
        {Op::JUMP, 2},
        {Op::HALT},
    });
}

void BM_ArithmeticLoop(benchmark::State& state) {
    auto store = ArithmeticLoop(10'000'000);
    NullSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine(surface, host);
    machine.settings().updateInterval = 1073741823;
    std::int64_t cycles = 0;
    for (auto _ : state) {
        RunResult result = machine.RunPCode(*store, {1, 7}, false);
        cycles += result.cycles;
        benchmark::DoNotOptimize(machine.state().memory[7]);
    }
    state.SetItemsProcessed(cycles);
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ArithmeticLoop)->Unit(benchmark::kMillisecond);

// pattern(depth, size): if depth > 0, six times: forward(size), right(60),
// pattern(depth - 1, size / 2). Method 1 with locals depth, size, k.
std::unique_ptr<PCodeStore> RecursivePattern(Word depth, Word size) {
    constexpr Word kEntry = 4;
    constexpr Word kLoop = kEntry + 3;
    constexpr Word kExit = kEntry + 7;
    return BuildPCodeStore({
        {Op::NDAT, Op::LDIN, depth, Op::LDIN, size, Op::METH, kEntry},
        {Op::HALT},
        {},
        {Op::HPCL, 1, 3, Op::PSHM, 1, Op::STVV, 1, 2, Op::STVV, 1, 1},               // kEntry
        {Op::LDVV, 1, 1, Op::LDIN, 0, Op::MORE, Op::IFNO, kExit},
        {Op::LDIN, 0, Op::STVV, 1, 3, Op::LDVV, 1, 1, Op::COLR},
        {Op::LDVV, 1, 3, Op::LDIN, 6, Op::LESS, Op::IFNO, kExit},                    // kLoop
        {Op::LDVV, 1, 2, Op::FWRD, Op::LDIN, 60, Op::RGHT},
        {Op::LDVV, 1, 1, Op::LDIN, 1, Op::SUBT, Op::LDVV, 1, 2, Op::LDIN, 2, Op::DIV, Op::METH, kEntry},
        {Op::LDVV, 1, 3, Op::LDIN, 1, Op::PLUS, Op::STVV, 1, 3, Op::JUMP, kLoop},
        {Op::PULM, Op::HPRE, 1, Op::ENDM},                                           // kExit
    });
}

void BM_RecursivePatternIntoImage(benchmark::State& state) {
    auto store = RecursivePattern(6, 320);
    RasterSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine(surface, host);
    machine.settings().updateInterval = 1073741823;
    long long before = surface.linesDrawn();
    for (auto _ : state) {
        RunResult result = machine.RunPCode(*store, {1, 5}, false);
        if (result.end != RunEnd::Finished) state.SkipWithError("pattern did not finish");
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(surface.linesDrawn() - before),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecursivePatternIntoImage)->Unit(benchmark::kMillisecond);

// A store of 10,000 lines in the shapes the compiler emits (assignments,
// loop tests, calls, drawing), decoded as the fast engine does once per run.
void BM_Decode10000Lines(benchmark::State& state) {
    std::vector<std::vector<Word>> lines;
    for (Word i = 0; static_cast<int>(lines.size()) < kMaxPCodeLines; ++i) {
        const Word target = 1 + i % 9000;
        lines.push_back({Op::LDVV, 1, 2, Op::LDIN, 1, Op::PLUS, Op::STVV, 1, 2});
        lines.push_back({Op::LDVV, 1, 2, Op::LDIN, 100, Op::LSEQ, Op::IFNO, target});
        lines.push_back({Op::LDVV, 1, 1, Op::LDVV, 1, 2, Op::LDIN, 7, Op::MOD, Op::PLUS, Op::STVV, 1, 1});
        lines.push_back({Op::LDVG, 6, Op::LDIN, 3, Op::MULT, Op::FWRD, Op::LDIN, 90, Op::RGHT});
        lines.push_back({Op::LDVV, 1, 1, Op::LDIN, 1, Op::SUBT, Op::METH, target});
        lines.push_back({Op::JUMP, target});
    }
    lines.resize(kMaxPCodeLines);
    auto store = BuildPCodeStore(lines);
    DecodedProgram program;
    for (auto _ : state) {
        program.Decode(*store);
        benchmark::DoNotOptimize(program.code());
    }
    state.SetItemsProcessed(state.iterations() * kMaxPCodeLines);
}
BENCHMARK(BM_Decode10000Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor

BENCHMARK_MAIN();

// Trace memory: a traced run of an endless loop until the trace holds its
// 5,000,000 rows, and the same number of rows whose stack values are all
// unrelated large numbers. The counters give the bytes the rows take
// (the target: under 100 MB at the row limit).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "machine/headless_host.h"
#include "machine/pcode_builder.h"
#include "machine/trace_table.h"
#include "machine/turtle_machine.h"

namespace velkor {
namespace {

// while (true) { forward(1); right(1); } with a counter: i = i + 1 (global i at 6).
std::unique_ptr<PCodeStore> EndlessLoop() {
    return BuildPCodeStore({
        {Op::NDAT, Op::LDIN, 0, Op::STVG, 6},
        {Op::LDIN, 1, Op::FWRD, Op::LDIN, 1, Op::RGHT},
        {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
        {Op::JUMP, 2},
    });
}

void ReportBytes(benchmark::State& state, const TraceTable& trace) {
    state.counters["rows"] = static_cast<double>(trace.RowCount());
    state.counters["MB"] = static_cast<double>(trace.StoredBytes()) / 1e6;
    state.counters["bytes/row"] = static_cast<double>(trace.StoredBytes()) / static_cast<double>(trace.RowCount());
}

void BM_TracedEndlessLoopToTheRowLimit(benchmark::State& state) {
    auto store = EndlessLoop();
    NullSurface surface;
    HeadlessRunHost host;
    host.SetShowsRun(true);  // a traced run in the window yields at every line
    TurtleMachine machine(surface, host);
    host.SetOnEvents([&machine] {
        if (machine.trace().RowCount() >= TraceTable::kMaxRows) machine.RequestHalt();
    });
    for (auto _ : state) machine.RunPCode(*store, {1, 6}, true);
    ReportBytes(state, machine.trace());
}
BENCHMARK(BM_TracedEndlessLoopToTheRowLimit)->Unit(benchmark::kMillisecond)->Iterations(1);

// The worst a program can do: every row's three stack values new and large.
void BM_TraceOfUnrelatedLargeNumbers(benchmark::State& state) {
    auto store = EndlessLoop();
    MachineState machineState;
    TraceTable trace;
    std::uint32_t seed = 12345;
    for (auto _ : state) {
        trace.ClearTrace();
        for (std::int64_t row = 0; row < TraceTable::kMaxRows; ++row) {
            machineState.stackPointer = 3 + static_cast<int>(row % 2);
            for (int depth = 1; depth <= 4; ++depth) {
                seed = seed * 1664525u + 1013904223u;
                machineState.stack[static_cast<std::size_t>(depth)] = static_cast<Word>(seed);
            }
            trace.AddTraceRow(*store, 2 + static_cast<int>(row % 2), 1, machineState, false);
        }
    }
    ReportBytes(state, trace);
}
BENCHMARK(BM_TraceOfUnrelatedLargeNumbers)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velkor

BENCHMARK_MAIN();

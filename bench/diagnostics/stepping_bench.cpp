// Watching a run: (1) a noupdate run with a breakpoint set on a line it
// passes only at its end, against the same run unwatched (at least half the
// speed); (2) Step back at the end of a drawing run of about 10 million
// instructions, which runs it again from the start with drawing (under
// 0.3 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "compiler/compile_source.h"
#include "diagnostics/run_view.h"
#include "machine/headless_host.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"
#include "raster/raster_surface.h"

namespace velkor {
namespace {

// Line 13 runs once, after the loop.
std::string Program(int rounds, bool draw) {
    return "Program Busy\n{\n  void main()\n  {\n    int i;\n    int x = 0;\n    noupdate();\n"
           "    for (i = 0; i < " + std::to_string(rounds) + "; i++)\n    {\n      x = x + i % 7;\n" +
           (draw ? "      forward(3); right(59);\n" : "      x = x - 1;\n") + "    }\n    x = 0;\n  }\n}\n";
}

struct WatchedRig {
    explicit WatchedRig(const std::string& source) : compiler(Compile(source)) {
        watch.SetStopPlaces(StopLines(*compiler));
        host.SetShowsRun(true);  // stepping is done in the window
        machine.settings().updateInterval = 1073741823;
    }
    bool Run(bool watched) {
        machine.SetWatch(watched ? &watch : nullptr);
        watch.StartRun(false);
        const Tmethitem& program = compiler->methodTable(0);
        machine.BeginRun(compiler->pcode(), {program.entry, program.heap}, false);
        for (Slice slice = machine.RunSlice(); !slice.RunOver(); slice = machine.RunSlice())
            if (slice.end == SliceEnd::Break) return true;
        return false;
    }
    Compilation compiler;
    RasterSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine{surface, host};
    RunWatch watch;
};

void RunLoop(benchmark::State& state, bool watched) {
    WatchedRig rig(Program(1'000'000, false));
    rig.watch.SetBreakpoint(13);
    std::int64_t cycles = 0;
    for (auto _ : state) {
        if (rig.Run(watched) != watched) state.SkipWithError("the breakpoint was not where expected");
        cycles += rig.machine.cycles();
        rig.machine.EndRunNow();
    }
    state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate);
}

void BM_RunUnwatched(benchmark::State& state) { RunLoop(state, false); }
BENCHMARK(BM_RunUnwatched)->Unit(benchmark::kMillisecond);

void BM_RunWithABreakpoint(benchmark::State& state) { RunLoop(state, true); }
BENCHMARK(BM_RunWithABreakpoint)->Unit(benchmark::kMillisecond);

void BM_StepBackAfterTenMillionCycles(benchmark::State& state) {
    WatchedRig rig(Program(500'000, true));
    rig.watch.SetBreakpoint(13);
    if (!rig.Run(true)) state.SkipWithError("the breakpoint was not reached");
    const std::int64_t cycles = rig.machine.cycles();
    rig.watch.Arm(StepMode::Into);
    for (Slice slice = rig.machine.RunSlice(); slice.end != SliceEnd::Break;) slice = rig.machine.RunSlice();
    for (auto _ : state) {
        if (!rig.machine.ReplayTo(cycles)) state.SkipWithError("step back failed");
    }
    state.counters["cycles"] = static_cast<double>(cycles);
}
BENCHMARK(BM_StepBackAfterTenMillionCycles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velkor

BENCHMARK_MAIN();

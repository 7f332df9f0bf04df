// Runs arbitrary PCode stores on the fast engine and on the reference
// engine, with a scripted user stopping, halting or changing the update
// interval at yields chosen by the input, and aborts when the two runs can
// be told apart by anything a run shows (see engine_comparison.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/machine/fuzz_bytes.h"
#include "tests/machine/engine_comparison.h"

using namespace velkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One pair of machines, like one application: state carries over.
    static auto* engines = new velkor::test::EnginePair;
    static auto* store = new PCodeStore;
    fuzz::ByteReader in(data, size);
    fuzz::ReadPCodeStore(in, *store);
    ProgramEntry entry;
    entry.entryLine = in.Byte() % 6 - 1;
    entry.globalHeap = in.GlobalHeap();
    velkor::test::RunScript script;
    script.updateInterval = 1 + in.Byte() * 37;
    script.cycleLimit = 1 + in.Byte() * 80;
    script.canvasSize = in.Byte() % 2 ? CanvasSize::Small : CanvasSize::Large;
    script.stopAtYield = in.Byte() % 16;
    script.haltAtYield = in.Byte() % 16;
    script.intervalAtYield = in.Byte() % 16;
    script.newInterval = 1 + in.Byte();
    script.shown = in.Byte() % 4 != 0;

    const std::string fast = engines->fast.Run(*store, entry, script);
    const std::string reference = engines->reference.Run(*store, entry, script);
    if (fast != reference) {
        std::fprintf(stderr, "fast engine:\n%s\nreference engine:\n%s\n", fast.c_str(), reference.c_str());
        std::abort();
    }
    return 0;
}

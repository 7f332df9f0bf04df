// Runs arbitrary PCode stores on the machine with a cycle bound. Every run
// must end in an orderly way: by itself, by the bound, with one of the four
// run-time messages, or with one of the four overflow messages. Sanitizers
// catch any read or write outside a store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/machine/fuzz_bytes.h"
#include "machine/headless_host.h"
#include "machine/turtle_machine.h"

namespace {

using namespace velkor;

bool IsExpectedMessage(std::string_view message) {
    for (Fault fault : {Fault::DivisionByZero, Fault::Overflow, Fault::Range, Fault::Other})
        if (message == FaultMessage(fault)) return true;
    return false;
}

bool IsOverflowMessage(std::string_view message) {
    for (StackOverflow overflow : {StackOverflow::ReturnStack, StackOverflow::HeapPointerStack,
                                   StackOverflow::Heap, StackOverflow::MethodRegisterStack})
        if (message == StackOverflowMessage(overflow)) return true;
    return false;
}

// The host stands for a window, so that runs under the update flag yield at
// every line.
struct Rig {
    Rig() { host.SetShowsRun(true); }
    NullSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine{surface, host};
    PCodeStore store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig* rig = new Rig;  // one machine, like one application: state carries over
    fuzz::ByteReader in(data, size);
    PCodeStore& store = rig->store;
    fuzz::ReadPCodeStore(in, store);
    ProgramEntry entry;
    entry.entryLine = 1 + in.Byte() % 4;
    entry.globalHeap = in.GlobalHeap();
    rig->machine.settings().updateInterval = 1 + in.Byte() * 100;
    rig->machine.settings().canvasSize = in.Byte() % 2 ? CanvasSize::Small : CanvasSize::Large;
    rig->machine.SetCycleLimit(20000);

    std::size_t errorsBefore = rig->host.errors().size();
    std::size_t messagesBefore = rig->host.messages().size();
    RunResult result = rig->machine.RunPCode(store, entry, in.Byte() % 8 == 0);

    switch (result.end) {
    case RunEnd::RunTimeError:
        if (rig->host.errors().size() != errorsBefore + 1 || !IsExpectedMessage(result.Message())) std::abort();
        break;
    case RunEnd::StackOverflow:
        if (rig->host.messages().size() != messagesBefore + 1 || !IsOverflowMessage(result.Message()))
            std::abort();
        break;
    case RunEnd::Finished:
    case RunEnd::CycleLimit:
        break;
    default:
        std::abort();  // nothing else can stop a run here
    }
    if (rig->host.RunCaption() != "RUN") std::abort();
    if (rig->host.errors().size() > 1000) {
        rig->host = HeadlessRunHost{};
        rig->host.SetShowsRun(true);
    }
    return 0;
}

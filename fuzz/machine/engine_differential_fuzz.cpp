// Runs arbitrary PCode stores on the fast engine and on the reference
// engine, with a scripted user stopping, halting or changing the update
// interval at yields chosen by the input, and aborts when the two runs can
// be told apart by anything a run shows (see engine_comparison.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/machine/engine_comparison.h"

namespace {

using namespace velkor;

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return empty() ? 0 : data_[pos_++]; }
    Word Word32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
        return static_cast<Word>(value);
    }
    // Mostly opcodes and small operands, sometimes any word.
    Word ProgramWord() {
        const std::uint8_t kind = Byte();
        if (kind < 128) return static_cast<Word>(Byte());
        if (kind < 224) return static_cast<Word>(static_cast<std::int8_t>(Byte()));
        return Word32();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One pair of machines, like one application: state carries over.
    static auto* engines = new velkor::test::EnginePair;
    static auto* store = new PCodeStore;
    ByteReader in(data, size);
    store->ClearPCodeStore();
    const int lineCount = 1 + in.Byte() % 64;
    for (int line = 1; line <= lineCount; ++line) {
        store->NewPCodeLine();
        const int words = in.Byte() % (kMaxLineWords + 1);
        for (int w = 0; w < words && !in.empty(); ++w) store->EmitWord(line, in.ProgramWord());
    }
    ProgramEntry entry;
    entry.entryLine = in.Byte() % 6 - 1;
    entry.globalHeap = in.Byte() % 2 == 0 ? 5 + in.Byte() : in.Word32();
    velkor::test::RunScript script;
    script.updateInterval = 1 + in.Byte() * 37;
    script.cycleLimit = 1 + in.Byte() * 80;
    script.canvasSize = in.Byte() % 2 ? CanvasSize::Small : CanvasSize::Large;
    script.stopAtYield = in.Byte() % 16;
    script.haltAtYield = in.Byte() % 16;
    script.intervalAtYield = in.Byte() % 16;
    script.newInterval = 1 + in.Byte();

    const std::string fast = engines->fast.Run(*store, entry, script);
    const std::string reference = engines->reference.Run(*store, entry, script);
    if (fast != reference) {
        std::fprintf(stderr, "fast engine:\n%s\nreference engine:\n%s\n", fast.c_str(), reference.c_str());
        std::abort();
    }
    return 0;
}

#pragma once
// How the machine's fuzz targets read their input bytes as a PCode store
// and the program's heap. Both targets start from the same seeds, so they read
// them the same way; past the end every byte reads as 0.
#include <cstddef>
#include <cstdint>

#include "machine/machine_state.h"
#include "pcode/pcode_store.h"

namespace velkor::fuzz {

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
    // Mostly opcodes and small operands, sometimes any word, so that runs
    // get past the first instruction often enough to be interesting.
    Word ProgramWord() {
        const std::uint8_t kind = Byte();
        if (kind < 128) return static_cast<Word>(Byte());                             // opcode range
        if (kind < 224) return static_cast<Word>(static_cast<std::int8_t>(Byte()));  // small operand
        return Word32();
    }
    // Mostly a few globals, sometimes any word.
    Word GlobalHeap() { return Byte() % 2 == 0 ? kFirstGlobalAddress - 1 + Byte() : Word32(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Fills the store with 1 to 64 lines of up to kMaxLineWords words each.
inline void ReadPCodeStore(ByteReader& in, PCodeStore& store) {
    store.ClearPCodeStore();
    const int lineCount = 1 + in.Byte() % 64;
    for (int line = 1; line <= lineCount; ++line) {
        store.NewPCodeLine();
        const int words = in.Byte() % (kMaxLineWords + 1);
        for (int w = 0; w < words && !in.empty(); ++w) store.EmitWord(line, in.ProgramWord());
    }
}

}  // namespace velkor::fuzz

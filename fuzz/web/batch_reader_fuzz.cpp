// Reads the input as the words of a drawing batch (small numbers mostly, so
// that opcodes and counts come up often) and draws it on a vector picture.
// The reader stops at the first word it cannot read; what it read, written
// into a batch again and read back, draws the same picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "raster/svg_writer.h"
#include "raster/vector_picture.h"
#include "web/module/batch_reader.h"
#include "web/module/batch_surface.h"

namespace {

using namespace velkor;
using namespace velkor::web;

std::vector<std::int32_t> Words(const std::uint8_t* data, std::size_t size) {
    std::vector<std::int32_t> words;
    for (std::size_t i = 0; i < size; ++i) {
        // A byte below 0xF0 is a small number; otherwise the next four are a word.
        if (data[i] < 0xF0 || size - i < 5) {
            words.push_back(static_cast<std::int32_t>(data[i] % 40) - 4);
            continue;
        }
        std::uint32_t word = 0;
        for (int k = 1; k <= 4; ++k) word = word << 8 | data[i + k];
        words.push_back(static_cast<std::int32_t>(word));
        i += 4;
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::int32_t> words = Words(data, size);
    VectorPicture direct;
    BatchSurface again;
    ReadBatch(words, direct);
    ReadBatch(words, again);
    VectorPicture reread;
    if (ReadBatch(again.words(), reread) != BatchFault::None) std::abort();
    if (SvgDocument(direct) != SvgDocument(reread)) std::abort();
    return 0;
}

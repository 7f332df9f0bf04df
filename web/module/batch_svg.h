#pragma once
// The page's picture as the core's SVG document: the batches the page keeps
// for redrawing it, read back (batch_reader.h) onto the core's vector
// picture from the pen they start with, and written by the core's SVG
// writer, so that the page's file is byte for byte the one velkor-cli
// writes for the same drawing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "raster/vector_picture.h"
#include "web/module/batch_format.h"

namespace velkor::web {

// Takes the batches one at a time, so that only one is held besides the
// shapes.
class BatchPicture {
public:
    // start: the pen, brush and current point the first batch is drawn with.
    explicit BatchPicture(const BatchStart& start);
    // False (and nothing more is read) once a batch cannot be read.
    bool Read(std::span<const std::int32_t> words);
    // The document; nothing when a batch could not be read or the shapes
    // were too many to keep.
    std::optional<std::string> Svg() const;

private:
    VectorPicture picture_;
    bool readable_ = true;
};

}  // namespace velkor::web

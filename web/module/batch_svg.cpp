#include "web/module/batch_svg.h"

#include "raster/svg_writer.h"
#include "raster/vector_picture.h"
#include "web/module/batch_reader.h"

namespace velkor::web {

std::optional<std::string> SvgOfBatches(const BatchStart& start,
                                        std::span<const std::vector<std::int32_t>> batches) {
    VectorPicture picture;
    picture.SetPenColour(start.pen);
    picture.SetPenWidth(start.penWidth);
    picture.SetBrushColour(start.brush);
    picture.SetBrushSolid(start.brushSolid);
    picture.MoveTo(start.at);
    for (const std::vector<std::int32_t>& words : batches)
        if (ReadBatch(words, picture) != BatchFault::None) return std::nullopt;
    if (!picture.complete()) return std::nullopt;
    return SvgDocument(picture);
}

}  // namespace velkor::web

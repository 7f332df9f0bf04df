#include "web/module/batch_svg.h"

#include "raster/svg_writer.h"
#include "web/module/batch_reader.h"

namespace velkor::web {

BatchPicture::BatchPicture(const BatchStart& start) {
    picture_.SetPenColour(start.pen);
    picture_.SetPenWidth(start.penWidth);
    picture_.SetBrushColour(start.brush);
    picture_.SetBrushSolid(start.brushSolid);
    picture_.MoveTo(start.at);
}

bool BatchPicture::Read(std::span<const std::int32_t> words) {
    readable_ = readable_ && ReadBatch(words, picture_) == BatchFault::None;
    return readable_;
}

std::optional<std::string> BatchPicture::Svg() const {
    if (!readable_ || !picture_.complete()) return std::nullopt;
    return SvgDocument(picture_);
}

}  // namespace velkor::web

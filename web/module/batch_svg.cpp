/*
 * Reads the page's batches onto a vector picture that starts from the first batch's pen and writes
 * that picture as an SVG document. Once a batch fails to read, later batches are skipped and no
 * document is given.
 */
#include "web/module/batch_svg.h"

#include "raster/svg_writer.h"
#include "web/module/batch_reader.h"

namespace velkor::web {

BatchPicture::BatchPicture(const BatchStart& start) { SetStart(picture_, start); }

bool BatchPicture::Read(std::span<const std::int32_t> words) {
    readable_ = readable_ && ReadBatch(words, picture_) == BatchFault::None;
    return readable_;
}

std::optional<std::string> BatchPicture::Svg() const {
    if (!readable_ || !picture_.complete()) return std::nullopt;
    return SvgDocument(picture_);
}

}  // namespace velkor::web

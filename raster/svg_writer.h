#pragma once
// The canvas picture as an SVG document: its shapes as vector shapes on a
// 460 by 460 view, placed on the pixel grid as the raster surface places
// them, so that the document rendered at 460 pixels looks like the bitmap
// and scales without steps.
#include <string>

#include "files/file_io.h"
#include "raster/vector_picture.h"

namespace velkor {

// The document put out piece by piece, one shape at a time.
void WriteSvg(const VectorPicture& picture, ByteSink& sink);
// The whole document as one text.
std::string SvgDocument(const VectorPicture& picture);

}  // namespace velkor

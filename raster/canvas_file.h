#pragma once
// The canvas picture written to a file in the format its name asks for:
// SVG from the drawing's shapes, PNG or BMP from the 460-pixel bitmap.
#include <QImage>
#include <string>

#include "raster/vector_picture.h"

namespace velkor {

// On failure returns false and sets error to a message naming the file.
bool WriteCanvasFile(const QImage& bitmap, const VectorPicture& picture, const std::string& path, std::string& error);

}  // namespace velkor

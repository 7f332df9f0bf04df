#pragma once
// Writing the canvas picture to an image file.
#include <QImage>
#include <string>

namespace velkor {

enum class ImageFileFormat { Bmp, Png, Svg };

// PNG for a name ending in ".png", SVG for ".svg" (any letter case), BMP
// for anything else.
ImageFileFormat ImageFileFormatForPath(const std::string& path);

// Writes the image; on failure returns false and sets error to a message
// naming the file.
bool WriteImageFile(const QImage& image, const std::string& path, ImageFileFormat format,
                    std::string& error);

// Writes an image already encoded (an SVG document), with the same failure
// message as WriteImageFile.
bool WriteImageBytes(const std::string& bytes, const std::string& path, std::string& error);

}  // namespace velkor

#pragma once
// Writing the canvas picture to an image file.
#include <QImage>
#include <string>

namespace velkor {

enum class ImageFileFormat { Bmp, Png };

// PNG for a name ending in ".png" (any letter case), BMP for anything else.
ImageFileFormat ImageFileFormatForPath(const std::string& path);

// Writes the image through SaveImageBytes; on failure returns false and sets
// error to a message naming the file and the reason.
bool WriteImageFile(const QImage& image, const std::string& path, ImageFileFormat format,
                    std::string& error);

}  // namespace velkor

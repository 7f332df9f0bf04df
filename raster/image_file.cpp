/*
 * Encodes a QImage in memory as PNG or BMP, then hands the bytes to SaveImageBytes. A file is only
 * written once encoding has succeeded.
 */
#include "raster/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <algorithm>
#include <cctype>

#include "raster/image_bytes_file.h"

namespace velkor {

ImageFileFormat ImageFileFormatForPath(const std::string& path) {
    // The name is lowercased first, so "A.PNG" matches too. A name such as "x.bmp", or one shorter
    // than four characters like "png", falls to BMP.
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0)
        return ImageFileFormat::Png;
    return ImageFileFormat::Bmp;
}

bool WriteImageFile(const QImage& image, const std::string& path, ImageFileFormat format,
                    std::string& error) {
    // The whole encoding goes into this in-memory array first, so an encoder error returns before
    // any file is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == ImageFileFormat::Png ? "png" : "bmp");
    // 24-bit colour keeps every drawn colour exactly.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        error = "Cannot write image file \"" + path + "\": " + writer.errorString().toStdString();
        return false;
    }
    return SaveImageBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path,
                          error);
}

}  // namespace velkor

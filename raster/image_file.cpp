#include "raster/image_file.h"

#include <QFile>
#include <QImageWriter>
#include <QString>
#include <algorithm>
#include <cctype>

namespace velkor {

ImageFileFormat ImageFileFormatForPath(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".png") == 0)
        return ImageFileFormat::Png;
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".svg") == 0)
        return ImageFileFormat::Svg;
    return ImageFileFormat::Bmp;
}

bool WriteImageFile(const QImage& image, const std::string& path, ImageFileFormat format,
                    std::string& error) {
    QImageWriter writer(QString::fromStdString(path), format == ImageFileFormat::Png ? "png" : "bmp");
    // 24-bit colour keeps every drawn colour exactly.
    if (writer.write(image.convertToFormat(QImage::Format_RGB888))) return true;
    error = "Cannot write image file \"" + path + "\": " + writer.errorString().toStdString();
    return false;
}

bool WriteImageBytes(const std::string& bytes, const std::string& path, std::string& error) {
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        file.flush()) {
        return true;
    }
    error = "Cannot write image file \"" + path + "\": " + file.errorString().toStdString();
    return false;
}

}  // namespace velkor

/*
 * Chooses the format from the file name. PNG and BMP are encoded from the bitmap by
 * WriteImageFile, while SVG is streamed from the vector picture's shapes into the file sink. SVG
 * is refused with a message when the picture is not complete.
 */
#include "raster/canvas_file.h"

#include "raster/image_bytes_file.h"
#include "raster/image_file.h"
#include "raster/svg_writer.h"

namespace velkor {

bool WriteCanvasFile(const QImage& bitmap, const VectorPicture& picture, const std::string& path, std::string& error) {
    const ImageFileFormat format = ImageFileFormatForPath(path);
    if (format != ImageFileFormat::Svg) return WriteImageFile(bitmap, path, format, error);
    if (!picture.complete()) {
        error = "Cannot write image file \"" + path + "\": " + VectorPicture::kGivenUpReason +
                "; save it as a PNG or BMP image instead";
        return false;
    }
    return SaveImageFile(path, [&picture](ByteSink& sink) { WriteSvg(picture, sink); }, error);
}

}  // namespace velkor

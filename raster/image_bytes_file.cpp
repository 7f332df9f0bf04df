/*
 * Both savers hand SaveFile a writer callback and turn a failure into a message with the path and
 * SaveFailureReason's text. SaveImageBytes wraps fixed bytes as such a callback.
 */
#include "raster/image_bytes_file.h"

namespace velkor {

bool SaveImageFile(const std::string& path, const ContentsWriter& write, std::string& error) {
    const SaveFailure failure = SaveFile(path, write);
    if (failure.ok()) return true;
    error = "Cannot write image file \"" + path + "\": " + SaveFailureReason(failure);
    return false;
}

bool SaveImageBytes(std::string_view bytes, const std::string& path, std::string& error) {
    return SaveImageFile(path, [bytes](ByteSink& sink) { sink.Put(bytes); }, error);
}

}  // namespace velkor

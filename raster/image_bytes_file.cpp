#include "raster/image_bytes_file.h"

#include <cstring>

#include "files/file_io.h"

namespace velkor {

bool SaveImageBytes(std::string_view bytes, const std::string& path, std::string& error) {
    const int err = ReplaceFile(path, bytes);
    if (err == 0) return true;
    error = "Cannot write image file \"" + path + "\": " + std::strerror(err);
    return false;
}

}  // namespace velkor

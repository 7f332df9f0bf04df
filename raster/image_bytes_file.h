#pragma once
// Saving an encoded image (BMP, PNG, SVG ... bytes) as a file, the one way
// every image format is written: by checked replacement, so a failed write
// (a full disk, a folder without write permission) keeps the picture that
// was there before, leaves no stray file and names the system's reason.
#include <string>
#include <string_view>

#include "files/file_io.h"

namespace velkor {

// Writes what write puts out to path (a large image need never be held
// whole); on failure returns false and sets error to
// "Cannot write image file "path": reason".
bool SaveImageFile(const std::string& path, const ContentsWriter& write, std::string& error);

// Writes the bytes to path; on failure returns false and sets error to
// "Cannot write image file "path": reason".
bool SaveImageBytes(std::string_view bytes, const std::string& path, std::string& error);

}  // namespace velkor

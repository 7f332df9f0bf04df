#pragma once
// Whole-file reading and writing with clear, user-facing failure messages.
// Writing never destroys the file that was there before: the new contents go
// to a temporary file in the same directory, which replaces the target only
// after a complete, checked write.
#include <cstddef>
#include <string>
#include <string_view>

namespace velkor {

struct FileReadResult {
    std::string bytes;
    std::string error;  // empty on success; otherwise a message naming the file and the reason
    bool ok() const { return error.empty(); }
};

bool FileExists(const std::string& path);  // a regular file (or a link to one) is at path

// Reads the whole file. Directories, unreadable files and files larger than
// maxBytes give an error message instead of bytes.
FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at path by bytes: they go to a temporary file in the
// same directory, which is flushed, checked and only then renamed over the
// target. If any step fails, the old file stays as it was, the temporary
// file is removed, and the operating system's error number is returned;
// 0 on success. A symbolic link at path is followed, so the file it names
// is replaced and the link stays.
int ReplaceFile(const std::string& path, std::string_view bytes);

// ReplaceFile with a message for the user: an empty string on success,
// otherwise the file's name and the operating system's reason.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace velkor

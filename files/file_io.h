#pragma once
// Whole-file reading and writing with clear, user-facing failure messages.
// Writing never destroys the file that was there before: the new contents go
// to a temporary file in the same directory, which replaces the target only
// after a complete, checked write. Only a regular file is ever replaced; a
// device, named pipe or socket is written directly.
#include <cstddef>
#include <functional>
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

// Takes a file's contents piece by piece while it is saved, so that a large
// file need never be held in memory whole. After a failed write the pieces
// are dropped; the save reports the failure.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Put(std::string_view bytes) = 0;
};
using ContentsWriter = std::function<void(ByteSink&)>;

// Why a save failed; error 0 when it did not.
struct SaveFailure {
    int error = 0;       // the operating system's error number
    std::string folder;  // the folder, when it is the cause (it cannot take the new file)
    bool notAFile = false;  // the target is something no save may replace (a block device ...)
    bool ok() const { return error == 0 && !notAFile; }
};

// Saves the contents at path by what is there:
// - nothing or a regular file: the contents go to a temporary file in the
//   same folder, which is flushed, checked and only then renamed over the
//   target. If any step fails, or SIGINT, SIGTERM or SIGHUP arrives, the
//   old file stays as it was and the temporary file is removed. A file-size
//   limit fails the save ("File too large") rather than ending the process.
// - a symbolic link: followed, so the file it names is replaced (or, for a
//   dangling link, created in the folder the link points into); the link
//   stays.
// - a character device, named pipe or socket: written directly, in full.
// - anything else (a folder, a block device): never replaced.
SaveFailure SaveFile(const std::string& path, const ContentsWriter& write);
SaveFailure SaveFile(const std::string& path, std::string_view bytes);

// The failure as the user reads it, after "Cannot save "file": ".
std::string SaveFailureReason(const SaveFailure& failure);

// SaveFile with a message for the user: an empty string on success,
// otherwise the file's name and the reason.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace velkor

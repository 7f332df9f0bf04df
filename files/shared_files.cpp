#include "files/shared_files.h"

#include <filesystem>

#include "files/file_io.h"

namespace velkor {

const char* const kSharedFolderFromExecutable = VELKOR_SHARED_FOLDER_FROM_EXECUTABLE;

std::string FindSharedFile(const std::string& progDir, const std::string& name) {
    const std::string beside = progDir + name;
    if (FileExists(beside)) return beside;
    // Named without the "bin/../" detour, as the file manager would show it.
    const std::string shared = progDir + kSharedFolderFromExecutable + name;
    if (FileExists(shared)) return std::filesystem::path(shared).lexically_normal().string();
    return beside;
}

}  // namespace velkor

#include "files/shared_files.h"

#include "files/file_io.h"

namespace velkor {

const char* const kSharedFolderFromExecutable = VELKOR_SHARED_FOLDER_FROM_EXECUTABLE;

std::string FindSharedFile(const std::string& progDir, const std::string& name) {
    const std::string beside = progDir + name;
    if (FileExists(beside)) return beside;
    const std::string shared = progDir + kSharedFolderFromExecutable + name;
    if (FileExists(shared)) return shared;
    return beside;
}

}  // namespace velkor

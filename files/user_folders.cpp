#include "files/user_folders.h"

#include <unistd.h>

namespace velkor {

bool IsWritableDirectory(const std::string& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

std::string VelkorConfigFolder(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is not a place to keep settings: fall back to ~/.config.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/velkor/";
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/velkor/";
    return {};
}

StartFolders ChooseStartFolders(const std::string& progDir, const UserFolders& user, const WritableCheck& writable,
                                const std::function<bool(const std::string& dir)>& optionsExist) {
    if (writable(progDir) || user.documents.empty() || user.config.empty()) return {progDir, progDir, progDir};
    const std::string& readDir = optionsExist(progDir) ? progDir : user.config;
    return {user.documents, readDir, user.config};
}

}  // namespace velkor

/*
 * Works out Velkor's configuration folders from XDG-style variables and chooses where the dialogs
 * start and where the options file is read and proposed. VelkorConfigFolder and
 * VelkorSiteConfigFolders build their paths with VelkorFolderUnder; ChooseStartFolders combines
 * those folders with injected writable and options-exist checks.
 */
#include "files/user_folders.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace velkor {
namespace {

constexpr std::string_view kDefaultSiteConfigDirs = "/etc/xdg";

std::string VelkorFolderUnder(std::string_view base) {
    while (base.size() > 1 && base.ends_with('/')) base.remove_suffix(1);
    return std::string(base) + (base.ends_with('/') ? "" : "/") + kConfigFolderName + "/";
}

}  // namespace

// Creating a file in a directory needs both write and search permission.
bool IsWritableDirectory(const std::string& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

std::string VelkorConfigFolder(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is not a place to keep settings: fall back to ~/.config.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return VelkorFolderUnder(xdgConfigHome);
    // An empty HOME counts as unset.
    if (home != nullptr && home[0] != '\0') return VelkorFolderUnder(std::string(home) + "/.config");
    return {};
}

std::vector<std::string> VelkorSiteConfigFolders(const char* xdgConfigDirs) {
    const std::string_view list =
        xdgConfigDirs != nullptr && xdgConfigDirs[0] != '\0' ? std::string_view(xdgConfigDirs) : kDefaultSiteConfigDirs;
    std::vector<std::string> folders;
    std::size_t start = 0;
    // The <= visits the entry after the last colon: "/a::b" gives only "/a/velkor/", skipping the
    // empty and relative entries.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string_view entry = list.substr(start, end - start);
        if (entry.starts_with('/')) folders.push_back(VelkorFolderUnder(entry));
        start = end + 1;
    }
    return folders;
}

StartFolders ChooseStartFolders(const std::string& progDir, const UserFolders& user, const WritableCheck& writable,
                                const std::function<bool(const std::string& dir)>& optionsExist) {
    // A writable progDir, or a missing documents or config folder, keeps everything in progDir.
    if (writable(progDir) || user.documents.empty() || user.config.empty()) return {progDir, progDir, progDir};
    std::string readDir = user.config;
    if (!optionsExist(user.config)) {
        // Site folders are tried in order only when the user's folder lacks the file; if none has
        // it, the user's folder stays.
        const auto site = std::find_if(user.siteConfigs.begin(), user.siteConfigs.end(), optionsExist);
        if (site != user.siteConfigs.end()) readDir = *site;
    }
    return {user.documents, readDir, user.config};
}

}  // namespace velkor

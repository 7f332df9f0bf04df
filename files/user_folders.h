#pragma once
// Where the window's dialogs start and where "Default.tgo" lives.
//
// A portable copy or a build folder keeps everything in the program's own
// directory. An installed executable's directory is read-only to the
// learner, so then the dialogs start in the user's documents folder and the
// options file lives in the user's configuration folder; "Default.tgo" is
// read from there, else from a site-wide configuration folder
// ($XDG_CONFIG_DIRS, /etc/xdg/velkor/ by default), never from the
// program's folder.
#include <functional>
#include <string>
#include <vector>

namespace velkor {

// Whether the user may create files in a directory.
using WritableCheck = std::function<bool(const std::string& dir)>;
bool IsWritableDirectory(const std::string& dir);

// The name of Velkor's own folder under each configuration base directory.
inline constexpr const char* kConfigFolderName = "velkor";

// The user's own folders, each ending in a path delimiter.
struct UserFolders {
    std::string documents;  // where the user keeps their work
    std::string config;     // Velkor's folder under the configuration base directory
    // Velkor's folders under the site-wide configuration directories, most
    // important first.
    std::vector<std::string> siteConfigs;
};

// Velkor's configuration folder under $XDG_CONFIG_HOME, else $HOME/.config,
// with a trailing delimiter; "" when neither is set.
std::string VelkorConfigFolder(const char* xdgConfigHome, const char* home);

// Velkor's folders under the directories of $XDG_CONFIG_DIRS (a list split
// by ':'; unset or empty means /etc/xdg; relative entries are ignored), each
// with a trailing delimiter.
std::vector<std::string> VelkorSiteConfigFolders(const char* xdgConfigDirs);

struct StartFolders {
    std::string dialogDir;       // where the load, save, PCode and image dialogs start
    std::string optionsReadDir;  // where "Default.tgo" is read from at start-up
    std::string optionsSaveDir;  // where "Save settings to options file" proposes it
};

// The start folders for progDir. optionsExist tells whether a directory
// holds "Default.tgo". With progDir read-only, the user's own options file
// wins over a site-wide one; without either the user's folder is proposed.
StartFolders ChooseStartFolders(const std::string& progDir, const UserFolders& user, const WritableCheck& writable,
                                const std::function<bool(const std::string& dir)>& optionsExist);

}  // namespace velkor

#pragma once
// The options file (.tgo): keyword lines under four section headers, read
// tolerantly (any case, blanks anywhere, keywords anywhere in a line, lines
// in any order) and written in one fixed 26-line layout.
#include <optional>
#include <string>
#include <string_view>

#include "files/file_ui.h"
#include "files/settings.h"

namespace velkor {

struct OptionsApplyResult {
    bool pcodeUnsaved = false;  // a line left "Auto-save &PCode on compiling" checked
};

// Applies the lines of an options file to the settings: every keyword found
// sets its item; unknown lines are ignored; trace implies analysis tables;
// the update interval follows the update items.
OptionsApplyResult ApplyOptionsText(std::string_view text, Settings& settings);

// The 26 lines of an options file for these settings, each ended by CR LF.
std::string OptionsFileText(const Settings& settings);

// Reads and applies an options file to the settings; the caller then brings
// the settings into force (menus, layout, the canvas choice). On a read
// failure shows the error and returns nothing, the settings unchanged.
std::optional<OptionsApplyResult> LoadOptions(const std::string& path, Settings& settings, FileUi& ui);

// Writes an options file without destroying an old one on failure. Returns
// an empty string or the failure message.
std::string WriteOptionsFile(const std::string& path, const Settings& settings);

// The file names the two options dialogs propose; each command hands its
// chosen file to the other dialog.
struct OptionsDialogNames {
    std::string loadFileName;
    std::string saveFileName;
};

std::string DefaultOptionsPath(const std::string& progDir);  // progDir + "Default.tgo"
OptionsDialogNames InitialOptionsDialogNames(const std::string& progDir);

// Start-up: loads "Default.tgo" from progDir when it exists; nothing when
// there is none or it cannot be read.
std::optional<OptionsApplyResult> LoadStartupOptions(const std::string& progDir, Settings& settings, FileUi& ui);

// Whether a command-line argument names an options file (it ends in ".tgo"
// in any letter case and names no program file).
bool NamesOptionsFile(const std::string& argument);

// "Load settings from options file": nothing when cancelled or unreadable.
std::optional<OptionsApplyResult> LoadSettingsCommand(OptionsDialogNames& names, Settings& settings, FileUi& ui);

// "Save settings to options file".
void SaveOptions(OptionsDialogNames& names, const Settings& settings, FileUi& ui);

}  // namespace velkor

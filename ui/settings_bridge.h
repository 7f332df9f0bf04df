#pragma once
// The menus' check marks are the settings; the files code reads and writes
// them as a Settings struct. These two functions copy between the two forms,
// so the options file and the menus always agree.
namespace velkor {
struct Settings;
}

namespace velkor::ui {

class TurtMenus;

// Reads every check mark and radio choice into the settings; the settings
// held apart from the menus (update interval, coupling, autoformat) are left
// as they are.
void MenusToSettings(const TurtMenus& menus, Settings& settings);
// Sets every check mark and radio choice from the settings.
void SettingsToMenus(const Settings& settings, TurtMenus& menus);

}  // namespace velkor::ui

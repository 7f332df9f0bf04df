#pragma once
// The menus' check marks are the settings; the files code reads and writes
// them as a Settings struct. These two functions copy between the two forms,
// so the options file and the menus always agree.
namespace velkor {
struct Settings;
}

namespace velkor::ui {

class TurtMenus;
enum class MenuId;

// Reads every check mark and radio choice into the settings; the settings
// held apart from the menus (update interval, coupling, autoformat) are left
// as they are.
void MenusToSettings(const TurtMenus& menus, Settings& settings);
// Sets every check mark and radio choice from the settings.
void SettingsToMenus(const Settings& settings, TurtMenus& menus);

// The one set of menu rules: what choosing a check or radio item (left
// `checked` by the choice) does to the settings, ties between items included.
// Items that are no setting change nothing.
void ChooseMenuItem(Settings& settings, MenuId id, bool checked);

}  // namespace velkor::ui

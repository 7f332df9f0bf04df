/*
 * Copies settings between the menus' check marks and a Settings struct through four tables. Plain
 * check items map to bool fields. Two-item radio groups map to one bool, and larger radio groups
 * map to enum values. The same tables drive both directions, so an item added to a table is read
 * and written alike.
 */
#include "ui/settings_bridge.h"

#include <array>
#include <utility>

#include "files/settings.h"
#include "ui/turt_menus.h"

namespace velkor::ui {
namespace {

struct CheckItem {
    MenuId id;
    // Pointer to the Settings member that mirrors this item's check mark.
    bool Settings::*field;
};

// Each pair of a two-item radio group is stored as one flag: the first item
// checked means true, the partner is the flag's opposite.
struct PairItem {
    MenuId first;
    MenuId second;
    bool Settings::*field;
};

// Each check item and the bool it mirrors, read by MenusToSettings and written by SettingsToMenus.
constexpr std::array kChecks{
    CheckItem{MenuId::MenuUserFont, &Settings::userFont},
    CheckItem{MenuId::MenuCompShow, &Settings::showAnalysis},
    CheckItem{MenuId::MenuCompTrace, &Settings::traceOnRun},
    CheckItem{MenuId::MenuCompStackHeight, &Settings::traceStackHeight},
    CheckItem{MenuId::MenuCompIntegerRef, &Settings::integerRef},
    CheckItem{MenuId::MenuCompReturnStack, &Settings::returnStack},
    CheckItem{MenuId::MenuCompHeapControlStack, &Settings::heapControlStack},
    CheckItem{MenuId::MenuCompProcRegister, &Settings::methodRegister},
    CheckItem{MenuId::MenuOptAutoCompile, &Settings::autoCompile},
    CheckItem{MenuId::MenuOptAutoRun, &Settings::autoRun},
    CheckItem{MenuId::MenuOptAutoFormat, &Settings::autoFormat},
    CheckItem{MenuId::MenuOptAutoPCode, &Settings::autoPCode},
    CheckItem{MenuId::MenuOptBlank, &Settings::blankCanvas},
};

// For example, smallCanvas true checks MenuSmallCanvas and unchecks MenuLargeCanvas.
constexpr std::array kPairs{
    PairItem{MenuId::MenuSmallCanvas, MenuId::MenuLargeCanvas, &Settings::smallCanvas},
    PairItem{MenuId::MenuLayoutDisplay, MenuId::MenuLayoutEditor, &Settings::displayEditorAndCanvas},
    PairItem{MenuId::Menu10Point, MenuId::Menu9point, &Settings::tenPointFont},
    PairItem{MenuId::MenuCourier, MenuId::MenuArial, &Settings::courierFont},
};

// Each update-interval radio item and the UpdateItem value it stands for.
constexpr std::array<std::pair<MenuId, UpdateItem>, 4> kUpdates{{
    {MenuId::MenuOptUpdate1, UpdateItem::kEvery100000},
    {MenuId::MenuOptUpdate2, UpdateItem::kEvery300000},
    {MenuId::MenuOptUpdate3, UpdateItem::kEveryMillion},
    {MenuId::MenuOptUpdate4, UpdateItem::kNever},
}};

constexpr std::array<std::pair<MenuId, DirectoryPolicy>, 3> kPolicies{{
    {MenuId::MenuOptDialogInd, DirectoryPolicy::kIndependent},
    {MenuId::MenuOptDialogLinked, DirectoryPolicy::kLinked},
    {MenuId::MenuOptDialogFlexible, DirectoryPolicy::kFlexible},
}};

// The first checked item of a radio group, or none.
template <typename Value, std::size_t N>
Value FirstChecked(const TurtMenus& menus, const std::array<std::pair<MenuId, Value>, N>& group) {
    // Group order decides between several checked items. With nothing checked the result is
    // Value::kNone, so each enum used here needs that member.
    for (const auto& [name, value] : group)
        if (menus.Checked(name)) return value;
    return Value::kNone;
}

template <typename Value, std::size_t N>
void CheckOnly(TurtMenus& menus, const std::array<std::pair<MenuId, Value>, N>& group, Value chosen) {
    // Sets each item's mark, so at most one stays checked. A chosen value that no item holds, such
    // as kNone, leaves every item unchecked.
    for (const auto& [name, value] : group) menus.SetChecked(name, value == chosen);
}

}  // namespace

void MenusToSettings(const TurtMenus& menus, Settings& settings) {
    for (const CheckItem& item : kChecks) settings.*item.field = menus.Checked(item.id);
    // Only the first item's mark is read. The partner is taken to be its opposite.
    for (const PairItem& pair : kPairs) settings.*pair.field = menus.Checked(pair.first);
    settings.updateItem = FirstChecked(menus, kUpdates);
    settings.directoryPolicy = FirstChecked(menus, kPolicies);
}

void SettingsToMenus(const Settings& settings, TurtMenus& menus) {
    for (const CheckItem& item : kChecks) menus.SetChecked(item.id, settings.*item.field);
    for (const PairItem& pair : kPairs) {
        menus.SetChecked(pair.first, settings.*pair.field);
        // Both items are set, so the pair never shows two marks or none.
        menus.SetChecked(pair.second, !(settings.*pair.field));
    }
    CheckOnly(menus, kUpdates, settings.updateItem);
    CheckOnly(menus, kPolicies, settings.directoryPolicy);
}

}  // namespace velkor::ui

#include "ui/settings_bridge.h"

#include <array>
#include <utility>

#include "files/settings.h"
#include "ui/turt_menus.h"

namespace velkor::ui {
namespace {

struct CheckItem {
    const char* name;
    bool Settings::*field;
};

// Each pair of a two-item radio group is stored as one flag: the first item
// checked means true, the partner is the flag's opposite.
struct PairItem {
    const char* first;
    const char* second;
    bool Settings::*field;
};

constexpr std::array kChecks{
    CheckItem{"MenuUserFont", &Settings::userFont},
    CheckItem{"MenuCompShow", &Settings::showAnalysis},
    CheckItem{"MenuCompTrace", &Settings::traceOnRun},
    CheckItem{"MenuCompStackHeight", &Settings::traceStackHeight},
    CheckItem{"MenuCompIntegerRef", &Settings::integerRef},
    CheckItem{"MenuCompReturnStack", &Settings::returnStack},
    CheckItem{"MenuCompHeapControlStack", &Settings::heapControlStack},
    CheckItem{"MenuCompProcRegister", &Settings::methodRegister},
    CheckItem{"MenuOptAutoCompile", &Settings::autoCompile},
    CheckItem{"MenuOptAutoRun", &Settings::autoRun},
    CheckItem{"MenuOptAutoFormat", &Settings::autoFormat},
    CheckItem{"MenuOptAutoPCode", &Settings::autoPCode},
    CheckItem{"MenuOptBlank", &Settings::blankCanvas},
};

constexpr std::array kPairs{
    PairItem{"MenuSmallCanvas", "MenuLargeCanvas", &Settings::smallCanvas},
    PairItem{"MenuLayoutDisplay", "MenuLayoutEditor", &Settings::displayEditorAndCanvas},
    PairItem{"Menu10Point", "Menu9point", &Settings::tenPointFont},
    PairItem{"MenuCourier", "MenuArial", &Settings::courierFont},
};

constexpr std::array<std::pair<const char*, UpdateItem>, 4> kUpdates{{
    {"MenuOptUpdate1", UpdateItem::kEvery100000},
    {"MenuOptUpdate2", UpdateItem::kEvery300000},
    {"MenuOptUpdate3", UpdateItem::kEveryMillion},
    {"MenuOptUpdate4", UpdateItem::kNever},
}};

constexpr std::array<std::pair<const char*, DirectoryPolicy>, 3> kPolicies{{
    {"MenuOptDialogInd", DirectoryPolicy::kIndependent},
    {"MenuOptDialogLinked", DirectoryPolicy::kLinked},
    {"MenuOptDialogFlexible", DirectoryPolicy::kFlexible},
}};

// The first checked item of a radio group, or none.
template <typename Value, std::size_t N>
Value FirstChecked(const TurtMenus& menus, const std::array<std::pair<const char*, Value>, N>& group) {
    for (const auto& [name, value] : group)
        if (menus.Checked(name)) return value;
    return Value::kNone;
}

template <typename Value, std::size_t N>
void CheckOnly(TurtMenus& menus, const std::array<std::pair<const char*, Value>, N>& group, Value chosen) {
    for (const auto& [name, value] : group) menus.SetChecked(name, value == chosen);
}

}  // namespace

void MenusToSettings(const TurtMenus& menus, Settings& settings) {
    for (const CheckItem& item : kChecks) settings.*item.field = menus.Checked(item.name);
    for (const PairItem& pair : kPairs) settings.*pair.field = menus.Checked(pair.first);
    settings.updateItem = FirstChecked(menus, kUpdates);
    settings.directoryPolicy = FirstChecked(menus, kPolicies);
}

void SettingsToMenus(const Settings& settings, TurtMenus& menus) {
    for (const CheckItem& item : kChecks) menus.SetChecked(item.name, settings.*item.field);
    for (const PairItem& pair : kPairs) {
        menus.SetChecked(pair.first, settings.*pair.field);
        menus.SetChecked(pair.second, !(settings.*pair.field));
    }
    CheckOnly(menus, kUpdates, settings.updateItem);
    CheckOnly(menus, kPolicies, settings.directoryPolicy);
}

}  // namespace velkor::ui

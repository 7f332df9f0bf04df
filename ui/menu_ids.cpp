#include "ui/menu_ids.h"

#include <array>

namespace velkor::ui {
namespace {

constexpr std::array kNames{
#define VELKOR_MENU_ID_NAME(name) std::string_view{#name},
    VELKOR_MENU_IDS(VELKOR_MENU_ID_NAME)
#undef VELKOR_MENU_ID_NAME
};

}  // namespace

std::string_view MenuName(MenuId id) { return kNames[static_cast<std::size_t>(id)]; }

std::optional<MenuId> MenuIdNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MenuId>(i);
    return std::nullopt;
}

}  // namespace velkor::ui

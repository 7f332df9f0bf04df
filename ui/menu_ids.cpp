/*
 * Maps each MenuId to its spelling through a name table expanded from the same id list, in enum
 * order.
 */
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

}  // namespace velkor::ui

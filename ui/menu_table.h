#pragma once
// The main window's menus as data: one row per menu or item, in menu order.
// The builder (turt_menus.h) turns the rows into Qt actions; everything else
// finds an item by its typed id, so the table is the single place where
// captions, shortcuts, groups, initial check marks and separators are written
// down. Each id names exactly one row (the table does not compile otherwise).
#include <span>
#include <string_view>

#include "ui/menu_ids.h"

namespace velkor::ui {

enum class MenuKind {
    Menu,     // a top-level menu
    Submenu,  // a submenu inside the last menu (filled at start-up)
    Command,  // a plain command
    Check,    // toggles its own check mark
    Radio,    // checks itself, unchecks the other items of its group
};

struct MenuRow {
    MenuId id;                  // also the object name, e.g. "MenuFileNew"
    std::string_view caption;   // with "&" marking the mnemonic letter
    std::string_view shortcut;  // QKeySequence portable text, or empty
    MenuKind kind;
    int group = 0;              // radio group within its menu (Radio only)
    bool checked = false;       // initial check mark
    bool enabled = true;        // initial enabling
    bool visible = true;
    bool separatorAfter = false;
};

// All rows, each menu followed by its items.
std::span<const MenuRow> MenuTable();

}  // namespace velkor::ui

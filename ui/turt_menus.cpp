/*
 * Walks the menu table row by row. A Menu row opens a new top-level menu, and the rows after it
 * attach to that menu. A Submenu row adds a submenu to the current top-level menu. Every other row
 * becomes an action. Menus and actions are stored in arrays indexed by MenuId, and order_ keeps
 * the table order. Radio rows are grouped by the enclosing menu's name plus the row's group
 * number.
 */
#include "ui/turt_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "ui/menu_table.h"

namespace velkor::ui {
namespace {

// Passes the length explicitly, because a string_view need not end in a null character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TurtMenus::TurtMenus(QMenuBar* bar) {
    // Starts as null, so the table's first row must be a Menu row before any item or submenu row.
    QMenu* menu = nullptr;
    QString menuName;
    for (const MenuRow& row : MenuTable()) {
        const QString name = Q(MenuName(row.id));
        const auto slot = static_cast<std::size_t>(row.id);
        if (row.kind == MenuKind::Menu) {
            menu = bar->addMenu(Q(row.caption));
            menu->setObjectName(name);
            // Group keys include this name so that group numbers are scoped per top-level menu.
            menuName = name;
            menus_[slot] = menu;
            continue;
        }
        QAction* action = nullptr;
        if (row.kind == MenuKind::Submenu) {
            // The current menu is not changed here, so rows after a submenu still go into the
            // top-level menu.
            QMenu* sub = menu->addMenu(Q(row.caption));
            sub->setObjectName(name);
            menus_[slot] = sub;
            // A submenu gets both entries: Menu() returns the QMenu and Item() returns its menu
            // action.
            action = sub->menuAction();
        } else {
            action = menu->addAction(Q(row.caption));
        }
        action->setObjectName(name);
        // PortableText parses the table's shortcut strings the same way in every locale.
        if (!row.shortcut.empty()) action->setShortcut(QKeySequence(Q(row.shortcut), QKeySequence::PortableText));
        action->setCheckable(row.kind == MenuKind::Check || row.kind == MenuKind::Radio);
        action->setChecked(row.checked);
        action->setEnabled(row.enabled);
        action->setVisible(row.visible);
        if (row.separatorAfter) menu->addSeparator();
        // For example, menu name "MenuView" with group 2 gives the key "MenuView2".
        if (row.kind == MenuKind::Radio) AddRadioBehaviour(row.id, action, menuName + QString::number(row.group));
        items_[slot] = action;
        order_.append(row.id);
    }
}

void TurtMenus::AddRadioBehaviour(MenuId id, QAction* action, const QString& groupKey) {
    groupOf_.insert(static_cast<int>(id), groupKey);
    groups_[groupKey].append(action);
    // Qt toggles a checkable action before "triggered"; a radio item is
    // always left checked, whatever it was before.
    QObject::connect(action, &QAction::triggered, action, [this, id] { CheckRadio(id); });
}

QAction* TurtMenus::Item(MenuId id) const { return items_[static_cast<std::size_t>(id)]; }

QMenu* TurtMenus::Menu(MenuId id) const { return menus_[static_cast<std::size_t>(id)]; }

bool TurtMenus::Checked(MenuId id) const {
    const QAction* action = Item(id);
    return action != nullptr && action->isChecked();
}

void TurtMenus::SetChecked(MenuId id, bool checked) {
    if (QAction* action = Item(id)) action->setChecked(checked);
}

void TurtMenus::CheckRadio(MenuId id) {
    QAction* chosen = Item(id);
    if (chosen == nullptr) return;
    // Each peer is checked only if it is the chosen action, so exactly one item of the group ends
    // up checked.
    for (QAction* peer : groups_.value(groupOf_.value(static_cast<int>(id)))) peer->setChecked(peer == chosen);
}

}  // namespace velkor::ui

#pragma once
// Builds the main window's menu bar from the menu table and finds its items
// by their typed ids. Radio items behave as the table says: choosing one
// checks it and unchecks the rest of its group (an options file may leave a
// group with no item checked, so Qt's exclusive action groups are not used).
#include <QHash>
#include <QList>
#include <QString>
#include <array>

#include "ui/menu_ids.h"

class QAction;
class QMenu;
class QMenuBar;

namespace velkor::ui {

class TurtMenus {
public:
    // Fills the given menu bar; the actions are children of the menu bar.
    explicit TurtMenus(QMenuBar* bar);

    QAction* Item(MenuId id) const;  // nullptr for a menu
    QMenu* Menu(MenuId id) const;    // menus and submenus; nullptr for an item
    bool Checked(MenuId id) const;
    void SetChecked(MenuId id, bool checked);

    // Checks one radio item and unchecks the other items of its group.
    void CheckRadio(MenuId id);

    // All items in menu order, for tests and the options bridge.
    const QList<MenuId>& Items() const { return order_; }

private:
    void AddRadioBehaviour(MenuId id, QAction* action, const QString& groupKey);

    std::array<QAction*, kMenuIdCount> items_{};
    std::array<QMenu*, kMenuIdCount> menus_{};
    QHash<int, QString> groupOf_;                // radio item -> group key
    QHash<QString, QList<QAction*>> groups_;     // group key -> items
    QList<MenuId> order_;
};

}  // namespace velkor::ui

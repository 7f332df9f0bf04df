#pragma once
// Builds the main window's menu bar from the menu table and finds its items
// by name. Radio items behave as the table says: choosing one checks it and
// unchecks the rest of its group (an options file may leave a group with no
// item checked, so Qt's exclusive action groups are not used).
#include <QHash>
#include <QString>
#include <string_view>

class QAction;
class QMenu;
class QMenuBar;

namespace velkor::ui {

class TurtMenus {
public:
    // Fills the given menu bar; the actions are children of the menu bar.
    explicit TurtMenus(QMenuBar* bar);

    QAction* Item(std::string_view name) const;  // nullptr for an unknown name
    QMenu* Menu(std::string_view name) const;    // menus and submenus
    bool Checked(std::string_view name) const;
    void SetChecked(std::string_view name, bool checked);

    // Checks one radio item and unchecks the other items of its group.
    void CheckRadio(std::string_view name);

    // All item names in menu order, for tests and the options bridge.
    const QList<QString>& Names() const { return order_; }

private:
    void AddRadioBehaviour(QAction* action, const QString& groupKey);

    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QString> groupOf_;                // radio item -> group key
    QHash<QString, QList<QAction*>> groups_;         // group key -> items
    QList<QString> order_;
};

}  // namespace velkor::ui

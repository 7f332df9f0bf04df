#include "ui/turt_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "ui/menu_table.h"

namespace velkor::ui {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TurtMenus::TurtMenus(QMenuBar* bar) {
    QMenu* menu = nullptr;
    QString menuName;
    for (const MenuRow& row : MenuTable()) {
        const QString name = Q(row.name);
        if (row.kind == MenuKind::Menu) {
            menu = bar->addMenu(Q(row.caption));
            menu->setObjectName(name);
            menuName = name;
            menus_.insert(name, menu);
            continue;
        }
        QAction* action = nullptr;
        if (row.kind == MenuKind::Submenu) {
            QMenu* sub = menu->addMenu(Q(row.caption));
            sub->setObjectName(name);
            menus_.insert(name, sub);
            action = sub->menuAction();
        } else {
            action = menu->addAction(Q(row.caption));
        }
        action->setObjectName(name);
        if (!row.shortcut.empty()) action->setShortcut(QKeySequence(Q(row.shortcut), QKeySequence::PortableText));
        action->setCheckable(row.kind == MenuKind::Check || row.kind == MenuKind::Radio);
        action->setChecked(row.checked);
        action->setEnabled(row.enabled);
        action->setVisible(row.visible);
        if (row.kind == MenuKind::Radio) AddRadioBehaviour(action, menuName + QString::number(row.group));
        if (row.separatorAfter) menu->addSeparator();
        items_.insert(name, action);
        order_.append(name);
    }
}

void TurtMenus::AddRadioBehaviour(QAction* action, const QString& groupKey) {
    groupOf_.insert(action->objectName(), groupKey);
    groups_[groupKey].append(action);
    // Qt toggles a checkable action before "triggered"; a radio item is
    // always left checked, whatever it was before.
    QObject::connect(action, &QAction::triggered, action,
                     [this, action] { CheckRadio(action->objectName().toStdString()); });
}

QAction* TurtMenus::Item(std::string_view name) const { return items_.value(Q(name), nullptr); }

QMenu* TurtMenus::Menu(std::string_view name) const { return menus_.value(Q(name), nullptr); }

bool TurtMenus::Checked(std::string_view name) const {
    const QAction* action = Item(name);
    return action != nullptr && action->isChecked();
}

void TurtMenus::SetChecked(std::string_view name, bool checked) {
    if (QAction* action = Item(name)) action->setChecked(checked);
}

void TurtMenus::CheckRadio(std::string_view name) {
    QAction* chosen = Item(name);
    if (chosen == nullptr) return;
    for (QAction* peer : groups_.value(groupOf_.value(chosen->objectName())))
        peer->setChecked(peer == chosen);
}

}  // namespace velkor::ui

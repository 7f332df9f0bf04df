// The menu rules: choosing a check or radio item changes the settings
// through their one set of rules, and the menus then show the settings.
// Items that shape the window re-apply the layout.
#include <QAction>
#include <QMenu>

#include "files/settings.h"
#include "machine/turtle_machine.h"
#include "ui/settings_bridge.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

void TTurtForm::ConnectMenuRules() {
    // Connected before every other handler, which then reads the new marks.
    for (MenuId id : menus_->Items()) {
        QAction* item = menus_->Item(id);
        if (!item->isCheckable()) continue;
        connect(item, &QAction::triggered, this, [this, id](bool checked) {
            ChooseMenuItem(*settings_, id, checked);
            SettingsToMenus(*settings_, *menus_);
            // A run in progress takes a new update interval at once.
            Machine().settings().updateInterval = settings_->UpdateInterval();
        });
    }
    ConnectLayoutRules();
    connect(menus_->Menu(MenuId::MenuView), &QMenu::aboutToShow, this, [this] { RefreshFontItems(); });
}

void TTurtForm::ConnectLayoutRules() {
    for (MenuId id : {MenuId::MenuSmallCanvas, MenuId::MenuLargeCanvas, MenuId::MenuLayoutDisplay,
                      MenuId::MenuLayoutEditor, MenuId::Menu10Point, MenuId::Menu9point, MenuId::MenuCourier,
                      MenuId::MenuArial, MenuId::MenuCompShow, MenuId::MenuCompTrace})
        connect(menus_->Item(id), &QAction::triggered, this, [this] { ApplyLayout(); });
    connect(menus_->Item(MenuId::MenuUserFont), &QAction::triggered, this, [this] { UserFontClick(); });
}

}  // namespace velkor::ui

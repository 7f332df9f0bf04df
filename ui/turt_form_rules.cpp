// The menu rules that tie check marks together and re-apply the layout.
#include <QAction>
#include <QMenu>

#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

void TTurtForm::ConnectMenuRules() {
    ConnectRadioRules();
    ConnectCheckRules();
    connect(menus_->Menu(MenuId::MenuView), &QMenu::aboutToShow, this, [this] { RefreshFontItems(); });
}

void TTurtForm::ConnectRadioRules() {
    for (MenuId name : {MenuId::MenuSmallCanvas, MenuId::MenuLargeCanvas, MenuId::MenuLayoutDisplay, MenuId::MenuLayoutEditor, MenuId::Menu10Point, MenuId::Menu9point, MenuId::MenuCourier,
                             MenuId::MenuArial})
        connect(menus_->Item(name), &QAction::triggered, this, [this] { ApplyLayout(); });
    connect(menus_->Item(MenuId::MenuUserFont), &QAction::triggered, this, [this] { UserFontClick(); });
}

void TTurtForm::ConnectCheckRules() {
    TurtMenus& m = *menus_;
    connect(m.Item(MenuId::MenuCompShow), &QAction::triggered, this, [this, &m](bool checked) {
        if (!checked) m.SetChecked(MenuId::MenuCompTrace, false);
        ApplyLayout();
    });
    connect(m.Item(MenuId::MenuCompTrace), &QAction::triggered, this, [this, &m](bool checked) {
        if (checked) m.SetChecked(MenuId::MenuCompShow, true);
        ApplyLayout();
    });
    connect(m.Item(MenuId::MenuOptAutoCompile), &QAction::triggered, this, [&m](bool checked) {
        if (checked) return;
        m.SetChecked(MenuId::MenuOptAutoRun, false);
        m.SetChecked(MenuId::MenuOptAutoFormat, false);
    });
    for (MenuId name : {MenuId::MenuOptAutoRun, MenuId::MenuOptAutoFormat})
        connect(m.Item(name), &QAction::triggered, this, [&m](bool checked) {
            if (checked) m.SetChecked(MenuId::MenuOptAutoCompile, true);
        });
}

}  // namespace velkor::ui

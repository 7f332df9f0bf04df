// The menu rules that tie check marks together and re-apply the layout.
#include <QAction>
#include <QMenu>

#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

void TTurtForm::ConnectMenuRules() {
    ConnectRadioRules();
    ConnectCheckRules();
    connect(menus_->Menu("MenuView"), &QMenu::aboutToShow, this, [this] { RefreshFontItems(); });
}

void TTurtForm::ConnectRadioRules() {
    for (const char* name : {"MenuSmallCanvas", "MenuLargeCanvas", "MenuLayoutDisplay", "MenuLayoutEditor", "Menu10Point", "Menu9point", "MenuCourier",
                             "MenuArial"})
        connect(menus_->Item(name), &QAction::triggered, this, [this] { ApplyLayout(); });
    connect(menus_->Item("MenuUserFont"), &QAction::triggered, this, [this] { UserFontClick(); });
}

void TTurtForm::ConnectCheckRules() {
    TurtMenus& m = *menus_;
    connect(m.Item("MenuCompShow"), &QAction::triggered, this, [this, &m](bool checked) {
        if (!checked) m.SetChecked("MenuCompTrace", false);
        ApplyLayout();
    });
    connect(m.Item("MenuCompTrace"), &QAction::triggered, this, [this, &m](bool checked) {
        if (checked) m.SetChecked("MenuCompShow", true);
        ApplyLayout();
    });
    connect(m.Item("MenuOptAutoCompile"), &QAction::triggered, this, [&m](bool checked) {
        if (checked) return;
        m.SetChecked("MenuOptAutoRun", false);
        m.SetChecked("MenuOptAutoFormat", false);
    });
    for (const char* name : {"MenuOptAutoRun", "MenuOptAutoFormat"})
        connect(m.Item(name), &QAction::triggered, this, [&m](bool checked) {
            if (checked) m.SetChecked("MenuOptAutoCompile", true);
        });
}

}  // namespace velkor::ui

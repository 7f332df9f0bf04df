// The settings' one route into the window. Choosing a check or radio item
// changes the settings model through its one set of rules; ApplySettings
// then brings the whole model into force: the menus' marks, the layout, the
// run settings and the compile options. An item whose choice does more (a
// canvas reset, a font dialog) has that done by the same handler, after the
// settings are in force, so nothing rests on the order of connections.
#include <QAction>
#include <QMenu>

#include "compiler/compiler.h"
#include "files/settings.h"
#include "machine/turtle_machine.h"
#include "ui/editor_area.h"
#include "ui/run_control.h"
#include "ui/settings_bridge.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

void TTurtForm::ConnectMenuRules() {
    for (MenuId id : menus_->Items()) {
        QAction* item = menus_->Item(id);
        if (!item->isCheckable()) continue;
        connect(item, &QAction::triggered, this, [this, id](bool checked) {
            ChooseMenuItem(*settings_, id, checked);
            ApplySettings();
            AfterChoosing(id, checked);
        });
    }
    connect(menus_->Menu(MenuId::MenuView), &QMenu::aboutToShow, this, [this] { RefreshFontItems(); });
}

void TTurtForm::ApplySettings() {
    SettingsToMenus(*settings_, *menus_);
    ApplyLayout();
    ApplyRunSettings();
    ApplyCompileOptions();
}

// What a choice does besides changing the settings.
void TTurtForm::AfterChoosing(MenuId id, bool checked) {
    const std::pair<MenuId, void (TTurtForm::*)(bool checked)> actions[] = {
        {MenuId::MenuSmallCanvas, &TTurtForm::CanvasSizeChosen},
        {MenuId::MenuLargeCanvas, &TTurtForm::CanvasSizeChosen},
        {MenuId::MenuCanvasFills, &TTurtForm::CanvasFillsChosen},
        {MenuId::MenuUserFont, &TTurtForm::UserFontChosen},
        {MenuId::MenuOptAutoPCode, &TTurtForm::AutoPCodeChosen},
    };
    for (const auto& [item, action] : actions)
        if (item == id) (this->*action)(checked);
}

// The canvas takes the new size at once, so a run ends first.
void TTurtForm::CanvasSizeChosen(bool) {
    runControl_->WhenIdle([this] { runControl_->ResetCanvas(false); });
}

// The settings' values the machine reads: the canvas size and blanking at a
// canvas reset, the height column at a run's start, the update interval at
// every yield (so a run in progress takes a new one at once).
void TTurtForm::ApplyRunSettings() {
    RunSettings& run = Machine().settings();
    run.canvasSize = settings_->smallCanvas ? CanvasSize::Small : CanvasSize::Large;
    run.blankCanvasOnRun = settings_->blankCanvas;
    run.traceStackHeight = settings_->traceStackHeight;
    run.updateInterval = settings_->UpdateInterval();
}

// Whoever compiles next takes the option; the editor colours by it, and the
// examples that need it are offered only with it.
void TTurtForm::ApplyCompileOptions() {
    compiler_->SetIntegerRef(settings_->integerRef);
    Editor().SetIntegerRef(settings_->integerRef);
    MenuHelpClick();
}

// A newly checked auto-save writes the PCode at the next compilation.
void TTurtForm::AutoPCodeChosen(bool checked) {
    if (checked) compiler_->MarkPCodeUnsaved();
}

}  // namespace velkor::ui

// The window's file commands: the options file, the PCode file and the
// canvas image, with their dialogs and error boxes.
#include <QAction>
#include <QApplication>
#include <QClipboard>

#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "files/file_commands.h"
#include "files/options_file.h"
#include "raster/image_file.h"
#include "raster/raster_surface.h"
#include "ui/qt_file_ui.h"
#include "ui/settings_bridge.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

void TTurtForm::BuildFileUi() {
    QtFileUi::Hooks hooks;
    hooks.clearAnalysisGrids = [this] { ClearAnalysisGrids(); };
    hooks.pressRun = [this] { RunBtnClick(); };
    hooks.applyLayout = [this] { SettingsChanged(); };
    hooks.resetCanvas = [this] { ResetCanvas(false); };
    hooks.setPCodeUnsaved = [this] { compiler_->MarkPCodeUnsaved(); };
    fileUi_ = std::make_unique<QtFileUi>(*this, std::move(hooks));
    fileCommands_ = std::make_unique<FileCommands>(*programEditor_, *compiler_, *settings_, *fileUi_);
    optionsNames_ = std::make_unique<OptionsDialogNames>(InitialOptionsDialogNames(programEditor_->progDir));
}

// An options file was applied to the settings: the menus take them over.
void TTurtForm::SettingsChanged() {
    SettingsToMenus(*settings_, *menus_);
    ApplyLayout();
}

void TTurtForm::ConnectFileCommands() {
    const std::pair<MenuId, void (TTurtForm::*)()> commands[] = {
        {MenuId::MenuLoadSettings, &TTurtForm::LoadSettings},     {MenuId::MenuSaveSettings, &TTurtForm::SaveSettings},
        {MenuId::MenuCompSavepcode, &TTurtForm::SavePCodeFile},   {MenuId::MenuFileToClipboard, &TTurtForm::ImageToClipboard},
        {MenuId::MenuFileImage, &TTurtForm::ImageToFile},
    };
    for (const auto& [name, command] : commands)
        connect(menus_->Item(name), &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    connect(menus_->Item(MenuId::MenuOptAutoPCode), &QAction::triggered, this, [this](bool checked) {
        if (checked) compiler_->MarkPCodeUnsaved();
    });
    connect(menus_->Item(MenuId::MenuOptDialogFlexible), &QAction::triggered, this,
            [this] { ChooseDirectoryPolicy(*settings_, DirectoryPolicy::kFlexible); });
}

void TTurtForm::LoadStartupSettings() {
    MenusToSettings(*menus_, *settings_);
    LoadStartupOptions(programEditor_->progDir, *settings_, fileUi_->Options());
}

void TTurtForm::LoadSettings() {
    // Loading resets the canvas, so a run stops first.
    WhenIdle([this] {
        MenusToSettings(*menus_, *settings_);
        LoadSettingsCommand(*optionsNames_, *settings_, fileUi_->Options());
    });
}

void TTurtForm::SaveSettings() {
    MenusToSettings(*menus_, *settings_);
    SaveOptions(*optionsNames_, *settings_, fileUi_->Options());
}

void TTurtForm::SavePCodeFile() {
    // The command compiles first, which would replace a running program's PCode.
    WhenIdle([this] { Files().SavePCodeCommand(); });
}

void TTurtForm::AutoSavePCode() { Files().AutoSavePCode(); }

void TTurtForm::ImageToClipboard() { QApplication::clipboard()->setImage(Surface().image().copy()); }

void TTurtForm::ImageToFile() {
    const int canvasSlot = programEditor_->canvasSlot;
    const int slot = canvasSlot != 0 ? canvasSlot : programEditor_->currentSlot();
    FileDialogRequest request = ImageSaveDialog();
    request.initialDir = programEditor_->Slot(slot).imageDir;
    if (canvasSlot != 0) request.fileName = programEditor_->Slot(slot).imageFile;
    const std::optional<std::string> path = fileUi_->ChooseFile(request);
    if (!path) return;
    Files().RememberImageFile(slot, *path);
    std::string error;
    if (!WriteImageFile(Surface().image(), *path, ImageFileFormat::Bmp, error)) fileUi_->ShowError(error);
}

}  // namespace velkor::ui

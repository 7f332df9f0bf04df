// The window's file commands: the options file, the PCode file and the
// canvas image, with their dialogs and error boxes.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>

#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "files/file_commands.h"
#include "files/file_io.h"
#include "files/options_file.h"
#include "raster/canvas_file.h"
#include "raster/raster_surface.h"
#include "ui/run_control.h"
#include "ui/run_engine.h"
#include "ui/qt_file_ui.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

void TTurtForm::BuildFileUi() {
    QtFileUi::Hooks hooks;
    hooks.clearAnalysisGrids = [this] { ClearAnalysisGrids(); };
    hooks.pressRun = [this] { runControl_->RunBtnClick(); };
    fileUi_ = std::make_unique<QtFileUi>(*this, std::move(hooks));
    fileCommands_ = std::make_unique<FileCommands>(*programEditor_, *compiler_, *settings_, *fileUi_);
    optionsNames_ = std::make_unique<OptionsDialogNames>(OptionsDialogNames{
        DefaultOptionsPath(startFolders_.optionsReadDir), DefaultOptionsPath(startFolders_.optionsSaveDir)});
}

// An options file was applied to the settings: they come into force, the
// canvas choice with them.
void TTurtForm::OptionsLoaded(const OptionsApplyResult& result) {
    if (result.pcodeUnsaved) compiler_->MarkPCodeUnsaved();
    ApplySettings();
    runControl_->ResetCanvas(false);
    fileUi_->ProcessEvents();
}

void TTurtForm::ConnectFileCommands() {
    const std::pair<MenuId, void (TTurtForm::*)()> commands[] = {
        {MenuId::MenuLoadSettings, &TTurtForm::LoadSettings},     {MenuId::MenuSaveSettings, &TTurtForm::SaveSettings},
        {MenuId::MenuCompSavepcode, &TTurtForm::SavePCodeFile},   {MenuId::MenuFileToClipboard, &TTurtForm::ImageToClipboard},
        {MenuId::MenuFileImage, &TTurtForm::ImageToFile},
    };
    for (const auto& [name, command] : commands)
        connect(menus_->Item(name), &QAction::triggered, this, [this, command = command] { (this->*command)(); });
}

void TTurtForm::LoadStartupSettings() {
    if (const auto loaded = LoadStartupOptions(startFolders_.optionsReadDir, *settings_, *fileUi_))
        OptionsLoaded(*loaded);
    else
        ApplySettings();
    // An options file opened from the desktop comes on top of "Default.tgo"
    // and becomes the file both options dialogs propose.
    const std::string& argument = args_.programArg;
    if (!NamesOptionsFile(argument) || !FileExists(argument)) return;
    if (const auto loaded = LoadOptions(argument, *settings_, *fileUi_)) {
        OptionsLoaded(*loaded);
        optionsNames_->loadFileName = optionsNames_->saveFileName = argument;
    }
}

void TTurtForm::LoadSettings() {
    // Loading resets the canvas, so a run stops first.
    runControl_->WhenIdle([this] {
        if (const auto loaded = LoadSettingsCommand(*optionsNames_, *settings_, *fileUi_)) OptionsLoaded(*loaded);
    });
}

void TTurtForm::SaveSettings() {
    SaveOptions(*optionsNames_, *settings_, *fileUi_);
}

void TTurtForm::SavePCodeFile() {
    // The command compiles first, which would replace a running program's PCode.
    runControl_->WhenIdle([this] { Files().SavePCodeCommand(); });
}

void TTurtForm::AutoSavePCode() { Files().AutoSavePCode(); }

// As a bitmap (what the clipboard always held) and as PNG for programs
// that paste PNG.
void TTurtForm::ImageToClipboard() {
    const QImage image = Surface().image().copy();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData("image/png", png);
    QApplication::clipboard()->setMimeData(data);
}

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
    if (!WriteCanvasFile(Surface().image(), engine_->Picture(), *path, error)) fileUi_->ShowError(error);
}

}  // namespace velkor::ui

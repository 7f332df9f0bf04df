// The program commands of the File menu, the start-up program, and the
// built-in programs of the File and Help menus. Each replaces the program in
// the editor, so while a run is in progress it waits until the run ended.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "editor/program_editor.h"
#include "files/file_commands.h"
#include "ui/editing/edit_commands.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"  // the area hands out its grid inline
#include "ui/settings_bridge.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

FileCommands& TTurtForm::Files() {
    // The file commands read the settings; the menus hold them.
    MenusToSettings(*menus_, *settings_);
    editor_->CommitEdit();
    return *fileCommands_;
}

void TTurtForm::SyncEditorView() {
    editor_->ShowSlotTabs();
    editor_->ReloadLines();
    editCommands_->RefreshUndoRedoItems();
}

void TTurtForm::ReplaceProgram(std::function<void()> command) {
    WhenIdle([this, command = std::move(command)] {
        command();
        SyncEditorView();
    });
}

void TTurtForm::ConnectProgramCommands() {
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"MenuFileNew", [this] { ReplaceProgram([this] { Files().NewProgram(); }); }},
        {"MenuFileLoad", [this] { ReplaceProgram([this] { Files().LoadProgram(); }); }},
        {"MenuFileSave", [this] { Files().SaveProgram(); SyncEditorView(); }},
        {"MenuFileSaveAs", [this] { Files().SaveProgramAs(); SyncEditorView(); }},
        {"MenuFileClose", [this] { ReplaceProgram([this] { Files(); programEditor_->CloseProgram(); }); }},
        {"MenuFileSkeleton", [this] { OpenBuiltin(0); }},
        {"MenuHelpFactory", [this] { ReplaceProgram([this] { Files(); MenuHelpFactoryClick(*programEditor_, *this); }); }},
        {"MenuFileExit", [this] { close(); }},
    };
    for (const auto& [name, command] : commands) connect(menus_->Item(name), &QAction::triggered, this, command);

    QMenu* examples = menus_->Menu("MenuHelpEgprogs");
    for (const IllustrativeMenuItem& item : IllustrativeMenuItems()) {
        QAction* action = examples->addAction(QString::fromStdString(item.caption));
        connect(action, &QAction::triggered, this, [this, k = item.number] { OpenBuiltin(k); });
    }
    connect(menus_->Menu("MenuHelp"), &QMenu::aboutToShow, this, [this] { MenuHelpClick(); });
    connect(menus_->Item("MenuCompIntegerRef"), &QAction::toggled, this, [this] { MenuHelpClick(); });
    MenuHelpClick();

    const std::pair<const char*, const char*> topics[] = {{"MenuHelpTurtle", ""},
                                                          {"MenuHelpQuick", "HelpQuickRef"},
                                                          {"MenuHelpExercises", "HelpExercises"},
                                                          {"MenuHelpCoursework", "HelpCoursework"}};
    for (const auto& [name, topic] : topics)
        connect(menus_->Item(name), &QAction::triggered, this, [this, topic = topic] { OpenHelpTopic(topic); });
}

void TTurtForm::OpenBuiltin(int k) {
    ReplaceProgram([this, k] {
        Files();
        MenuHelpEgprogsClick(*programEditor_, *this, k);
    });
}

void TTurtForm::LoadProgramFile(const std::string& path) {
    ReplaceProgram([this, path] { Files().LoadProgramFile(path); });
}

void TTurtForm::MenuHelpClick() {
    const bool integerRef = menus_->Checked("MenuCompIntegerRef");
    for (QAction* action : menus_->Menu("MenuHelpEgprogs")->actions())
        action->setVisible(IllustrativeItemVisible(action->text().toStdString(), integerRef));
}

void TTurtForm::FormActivate() {
    if (fileCommands_->startupFilePending()) ReplaceProgram([this] { Files().StartupLoading(); });
}

}  // namespace velkor::ui

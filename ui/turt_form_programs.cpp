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
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/run_control.h"

namespace velkor::ui {

FileCommands& TTurtForm::Files() {
    editor_->CommitEdit();
    return *fileCommands_;
}

void TTurtForm::SyncEditorView() {
    editor_->ShowSlotTabs();
    editor_->ReloadLines();
    editCommands_->RefreshUndoRedoItems();
}

void TTurtForm::ReplaceProgram(std::function<void()> command) {
    // A run standing still ends only once its program's text changes (a
    // cancelled Load leaves it stopped), and then says why.
    if (runControl_->Running() && runControl_->Stopped()) {
        command();
        SyncEditorView();
        return;
    }
    runControl_->WhenIdle([this, command = std::move(command)] {
        command();
        SyncEditorView();
    });
}

void TTurtForm::ConnectProgramCommands() {
    const std::pair<MenuId, std::function<void()>> commands[] = {
        {MenuId::MenuFileNew, [this] { ReplaceProgram([this] { Files().NewProgram(); }); }},
        {MenuId::MenuFileLoad, [this] { ReplaceProgram([this] { Files().LoadProgram(); }); }},
        {MenuId::MenuFileSave, [this] { Files().SaveProgram(); SyncEditorView(); }},
        {MenuId::MenuFileSaveAs, [this] { Files().SaveProgramAs(); SyncEditorView(); }},
        {MenuId::MenuFileClose, [this] { ReplaceProgram([this] { Files(); programEditor_->CloseProgram(); }); }},
        {MenuId::MenuFileSkeleton, [this] { OpenBuiltin(0); }},
        {MenuId::MenuHelpFactory, [this] { ReplaceProgram([this] { Files(); MenuHelpFactoryClick(*programEditor_, *this); }); }},
        {MenuId::MenuFileExit, [this] { close(); }},
    };
    for (const auto& [name, command] : commands) connect(menus_->Item(name), &QAction::triggered, this, command);

    QMenu* examples = menus_->Menu(MenuId::MenuHelpEgprogs);
    for (const IllustrativeMenuItem& item : IllustrativeMenuItems()) {
        QAction* action = examples->addAction(QString::fromStdString(item.caption));
        connect(action, &QAction::triggered, this, [this, k = item.number] { OpenBuiltin(k); });
    }
    connect(menus_->Menu(MenuId::MenuHelp), &QMenu::aboutToShow, this, [this] { MenuHelpClick(); });

    const std::pair<MenuId, const char*> topics[] = {{MenuId::MenuHelpTurtle, ""},
                                                          {MenuId::MenuHelpQuick, "HelpQuickRef"},
                                                          {MenuId::MenuHelpExercises, "HelpExercises"},
                                                          {MenuId::MenuHelpCoursework, "HelpCoursework"}};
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
    const bool integerRef = settings_->integerRef;
    for (QAction* action : menus_->Menu(MenuId::MenuHelpEgprogs)->actions())
        action->setVisible(IllustrativeItemVisible(action->text().toStdString(), integerRef));
}

void TTurtForm::FormActivate() {
    if (fileCommands_->startupFilePending()) ReplaceProgram([this] { Files().StartupLoading(); });
}

}  // namespace velkor::ui

/*
 * Ties the Edit menu's actions to the program editor's commands and keeps the Undo and Redo items'
 * captions and enabled states in step with the editor's history. Connect stores the menu items and
 * hooks each non-null action to a member command. Every command then goes through RunOnBlock,
 * which runs the edit and then brings the grid, the menu and listeners up to date. The clipboard
 * and message ports start as owned Qt objects, which SetPorts can replace. Auto-format does
 * nothing until SetAutoformat has supplied the options.
 */
#include "ui/editing/edit_commands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "editor/block_commands.h"
#include "editor/program_editor.h"
#include "ui/editing/autoformat_dlg.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/qt_ports.h"
#include "ui/editing/turtle_grid.h"

namespace velkor::ui {

// The window is the QObject parent, so Qt deletes this object and the dialog with it. clipboard_
// and messages_ are declared after the owning pointers, so they are set from objects that already
// exist; reordering the fields would break this.
EditCommands::EditCommands(ProgramEditor& editor, EditorPageArea& area, QWidget* window)
    : QObject(window),
      editor_(editor),
      area_(area),
      ownClipboard_(std::make_unique<QtClipboard>()),
      ownMessages_(std::make_unique<QtMessages>(window)),
      clipboard_(ownClipboard_.get()),
      messages_(ownMessages_.get()),
      autoFormatDlg_(new TAutoFormatDlg(window)) {
    // Typing in the grid and slot changes do not pass through these commands, so they refresh Undo
    // and Redo through these signals instead.
    connect(area_.Grid(), &TurtleGrid::Edited, this, &EditCommands::RefreshUndoRedoItems);
    connect(&area_, &EditorPageArea::SlotsChanged, this, &EditCommands::RefreshUndoRedoItems);
}

EditCommands::~EditCommands() = default;

// A null port falls back to the owned Qt one, so SetPorts(fake, nullptr) replaces only the
// clipboard. Ports that are passed in are not owned and must outlive this object.
void EditCommands::SetPorts(ClipboardPort* clipboard, MessagePort* messages) {
    clipboard_ = clipboard != nullptr ? clipboard : ownClipboard_.get();
    messages_ = messages != nullptr ? messages : ownMessages_.get();
}

// Only the pointer is kept, so the options must outlive this object; an empty format is allowed
// and checked before it runs.
void EditCommands::SetAutoformat(AutoFormatOptions* options, std::function<void()> format) {
    formatOptions_ = options;
    format_ = std::move(format);
}

void EditCommands::Connect(const EditMenuItems& items) {
    items_ = items;
    // Null actions are skipped, so the window may leave out any item.
    const auto hook = [this](QAction* action, void (EditCommands::*command)()) {
        if (action != nullptr) connect(action, &QAction::triggered, this, command);
    };
    if (items_.menu != nullptr) connect(items_.menu, &QMenu::aboutToShow, this, &EditCommands::RefreshUndoRedoItems);
    hook(items_.undo, &EditCommands::Undo);
    hook(items_.redo, &EditCommands::Redo);
    hook(items_.cut, &EditCommands::Cut);
    hook(items_.copy, &EditCommands::Copy);
    hook(items_.paste, &EditCommands::PasteInsert);
    hook(items_.over, &EditCommands::PasteOver);
    hook(items_.indent, &EditCommands::Indent);
    hook(items_.unindent, &EditCommands::Unindent);
    hook(items_.autoformat, &EditCommands::AutoformatCommand);
    // Sets the captions at once, before the menu is first opened.
    RefreshUndoRedoItems();
}

// A null Undo or Redo item is skipped; the captions and states come from the editor each time.
void EditCommands::RefreshUndoRedoItems() {
    const UndoRedoItems items = editor_.RefreshUndoRedoItems();
    if (items_.undo != nullptr) {
        items_.undo->setText(QString::fromStdString(items.undoCaption));
        items_.undo->setEnabled(items.undoEnabled);
    }
    if (items_.redo != nullptr) {
        items_.redo->setText(QString::fromStdString(items.redoCaption));
        items_.redo->setEnabled(items.redoEnabled);
    }
}

// Every command ends alike: the caret in view, the menu up to date.
template <typename Command>
void EditCommands::RunOnBlock(Command command) {
    command();
    area_.Grid()->ShowCurrentLine();
    area_.Grid()->viewport()->update();
    RefreshUndoRedoItems();
    emit Edited();
}

void EditCommands::Undo() {
    RunOnBlock([this] { editor_.UndoStep(); });
}

void EditCommands::Redo() {
    RunOnBlock([this] { editor_.RedoStep(); });
}

void EditCommands::Cut() {
    RunOnBlock([this] { CutCommand(editor_, *clipboard_, *messages_); });
}

void EditCommands::Copy() {
    RunOnBlock([this] { CopyCommand(editor_, *clipboard_, *messages_); });
}

void EditCommands::PasteInsert() {
    RunOnBlock([this] { PasteInsertCommand(editor_, *clipboard_, *messages_); });
}

void EditCommands::PasteOver() {
    RunOnBlock([this] { PasteOverCommand(editor_, *clipboard_, *messages_); });
}

void EditCommands::Indent() {
    RunOnBlock([this] { IndentCommand(editor_, *messages_); });
}

void EditCommands::Unindent() {
    RunOnBlock([this] { UnindentCommand(editor_, *messages_); });
}

// Lines are numbered from 1; this is true only for a program made of exactly one empty line.
bool EditCommands::OneEmptyLine() const {
    const EditorLines& lines = editor_.lines();
    return lines.LineCount() == 1 && lines.LineText(1).empty();
}

void EditCommands::AutoformatCommand() {
    // Returns silently on the backup slot or before SetAutoformat has given options.
    if (editor_.currentSlot() == kBackupSlot || formatOptions_ == nullptr) return;
    // For example, a modified program that is one empty line gives no warning, because there is
    // nothing to lose.
    const bool warn = editor_.IsModified() && !OneEmptyLine();
    // False means the dialog was cancelled; nothing changes.
    if (!autoFormatDlg_->Execute(*formatOptions_, warn)) return;
    QApplication::processEvents();  // the window repaints before the work starts
    // With an empty format_, RunOnBlock still repaints, refreshes the menu and emits Edited.
    RunOnBlock([this] {
        if (format_) format_();
    });
}

}  // namespace velkor::ui

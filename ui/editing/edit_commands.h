#pragma once
// The Edit menu's commands, ready for the main window to hook up: Undo and
// Redo with the history's captions, the block commands on the system
// clipboard with their message boxes, and "&Auto-format program" with its
// options dialog. The window hands over the items of its menu table.
#include <QObject>
#include <functional>
#include <memory>

#include "autoformat/autoformat_options.h"
#include "editor/editor_ports.h"

class QAction;
class QMenu;

namespace velkor {
class ProgramEditor;
}

namespace velkor::ui {

class TAutoFormatDlg;
class EditorPageArea;

struct EditMenuItems {
    QMenu* menu = nullptr;  // MenuEdit: opening it refreshes Undo and Redo
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* over = nullptr;
    QAction* indent = nullptr;
    QAction* unindent = nullptr;
    QAction* autoformat = nullptr;
};

class EditCommands final : public QObject {
    Q_OBJECT
public:
    // Message boxes and dialogs are centred on `window`.
    EditCommands(ProgramEditor& editor, EditorPageArea& area, QWidget* window);
    ~EditCommands() override;

    void Connect(const EditMenuItems& items);

    // Undo and Redo captions and enabled states from the current history.
    void RefreshUndoRedoItems();

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void PasteInsert();
    void PasteOver();
    void Indent();
    void Unindent();
    // Nothing while the backup tab is current; otherwise the options dialog,
    // and on "Format" the formatter with the chosen options.
    void AutoformatCommand();

    // The options the dialog shows and sets, and what "Format" runs.
    void SetAutoformat(AutoFormatOptions* options, std::function<void()> format);

    TAutoFormatDlg& AutoFormatDlg() { return *autoFormatDlg_; }
    // Tests replace the system clipboard and the message boxes.
    void SetPorts(ClipboardPort* clipboard, MessagePort* messages);

signals:
    // The program or its history changed through a command.
    void Edited();

private:
    template <typename Command>
    void RunOnBlock(Command command);
    bool OneEmptyLine() const;

    ProgramEditor& editor_;
    EditorPageArea& area_;
    EditMenuItems items_;
    std::unique_ptr<ClipboardPort> ownClipboard_;
    std::unique_ptr<MessagePort> ownMessages_;
    ClipboardPort* clipboard_;
    MessagePort* messages_;
    TAutoFormatDlg* autoFormatDlg_;
    AutoFormatOptions* formatOptions_ = nullptr;
    std::function<void()> format_;
};

}  // namespace velkor::ui

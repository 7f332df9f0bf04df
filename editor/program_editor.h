#pragma once
// The program editor: the editor line model, the six program slots with
// their histories, the current slot and the tab state the window shows.
// One object owns all of it, so tests can make fresh editors.
//
// The editor lines always hold the program of the current slot; that slot's
// progText is out of date while it is current and is refreshed whenever the
// editor leaves the slot.
#include <array>
#include <functional>
#include <string>

#include "editor/edit_history.h"
#include "editor/editor_lines.h"
#include "editor/editor_ports.h"
#include "editor/program_slot.h"

namespace velkor {

class ProgramEditor {
public:
    explicit ProgramEditor(ConfirmationPort* confirmation = nullptr);

    EditorLines& lines() { return lines_; }
    const EditorLines& lines() const { return lines_; }

    // --- slots ----------------------------------------------------------------
    // Slot 1 open and saved, slots 2..6 free; every history empty.
    void InitSlots();
    Tprog& Slot(int slot);  // slot 1..6; anything else throws std::out_of_range
    const Tprog& Slot(int slot) const;
    Tprog& CurrentProg() { return Slot(currentSlot_); }
    const Tprog& CurrentProg() const { return Slot(currentSlot_); }
    int currentSlot() const { return currentSlot_; }

    // The slot whose program last started a run, or 0 (image export uses it).
    int canvasSlot = 0;
    // The directory of the executable, ending in a path delimiter.
    std::string progDir;
    // Where the file dialogs of a new or built-in program start, when that is
    // not progDir (the user's documents folder when progDir is read-only).
    std::string userDialogDir;
    const std::string& DialogDir() const { return userDialogDir.empty() ? progDir : userDialogDir; }

    // The editor lines first..last, each followed by a carriage return (the
    // range is limited to the existing lines). Clears the block selection.
    std::string EditorLinesToText(int first, int last);
    std::string EditorLinesToText() { return EditorLinesToText(1, lines_.LineCount()); }
    // Writes the pieces of text (split at carriage returns) to the lines after
    // `after`, raising the count as needed; returns the last line written, or
    // `after` for an empty text. Never removes lines.
    int TextToEditorLines(const std::string& text, int after);
    // The editor to one empty line without block selection.
    void ClearEditor() { lines_.Reset(); }

    // The user chose tab `slot`: store the editor in the current slot and load
    // the chosen one.
    void SwitchSlot(int slot);
    // Makes that tab the page the editor is shown on.
    void ShowSlotTab(int slot);
    // Prepares a slot for a new (forLoad false) or loaded program; false when
    // the user declined to lose the current program.
    bool OpenSlot(bool forLoad);
    // "&Close program": true when another program is now current.
    bool CloseProgram();
    // The window's close request (the caller stops a running program first):
    // true when every program was closed and the window may close.
    bool CloseAllPrograms();
    // The autoformatter's backup: the current program, history and all, into
    // slot 6. Does nothing and returns false while slot 6 is current.
    bool TakeBackupCopy();

    // --- tab and label state for the window -------------------------------------
    bool TabVisible(int slot) const { return Slot(slot).inUse; }
    std::string TabCaption(int slot) const;
    int ActiveTab() const { return activeTab_; }
    const std::string& ProgLabel() const { return progLabel_; }
    void SetProgLabel(std::string text);
    // Called after anything of the above changed.
    void SetSlotsChangedHandler(std::function<void()> handler) { slotsChanged_ = std::move(handler); }

    // --- history of the current slot ---------------------------------------------
    void RecordStep(std::string caption, StepKind kind, std::string text, int line, int pos);
    void ResetHistory();
    bool IsModified() const;
    // Asks before the current program is lost; true when the caller may go on.
    bool ConfirmDiscard();
    void UndoStep();
    void RedoStep();
    UndoRedoItems RefreshUndoRedoItems() const;

    void SetConfirmation(ConfirmationPort* confirmation) { confirmation_ = confirmation; }

private:
    void LoadSlotIntoEditor(int slot);
    void NotifySlotsChanged();

    EditorLines lines_;
    std::array<Tprog, kSlotCount + 1> slots_{};  // index 0 unused
    int currentSlot_ = 1;
    int activeTab_ = 1;
    std::string progLabel_;
    std::string backupCaption_;
    ConfirmationPort* confirmation_ = nullptr;
    std::function<void()> slotsChanged_;
};

// The warning ConfirmDiscard shows.
inline constexpr const char* kDiscardWarning =
    "If you do this, you will lose your current program unless you have previously saved it.  "
    "Do you still want to continue?";

// progDir from the executable's path: its directory with a trailing "/", or
// "./" when the path has no directory part.
std::string ProgDirFromExecutable(const std::string& executablePath);

}  // namespace velkor

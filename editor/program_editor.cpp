// The program slots and tabs, and the current slot's history.
#include "editor/program_editor.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "editor/line_text.h"

namespace velkor {

namespace {

constexpr const char* kNewProgramLabel = "(new program)";
constexpr const char* kNoProgramsLabel = "No programs loaded";
// The backup tab shows this until TakeBackupCopy writes the number of the copied slot into the
// caption.
constexpr const char* kUntouchedBackupCaption = "  ( x )  ";

bool ValidSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

}  // namespace

ProgramEditor::ProgramEditor(ConfirmationPort* confirmation) : confirmation_(confirmation) { InitSlots(); }

void ProgramEditor::InitSlots() {
    for (int k = 1; k <= kSlotCount; ++k) {
        // Index 0 of slots_ is never touched, so slot numbers index the array directly.
        Tprog& prog = slots_[static_cast<std::size_t>(k)];
        prog = Tprog{};
        prog.inUse = (k == 1);
        prog.saved = (k == 1);
    }
    currentSlot_ = 1;
    activeTab_ = 1;
    canvasSlot = 0;
    progLabel_ = kNewProgramLabel;
    backupCaption_ = kUntouchedBackupCaption;
    lines_.Reset();
    NotifySlotsChanged();
}

Tprog& ProgramEditor::Slot(int slot) {
    if (!ValidSlot(slot)) throw std::out_of_range("program slot " + std::to_string(slot) + " is not 1..6");
    return slots_[static_cast<std::size_t>(slot)];
}

// The const overload goes through the non-const one, so the range check and the throw live in one
// place.
const Tprog& ProgramEditor::Slot(int slot) const { return const_cast<ProgramEditor*>(this)->Slot(slot); }

std::string ProgramEditor::EditorLinesToText(int first, int last) {
    lines_.ClearBlock();
    std::string text;
    // The range is clamped to the existing lines. For lines "a", "b", "c", the range 2..3 gives
    // "b\rc\r".
    for (int line = std::max(first, 1); line <= std::min(last, lines_.LineCount()); ++line) {
        text += lines_.LineText(line);
        text += kLineEnd;
    }
    return text;
}

int ProgramEditor::TextToEditorLines(const std::string& text, int after) {
    std::string_view rest = text;
    std::string_view piece;
    bool ended = false;
    int line = std::max(after, 0);
    bool wrote = false;
    while (TakeLinePiece(rest, piece, ended)) {
        lines_.SetLineText(++line, std::string(piece));
        wrote = true;
    }
    if (!wrote) return after;
    lines_.MoveCaret(line, 0);
    return line;
}

void ProgramEditor::LoadSlotIntoEditor(int slot) {
    // TextToEditorLines never removes lines, so the reset keeps a longer previous program from
    // leaving lines behind.
    lines_.Reset();
    activeTab_ = slot;
    TextToEditorLines(Slot(slot).progText, 0);
}

void ProgramEditor::SwitchSlot(int slot) {
    if (!ValidSlot(slot) || slot == currentSlot_) return;
    // The editor lines are the only current copy of this slot's program, so they are stored before
    // the slot changes.
    CurrentProg().progText = EditorLinesToText();
    currentSlot_ = slot;
    LoadSlotIntoEditor(slot);
    progLabel_ = Slot(slot).progName;
    NotifySlotsChanged();
}

void ProgramEditor::ShowSlotTab(int slot) {
    if (!ValidSlot(slot)) return;
    activeTab_ = slot;
    NotifySlotsChanged();
}

bool ProgramEditor::OpenSlot(bool forLoad) {
    // Loading into an untouched editor with one empty line reuses the current slot.
    if (forLoad && !IsModified() && lines_.LineCount() == 1 && lines_.LineText(1).empty()) return true;
    for (int k = 1; k <= kUserSlots; ++k) {
        if (Slot(k).inUse) continue;
        activeTab_ = k;
        CurrentProg().progText = EditorLinesToText();
        currentSlot_ = k;
        Slot(k).inUse = true;
        NotifySlotsChanged();
        return true;
    }
    // With all user slots taken, the current slot is reused, but only if the user agrees to lose
    // its program.
    return ConfirmDiscard();
}

bool ProgramEditor::CloseProgram() {
    // The first slot still in use becomes current. With none left, the label says so and the
    // result is false.
    if (!CurrentProg().inUse || !ConfirmDiscard()) return false;
    CurrentProg().inUse = false;
    if (canvasSlot == currentSlot_) canvasSlot = 0;
    for (int k = 1; k <= kSlotCount; ++k) {
        if (!Slot(k).inUse) continue;
        currentSlot_ = k;
        LoadSlotIntoEditor(k);
        progLabel_ = Slot(k).progName;
        NotifySlotsChanged();
        return true;
    }
    progLabel_ = kNoProgramsLabel;
    NotifySlotsChanged();
    return false;
}

bool ProgramEditor::CloseAllPrograms() {
    while (CloseProgram()) {
    }
    // CloseProgram also returns false when the user declines, which leaves the current slot in use
    // and makes this false.
    return !CurrentProg().inUse;
}

bool ProgramEditor::TakeBackupCopy() {
    if (currentSlot_ == kBackupSlot) return false;
    // progText is refreshed first, so the backup holds the text now in the editor together with
    // the whole history.
    CurrentProg().progText = EditorLinesToText();
    Slot(kBackupSlot) = CurrentProg();
    backupCaption_ = "   ( " + std::to_string(currentSlot_) + " )   ";
    NotifySlotsChanged();
    return true;
}

std::string ProgramEditor::TabCaption(int slot) const {
    if (slot == kBackupSlot) return backupCaption_;
    return "    " + std::to_string(slot) + "    ";
}

void ProgramEditor::SetProgLabel(std::string text) {
    progLabel_ = std::move(text);
    NotifySlotsChanged();
}

void ProgramEditor::NotifySlotsChanged() {
    if (slotsChanged_) slotsChanged_();
}

// --- history of the current slot ------------------------------------------------

void ProgramEditor::RecordStep(std::string caption, StepKind kind, std::string text, int line, int pos) {
    velkor::RecordStep(CurrentProg(), std::move(caption), kind, std::move(text), line, pos);
}

void ProgramEditor::ResetHistory() { velkor::ResetHistory(CurrentProg()); }

bool ProgramEditor::IsModified() const { return velkor::IsModified(CurrentProg()); }

bool ProgramEditor::ConfirmDiscard() {
    bool goOn = true;
    // One empty line counts as nothing to lose, so no question is asked then.
    const bool oneEmptyLine = lines_.LineCount() == 1 && lines_.LineText(1).empty();
    if (IsModified() && !oneEmptyLine) {
        // Without a window to ask, a modified program is never thrown away.
        goOn = confirmation_ != nullptr && confirmation_->AskSure(kDiscardWarning);
    }
    // Pending events run whether or not the dialog was shown.
    if (confirmation_ != nullptr) confirmation_->ProcessPendingEvents();
    return goOn;
}

void ProgramEditor::UndoStep() { velkor::UndoStep(CurrentProg(), lines_); }

void ProgramEditor::RedoStep() { velkor::RedoStep(CurrentProg(), lines_); }

UndoRedoItems ProgramEditor::RefreshUndoRedoItems() const { return velkor::RefreshUndoRedoItems(CurrentProg()); }

std::string ProgDirFromExecutable(const std::string& executablePath) {
    const std::size_t slash = executablePath.find_last_of("/\\");
    // "bin/run" gives "bin/" and "C:\tools\run" gives "C:\tools\". Either separator counts.
    if (slash == std::string::npos) return "./";
    return executablePath.substr(0, slash + 1);
}

}  // namespace velkor

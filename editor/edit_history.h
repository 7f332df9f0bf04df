#pragma once
// The edit history of one program slot: a ring of up to 100 undoable steps
// with redo, and the modified state derived from it and the saved flag.
//
// undoBottom is the oldest undoable step, undoCur where the next step is
// written, undoLast the step Undo reverts (one below undoCur), undoTop one
// past the last redoable step.
#include <string>

#include "editor/editor_lines.h"
#include "editor/program_slot.h"

namespace velkor {

// Appends a step (dropping the oldest when the ring is full, forgetting any
// redo) and clears the saved flag.
void RecordStep(Tprog& prog, std::string caption, StepKind kind, std::string text, int line, int pos);

// Empties the history; afterwards the program counts as not modified.
void ResetHistory(Tprog& prog);

bool CanUndo(const Tprog& prog);
bool CanRedo(const Tprog& prog);

// Changes neither saved nor undone.
bool IsModified(const Tprog& prog);

// Revert or replay one step on the editor lines; nothing happens when the
// direction is empty.
void UndoStep(Tprog& prog, EditorLines& lines);
void RedoStep(Tprog& prog, EditorLines& lines);

// The step Undo would revert now, or nullptr when there is none.
const Tundostep* StepToUndo(const Tprog& prog);

// What the Edit menu shows for Undo and Redo.
struct UndoRedoItems {
    std::string undoCaption;  // "Undo" or "Undo: " + step caption
    bool undoEnabled = false;
    std::string redoCaption;  // "Redo" or "Redo: " + step caption
    bool redoEnabled = false;
};
UndoRedoItems RefreshUndoRedoItems(const Tprog& prog);

}  // namespace velkor

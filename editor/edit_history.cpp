/*
 * Keeps a program slot's undo history in a fixed ring of Tundostep entries, steered by the cursors
 * in Tprog. RecordStep writes at undoCur and advances. UndoStep reverts the step at undoLast and
 * moves both cursors back. RedoStep replays the step at undoCur and moves forward. The meaning of
 * a step's line and pos depends on its kind; for block steps they are a line range.
 */
#include "editor/edit_history.h"

#include <utility>

namespace velkor {

namespace {

int RingNext(int index) { return (index + 1) % kUndoRingSize; }
// Adding the ring size first keeps the result non-negative, so index 0 maps to kUndoRingSize - 1.
int RingPrevious(int index) { return (index + kUndoRingSize - 1) % kUndoRingSize; }

Tundostep& RingEntry(Tprog& prog, int index) { return prog.undoSteps[static_cast<std::size_t>(index)]; }
const Tundostep& RingEntry(const Tprog& prog, int index) {
    return prog.undoSteps[static_cast<std::size_t>(index)];
}

// Undoing and redoing an EDIT step swap the two versions of its line, each
// time leaving the caret where it stood in that version.
void ExchangeEditedLine(Tundostep& step, EditorLines& lines, int caretBefore) {
    lines.SetCurrentLine(step.line);
    // The line's present text and the stored one are exchanged, so the same function serves both
    // undo and redo.
    std::string current = lines.LineText(step.line);
    lines.SetLineText(step.line, std::move(step.text));
    step.text = std::move(current);
    lines.MoveCaret(step.line, step.pos);
    // The caret from before the exchange is stored for the next exchange, so undo and redo each
    // restore their own version's caret.
    step.pos = caretBefore;
}

// Each case applies the inverse primitive. PASTEOVER uses SwapLines in both directions, because it
// hands back the lines it replaced.
void Revert(Tundostep& step, EditorLines& lines, int caretBefore) {
    switch (step.kind) {
        case StepKind::SPLIT: lines.JoinLines(step.line, step.pos); break;
        case StepKind::CONCATB: lines.SplitLine(step.line, step.pos, true); break;
        case StepKind::CONCATD: lines.SplitLine(step.line, step.pos, false); break;
        case StepKind::DELBLOCK: lines.InsertLines(step.line, step.pos, step.text); break;
        case StepKind::PASTEINSERT: lines.DeleteLines(step.line, step.pos); break;
        case StepKind::PASTEOVER: lines.SwapLines(step.line, step.pos, step.text); break;
        case StepKind::INDENT: lines.UnindentLines(step.line, step.pos, step.text); break;
        case StepKind::UNINDENT: lines.IndentLines(step.line, step.pos, step.text); break;
        case StepKind::EDIT: ExchangeEditedLine(step, lines, caretBefore); break;
        case StepKind::None: break;
    }
}

// Replay applies the step's own primitive again. CONCATB and CONCATD both join here; they differ
// only in where Revert's split leaves the caret.
void Replay(Tundostep& step, EditorLines& lines, int caretBefore) {
    switch (step.kind) {
        case StepKind::SPLIT: lines.SplitLine(step.line, step.pos, true); break;
        case StepKind::CONCATB:
        case StepKind::CONCATD: lines.JoinLines(step.line, step.pos); break;
        case StepKind::DELBLOCK: lines.DeleteLines(step.line, step.pos); break;
        case StepKind::PASTEINSERT: lines.InsertLines(step.line, step.pos, step.text); break;
        case StepKind::PASTEOVER: lines.SwapLines(step.line, step.pos, step.text); break;
        case StepKind::INDENT: lines.IndentLines(step.line, step.pos, step.text); break;
        case StepKind::UNINDENT: lines.UnindentLines(step.line, step.pos, step.text); break;
        case StepKind::EDIT: ExchangeEditedLine(step, lines, caretBefore); break;
        case StepKind::None: break;
    }
}

// The caret to remember for an EDIT step: where it stands if it is on the
// step's line, else the line's start.
int CaretOnStepLine(const Tundostep& step, const EditorLines& lines) {
    return lines.CurrentLine() == step.line ? lines.Caret() : 0;
}

// Both directions start alike: remember the caret for an EDIT exchange and
// drop the block selection.
using StepAction = void (*)(Tundostep&, EditorLines&, int);
void RunStep(Tundostep& step, EditorLines& lines, StepAction action) {
    const int caretBefore = CaretOnStepLine(step, lines);
    lines.ClearBlock();
    action(step, lines, caretBefore);
}

}  // namespace

void RecordStep(Tprog& prog, std::string caption, StepKind kind, std::string text, int line, int pos) {
    Tundostep& step = RingEntry(prog, prog.undoCur);
    step.caption = std::move(caption);
    step.kind = kind;
    step.text = std::move(text);
    step.line = line;
    step.pos = pos;
    prog.undoLast = prog.undoCur;
    prog.undoCur = RingNext(prog.undoCur);
    // Writing a new step discards any redo, because undoTop is set to the new undoCur.
    prog.undoTop = prog.undoCur;
    // When the write cursor meets undoBottom, the oldest step is dropped. Since undoCur ==
    // undoBottom means empty, at most kUndoRingSize - 1 steps stay undoable.
    if (prog.undoCur == prog.undoBottom) prog.undoBottom = RingNext(prog.undoBottom);
    prog.saved = false;
}

void ResetHistory(Tprog& prog) {
    prog.undoBottom = 0;
    // Keeps undoLast one below undoCur, which is the ring's last index when undoCur is 0.
    prog.undoLast = kUndoRingSize - 1;
    prog.undoCur = 0;
    prog.undoTop = 0;
    prog.undoSteps.fill(Tundostep{});
    prog.saved = false;
}

bool CanUndo(const Tprog& prog) { return prog.undoCur != prog.undoBottom; }
bool CanRedo(const Tprog& prog) { return prog.undoCur != prog.undoTop; }

// After ResetHistory nothing can be undone, so the program is not modified until a step is
// recorded.
bool IsModified(const Tprog& prog) { return CanUndo(prog) && !prog.saved; }

const Tundostep* StepToUndo(const Tprog& prog) {
    return CanUndo(prog) ? &RingEntry(prog, prog.undoLast) : nullptr;
}

void UndoStep(Tprog& prog, EditorLines& lines) {
    if (!CanUndo(prog)) return;
    RunStep(RingEntry(prog, prog.undoLast), lines, Revert);
    // The reverted step now sits at undoCur, where Redo replays it; undoTop stays put.
    prog.undoCur = prog.undoLast;
    prog.undoLast = RingPrevious(prog.undoLast);
    prog.saved = false;
}

void RedoStep(Tprog& prog, EditorLines& lines) {
    if (!CanRedo(prog)) return;
    RunStep(RingEntry(prog, prog.undoCur), lines, Replay);
    prog.undoLast = prog.undoCur;
    prog.undoCur = RingNext(prog.undoCur);
    prog.saved = false;
}

UndoRedoItems RefreshUndoRedoItems(const Tprog& prog) {
    UndoRedoItems items;
    items.undoEnabled = CanUndo(prog);
    items.undoCaption = items.undoEnabled ? "Undo: " + RingEntry(prog, prog.undoLast).caption : "Undo";
    items.redoEnabled = CanRedo(prog);
    items.redoCaption = items.redoEnabled ? "Redo: " + RingEntry(prog, prog.undoCur).caption : "Redo";
    return items;
}

}  // namespace velkor

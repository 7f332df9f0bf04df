/*
 * Tests the undo history kept in a Tprog and the discard check of ProgramEditor. RecordStep adds a
 * captioned step to a ring of at most 100 undoable steps, tracked by undoLast, undoCur, undoTop
 * and undoBottom. UndoStep and RedoStep apply a step to EditorLines, and RefreshUndoRedoItems
 * builds the menu captions from the current position. IsModified combines the saved flag with the
 * position in the history.
 */
#include <gtest/gtest.h>

#include "editor/edit_history.h"
#include "editor/program_editor.h"
#include "editor_fakes.h"

namespace velkor {
namespace {

using testing::FakeConfirmation;
using testing::Lines;
using testing::SetLines;
using Texts = std::vector<std::string>;

void RecordEdits(Tprog& prog, int count) {
    for (int i = 1; i <= count; ++i) RecordStep(prog, "Edit line " + std::to_string(i), StepKind::EDIT, "", i, 0);
}

TEST(EditHistoryTest, FreshHistoryHasNothingToUndoOrRedo) {
    Tprog prog;
    const UndoRedoItems items = RefreshUndoRedoItems(prog);
    EXPECT_EQ(items.undoCaption, "Undo");
    EXPECT_FALSE(items.undoEnabled);
    EXPECT_EQ(items.redoCaption, "Redo");
    EXPECT_FALSE(items.redoEnabled);
    EXPECT_FALSE(IsModified(prog));
}

TEST(EditHistoryTest, RecordingSetsTheIndicesAndClearsSaved) {
    Tprog prog;
    prog.saved = true;
    RecordStep(prog, "Split line 3", StepKind::SPLIT, "", 3, 2);
    EXPECT_EQ(prog.undoLast, 0);
    EXPECT_EQ(prog.undoCur, 1);
    EXPECT_EQ(prog.undoTop, 1);
    EXPECT_EQ(prog.undoBottom, 0);
    EXPECT_FALSE(prog.saved);
    EXPECT_TRUE(IsModified(prog));
    const UndoRedoItems items = RefreshUndoRedoItems(prog);
    EXPECT_EQ(items.undoCaption, "Undo: Split line 3");
    EXPECT_TRUE(items.undoEnabled);
}

TEST(EditHistoryTest, RingKeepsOneHundredUndoableSteps) {
    Tprog prog;
    EditorLines lines;
    RecordEdits(prog, 101);
    int undone = 0;
    while (RefreshUndoRedoItems(prog).undoEnabled) {
        UndoStep(prog, lines);
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(RefreshUndoRedoItems(prog).redoCaption, "Redo: Edit line 2");  // step 1 was dropped
}

// The newest 100 of 1234 steps are 1135 to 1234, so after 100 undos the next redo is 1234 - 99 =
// 1135.
TEST(EditHistoryTest, RingWrapsManyTimesWithoutLosingTheNewestSteps) {
    Tprog prog;
    EditorLines lines;
    RecordEdits(prog, 1234);
    EXPECT_EQ(RefreshUndoRedoItems(prog).undoCaption, "Undo: Edit line 1234");
    for (int i = 0; i < 100; ++i) UndoStep(prog, lines);
    EXPECT_FALSE(CanUndo(prog));
    EXPECT_EQ(RefreshUndoRedoItems(prog).redoCaption, "Redo: Edit line 1135");
}

// A new step after an undo discards the undone steps, leaving nothing to redo.
TEST(EditHistoryTest, RecordingAfterUndoForgetsRedo) {
    Tprog prog;
    EditorLines lines;
    RecordEdits(prog, 3);
    UndoStep(prog, lines);
    EXPECT_TRUE(CanRedo(prog));
    RecordStep(prog, "Split line 1", StepKind::SPLIT, "", 1, 0);
    EXPECT_FALSE(CanRedo(prog));
    EXPECT_EQ(RefreshUndoRedoItems(prog).redoCaption, "Redo");
}

// Undoing past the saved point marks the program modified, yet undoing every step clears it again.
TEST(EditHistoryTest, ModifiedFollowsSavedUndoAndReset) {
    Tprog prog;
    EditorLines lines;
    RecordEdits(prog, 2);
    prog.saved = true;
    EXPECT_FALSE(IsModified(prog));
    UndoStep(prog, lines);  // undo after saving counts as a change
    EXPECT_TRUE(IsModified(prog));
    UndoStep(prog, lines);  // everything undone: not modified
    EXPECT_FALSE(IsModified(prog));
    RedoStep(prog, lines);
    EXPECT_TRUE(IsModified(prog));
    ResetHistory(prog);
    EXPECT_FALSE(IsModified(prog));
    EXPECT_FALSE(CanUndo(prog));
    EXPECT_FALSE(CanRedo(prog));
    EXPECT_EQ(prog.undoLast, 100);
    EXPECT_EQ(prog.undoSteps[1].caption, "");
}

// An EDIT step swaps the line's text with its stored text and its caret with the stored caret, so
// undo and redo alternate between the two versions.
TEST(EditHistoryTest, EditExchangeSwapsVersionsAndCarets) {
    Tprog prog;
    EditorLines lines;
    SetLines(lines, {"one", "two"});
    lines.MoveCaret(2, 1);
    RecordStep(prog, "Edit line 2", StepKind::EDIT, "two", 2, 1);
    lines.SetLineText(2, "twXo");
    lines.MoveCaret(2, 3);
    UndoStep(prog, lines);
    EXPECT_EQ(Lines(lines), Texts({"one", "two"}));
    EXPECT_EQ(lines.CurrentLine(), 2);
    EXPECT_EQ(lines.Caret(), 1);
    // Redo stores caret 0 here because the current line is not the step's line; the undo after it
    // therefore restores 0.
    lines.MoveCaret(1, 2);  // away from the step's line: redo puts the caret at 0
    RedoStep(prog, lines);
    EXPECT_EQ(Lines(lines), Texts({"one", "twXo"}));
    EXPECT_EQ(lines.CurrentLine(), 2);
    EXPECT_EQ(lines.Caret(), 3);
    UndoStep(prog, lines);  // the caret where redo found it, then where undo found it
    EXPECT_EQ(lines.Caret(), 0);
    RedoStep(prog, lines);
    EXPECT_EQ(lines.Caret(), 3);
}

// Undo drops any block selection, whatever the step.
TEST(EditHistoryTest, UndoClearsTheBlockSelection) {
    Tprog prog;
    EditorLines lines;
    SetLines(lines, {"ab", "cd"});
    RecordStep(prog, "Split line 1", StepKind::SPLIT, "", 1, 1);
    lines.SplitLine(1, 1, true);
    lines.SelectBlock(1, 2);
    UndoStep(prog, lines);
    EXPECT_FALSE(lines.HasBlock());
    EXPECT_EQ(Lines(lines), Texts({"ab", "cd"}));
}

// Answers are taken in order, false then true; a question is asked only when the program is
// modified and holds more than one empty line.
TEST(ConfirmDiscardTest, AsksOnlyForAModifiedNonEmptyProgram) {
    FakeConfirmation confirmation;
    confirmation.answers = {false, true};
    ProgramEditor editor(&confirmation);

    EXPECT_TRUE(editor.ConfirmDiscard());  // not modified
    EXPECT_TRUE(confirmation.asked.empty());

    editor.RecordStep("Edit line 1", StepKind::EDIT, "", 1, 0);
    EXPECT_TRUE(editor.ConfirmDiscard());  // modified, but one empty line
    EXPECT_TRUE(confirmation.asked.empty());

    editor.lines().SetLineText(1, "x");
    EXPECT_FALSE(editor.ConfirmDiscard());
    EXPECT_TRUE(editor.ConfirmDiscard());
    ASSERT_EQ(confirmation.asked.size(), 2u);
    EXPECT_EQ(confirmation.asked[0],
              "If you do this, you will lose your current program unless you have previously saved it.  "
              "Do you still want to continue?");
    EXPECT_EQ(confirmation.eventsProcessed, 4);
}

// With no confirmation dialog, a modified program is never discarded.
TEST(ConfirmDiscardTest, WithoutADialogAModifiedProgramIsKept) {
    ProgramEditor editor;
    editor.lines().SetLineText(1, "x");
    editor.RecordStep("Edit line 1", StepKind::EDIT, "", 1, 0);
    EXPECT_FALSE(editor.ConfirmDiscard());
}

}  // namespace
}  // namespace velkor

/*
 * Checks how ProgramEditor keeps program slots 1 to 6, shown as tabs, with kBackupSlot holding a
 * backup copy. The tests cover which slot New, Load and Close choose, and when the confirmation
 * port is asked about a modified program. They also check that a slot's lines, caret, label and
 * undo history are stored when it is left and brought back on a switch. Conversion between the
 * editor lines and carriage-return-ended text is tested as well.
 */
#include <gtest/gtest.h>

#include "editor/line_editor_keys.h"
#include "editor/program_editor.h"
#include "editor_fakes.h"

namespace velkor {
namespace {

using testing::FakeConfirmation;
using testing::Lines;
using testing::SetLines;
using Texts = std::vector<std::string>;

class ProgramSlotsTest : public ::testing::Test {
protected:
    // What New does with an opened slot.
    void NewProgram(const Texts& texts) {
        ASSERT_TRUE(editor.OpenSlot(false));
        SetLines(editor.lines(), texts);
        editor.CurrentProg().progName = "(new program)";
        editor.SetProgLabel("(new program)");
        editor.ResetHistory();
    }
    // Types "!" at the caret, which records an edit step and so marks the program as modified.
    void Modify() { PressEditorKey(editor, EditorKey::Character, "!"); }

    FakeConfirmation confirmation;
    ProgramEditor editor{&confirmation};
};

TEST_F(ProgramSlotsTest, InitialState) {
    EXPECT_EQ(editor.currentSlot(), 1);
    EXPECT_EQ(editor.canvasSlot, 0);
    EXPECT_EQ(editor.ProgLabel(), "(new program)");
    EXPECT_TRUE(editor.Slot(1).inUse);
    EXPECT_TRUE(editor.Slot(1).saved);
    // Slots 2 to 6 start unused, unsaved and with undoLast at 100. Only slots 1 to 6 exist, so
    // asking for 0 or 7 throws.
    for (int k = 2; k <= 6; ++k) {
        EXPECT_FALSE(editor.TabVisible(k));
        EXPECT_FALSE(editor.Slot(k).saved);
        EXPECT_EQ(editor.Slot(k).undoLast, 100);
    }
    EXPECT_EQ(editor.TabCaption(1), "    1    ");
    EXPECT_EQ(editor.TabCaption(5), "    5    ");
    EXPECT_EQ(editor.TabCaption(6), "  ( x )  ");
    EXPECT_EQ(editor.ActiveTab(), 1);
    EXPECT_THROW(editor.Slot(0), std::out_of_range);
    EXPECT_THROW(editor.Slot(7), std::out_of_range);
}

TEST_F(ProgramSlotsTest, LinesToTextAndBack) {
    SetLines(editor.lines(), {"ab", "", "cd"});
    editor.lines().SelectBlock(1, 2);
    // Every line is ended by a carriage return, the last line included, and the conversion clears
    // the block. An empty range gives empty text, and a range past the end is cut to the existing
    // lines.
    EXPECT_EQ(editor.EditorLinesToText(), "ab\r\rcd\r");
    EXPECT_FALSE(editor.lines().HasBlock());
    EXPECT_EQ(editor.EditorLinesToText(2, 1), "");
    EXPECT_EQ(editor.EditorLinesToText(3, 9), "cd\r");

    EditorLines& lines = editor.lines();
    lines.Reset();
    // The pieces are written starting from the line after the given one, and the call returns the
    // last line written, or the given line when there is no text. An unended last piece such as
    // "b" is still written.
    EXPECT_EQ(editor.TextToEditorLines("a\rb", 0), 2);
    EXPECT_EQ(Lines(lines), Texts({"a", "b"}));
    EXPECT_EQ(lines.CurrentLine(), 2);
    EXPECT_EQ(editor.TextToEditorLines("", 5), 5);
    EXPECT_EQ(Lines(lines), Texts({"a", "b"}));
    EXPECT_EQ(editor.TextToEditorLines("x\r", 3), 4);  // past the end: the count rises
    EXPECT_EQ(Lines(lines), Texts({"a", "b", "", "x"}));
    EXPECT_EQ(editor.TextToEditorLines("y\r", 0), 1);  // never removes lines
    EXPECT_EQ(Lines(lines), Texts({"y", "b", "", "x"}));
}

TEST_F(ProgramSlotsTest, NewOpensTheLowestFreeTabAndStoresTheOldLines) {
    SetLines(editor.lines(), {"one"});
    NewProgram({"three"});
    ASSERT_EQ(editor.currentSlot(), 2);
    NewProgram({"three"});
    ASSERT_EQ(editor.currentSlot(), 3);
    editor.SwitchSlot(2);
    ASSERT_TRUE(editor.CloseProgram());  // tabs 1 and 3 remain
    EXPECT_EQ(editor.currentSlot(), 1);
    SetLines(editor.lines(), {"one changed"});
    // Closing slot 2 made slot 1 current, so this New takes slot 2, the lowest free slot, and
    // leaving slot 1 stores its lines as text.
    NewProgram({"two"});
    EXPECT_EQ(editor.currentSlot(), 2);
    EXPECT_EQ(editor.ActiveTab(), 2);
    EXPECT_EQ(editor.Slot(1).progText, "one changed\r");
    EXPECT_TRUE(editor.TabVisible(2));
}

TEST_F(ProgramSlotsTest, LoadIntoAnUntouchedEmptySlotOpensNoTab) {
    // Slot 1 still holds only its empty line, so Load reuses it. Once that line has text, Load
    // opens slot 2.
    EXPECT_TRUE(editor.OpenSlot(true));
    EXPECT_EQ(editor.currentSlot(), 1);
    EXPECT_FALSE(editor.TabVisible(2));
    editor.lines().SetLineText(1, "x");
    EXPECT_TRUE(editor.OpenSlot(true));
    EXPECT_EQ(editor.currentSlot(), 2);
}

TEST_F(ProgramSlotsTest, WithAllTabsInUseNewAsksOnlyForAModifiedProgram) {
    for (int k = 2; k <= 5; ++k) NewProgram({"p" + std::to_string(k)});
    ASSERT_EQ(editor.currentSlot(), 5);
    EXPECT_TRUE(editor.OpenSlot(false));  // unmodified: no question, same slot
    EXPECT_EQ(editor.currentSlot(), 5);
    EXPECT_TRUE(confirmation.asked.empty());
    // Once the program is modified, the same New asks first. Declining makes it return false and
    // keeps slot 5.
    Modify();
    confirmation.answers = {false};
    EXPECT_FALSE(editor.OpenSlot(false));
    EXPECT_EQ(confirmation.asked.size(), 1u);
    EXPECT_EQ(editor.currentSlot(), 5);
}

TEST_F(ProgramSlotsTest, SwitchingAwayAndBackRestoresLinesCaretAndHistory) {
    SetLines(editor.lines(), {"alpha", "beta"});
    editor.lines().MoveCaret(2, 4);
    Modify();
    const UndoRedoItems before = editor.RefreshUndoRedoItems();
    NewProgram({"other"});
    // The new slot starts with a fresh history, so the caption names no step.
    EXPECT_EQ(editor.RefreshUndoRedoItems().undoCaption, "Undo");
    editor.SwitchSlot(1);
    EXPECT_EQ(Lines(editor.lines()), Texts({"alpha", "beta!"}));
    EXPECT_EQ(editor.lines().CurrentLine(), 2);
    EXPECT_EQ(editor.RefreshUndoRedoItems().undoCaption, before.undoCaption);
    EXPECT_EQ(editor.ProgLabel(), "");  // slot 1 was never named
    editor.UndoStep();
    EXPECT_EQ(Lines(editor.lines()), Texts({"alpha", "beta"}));
    editor.SwitchSlot(2);
    EXPECT_EQ(Lines(editor.lines()), Texts({"other"}));
    EXPECT_EQ(editor.ProgLabel(), "(new program)");
}

TEST_F(ProgramSlotsTest, ClosingTheOnlyProgramLeavesNoTab) {
    editor.lines().SetLineText(1, "kept");
    // The last program is not closed away: its tab is hidden and the label changes, but slot 1
    // stays current with its lines, and the call returns false.
    EXPECT_FALSE(editor.CloseProgram());
    EXPECT_FALSE(editor.TabVisible(1));
    EXPECT_EQ(editor.ProgLabel(), "No programs loaded");
    EXPECT_EQ(editor.currentSlot(), 1);
    EXPECT_EQ(Lines(editor.lines()), Texts({"kept"}));
    EXPECT_FALSE(editor.CloseProgram());  // nothing left to close
}

TEST_F(ProgramSlotsTest, ClosingMakesTheFirstOpenSlotCurrentAndForgetsTheCanvas) {
    NewProgram({"two"});
    // Here the canvas slot is the one being closed, and closing it resets canvasSlot to 0.
    editor.canvasSlot = 2;
    EXPECT_TRUE(editor.CloseProgram());
    EXPECT_EQ(editor.canvasSlot, 0);
    EXPECT_EQ(editor.currentSlot(), 1);
    EXPECT_EQ(editor.ActiveTab(), 1);
    EXPECT_FALSE(editor.TabVisible(2));
}

TEST_F(ProgramSlotsTest, DecliningCloseChangesNothing) {
    editor.lines().SetLineText(1, "x");
    Modify();
    confirmation.answers = {false};
    EXPECT_FALSE(editor.CloseProgram());
    EXPECT_TRUE(editor.TabVisible(1));
    EXPECT_EQ(editor.ProgLabel(), "(new program)");
}

TEST_F(ProgramSlotsTest, CloseAllAsksForEachModifiedProgram) {
    editor.lines().SetLineText(1, "first");
    Modify();
    NewProgram({"second"});
    Modify();
    confirmation.answers = {true, false};
    // Slot 2 is asked first and closes on the yes, and the no for slot 1 stops the rest. The
    // appended answer lets the second call close everything.
    EXPECT_FALSE(editor.CloseAllPrograms());
    EXPECT_EQ(confirmation.asked.size(), 2u);
    EXPECT_EQ(editor.currentSlot(), 1);  // the first program is left open
    EXPECT_FALSE(editor.TabVisible(2));
    confirmation.answers.push_back(true);
    EXPECT_TRUE(editor.CloseAllPrograms());
}

TEST_F(ProgramSlotsTest, BackupCopiesTheWholeSlotAndNamesIt) {
    NewProgram({"a", "b"});
    Modify();
    editor.CurrentProg().saveFile = "x.tgj";
    ASSERT_TRUE(editor.TakeBackupCopy());
    const Tprog& backup = editor.Slot(kBackupSlot);
    EXPECT_TRUE(backup.inUse);
    EXPECT_EQ(backup.progText, "!a\rb\r");
    EXPECT_EQ(backup.saveFile, "x.tgj");
    EXPECT_EQ(backup.undoCur, editor.CurrentProg().undoCur);
    EXPECT_TRUE(editor.TabVisible(kBackupSlot));
    EXPECT_EQ(editor.TabCaption(kBackupSlot), "   ( 2 )   ");
    EXPECT_EQ(editor.currentSlot(), 2);
    editor.SwitchSlot(kBackupSlot);
    EXPECT_EQ(Lines(editor.lines()), Texts({"!a", "b"}));
    EXPECT_FALSE(editor.TakeBackupCopy());  // not from the backup itself
    EXPECT_EQ(editor.TabCaption(kBackupSlot), "   ( 2 )   ");
    editor.UndoStep();  // the history came along
    EXPECT_EQ(Lines(editor.lines()), Texts({"a", "b"}));
}

TEST_F(ProgramSlotsTest, WithAllTabsInUseTheBackupTabIsOverwrittenInPlace) {
    for (int k = 2; k <= 5; ++k) NewProgram({"p"});
    ASSERT_TRUE(editor.TakeBackupCopy());
    editor.SwitchSlot(kBackupSlot);
    // The backup slot is current and every other slot is in use, so New reuses the backup slot
    // itself.
    EXPECT_TRUE(editor.OpenSlot(false));
    EXPECT_EQ(editor.currentSlot(), kBackupSlot);
}

TEST_F(ProgramSlotsTest, SlotsChangedHandlerHearsTabChanges) {
    int calls = 0;
    editor.SetSlotsChangedHandler([&calls] { ++calls; });
    NewProgram({"x"});
    EXPECT_GT(calls, 0);
}

TEST(ProgDirTest, DirectoryOfTheExecutable) {
    // The directory keeps its trailing slash, and a bare file name gives "./".
    EXPECT_EQ(ProgDirFromExecutable("/opt/velkor/bin/velkor"), "/opt/velkor/bin/");
    EXPECT_EQ(ProgDirFromExecutable("velkor"), "./");
}

}  // namespace
}  // namespace velkor

/*
 * Presses editor keys through PressEditorKey on a ProgramEditor. Each test checks the lines, caret
 * and block left in its EditorLines, and the undo history the key recorded. The fixture loads text
 * and resets the history, so every test starts with nothing to undo. History is read through the
 * undo caption, the enabled flags and a count of undoable steps. Line splits, joins and block
 * deletions get captions of their own, and other text changes are recorded as an edit of a line.
 */
#include <gtest/gtest.h>

#include "editor/line_editor_keys.h"
#include "editor_fakes.h"

namespace velkor {
namespace {

using testing::Lines;
using testing::SetLines;
using Texts = std::vector<std::string>;

class LineEditorKeysTest : public ::testing::Test {
protected:
    // Resetting after the load keeps the load itself out of the undo history.
    void Load(const Texts& texts) {
        SetLines(editor.lines(), texts);
        editor.ResetHistory();
    }
    void Press(EditorKey key, std::string_view typed = {}) { PressEditorKey(editor, key, typed); }
    void Type(std::string_view text) {
        for (char ch : text) Press(EditorKey::Character, std::string_view(&ch, 1));
    }
    EditorLines& lines() { return editor.lines(); }
    std::string UndoCaption() const { return editor.RefreshUndoRedoItems().undoCaption; }
    // Counts steps by undoing a by-value copy of the current program into scratch lines, so the
    // editor's own lines and history are not touched.
    int UndoableSteps() {
        int steps = 0;
        Tprog copy = editor.CurrentProg();
        EditorLines scratch;
        while (CanUndo(copy)) {
            UndoStep(copy, scratch);
            ++steps;
        }
        return steps;
    }

    ProgramEditor editor;
};

TEST_F(LineEditorKeysTest, EnterSplitsAtTheCaretAndUndoRejoins) {
    Load({"first", "abcdef"});
    lines().MoveCaret(2, 3);
    lines().SetSelLength(2);  // an in-line selection is ignored
    Press(EditorKey::Enter);
    EXPECT_EQ(Lines(lines()), Texts({"first", "abc", "def"}));
    EXPECT_EQ(lines().CurrentLine(), 3);
    EXPECT_EQ(lines().Caret(), 0);
    EXPECT_EQ(UndoCaption(), "Undo: Split line 2");
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"first", "abcdef"}));
    EXPECT_EQ(lines().CurrentLine(), 2);
    EXPECT_EQ(lines().Caret(), 3);
}

TEST_F(LineEditorKeysTest, BackspaceAtLineStartJoinsWithThePreviousLine) {
    Load({"ab", "cd", "ef"});
    lines().MoveCaret(3, 0);
    Press(EditorKey::Backspace);
    EXPECT_EQ(Lines(lines()), Texts({"ab", "cdef"}));
    EXPECT_EQ(lines().CurrentLine(), 2);
    EXPECT_EQ(lines().Caret(), 2);
    EXPECT_EQ(UndoCaption(), "Undo: Concatenate lines 2 && 3");
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"ab", "cd", "ef"}));
    EXPECT_EQ(lines().CurrentLine(), 3);
    EXPECT_EQ(lines().Caret(), 0);
}

TEST_F(LineEditorKeysTest, DeleteAtLineEndJoinsWithTheNextLine) {
    Load({"ab", "cd"});
    lines().MoveCaret(1, 2);
    Press(EditorKey::Delete);
    EXPECT_EQ(Lines(lines()), Texts({"abcd"}));
    EXPECT_EQ(UndoCaption(), "Undo: Concatenate lines 1 && 2");
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"ab", "cd"}));
    EXPECT_EQ(lines().CurrentLine(), 1);
    EXPECT_EQ(lines().Caret(), 2);
}

TEST_F(LineEditorKeysTest, DeletionsAtTheOuterEdgesAreEditsThatChangeNothing) {
    Load({"ab", "cd"});
    lines().MoveCaret(1, 0);
    Press(EditorKey::Backspace);
    EXPECT_EQ(UndoCaption(), "Undo: Edit line 1");
    lines().MoveCaret(2, 2);
    Press(EditorKey::Delete);
    EXPECT_EQ(UndoCaption(), "Undo: Edit line 2");
    EXPECT_EQ(Lines(lines()), Texts({"ab", "cd"}));
}

TEST_F(LineEditorKeysTest, DownAppendsAndUpDropsTheEmptyLineUnrecorded) {
    Load({"a", "b"});
    lines().MoveCaret(2, 1);
    Press(EditorKey::Tab);  // Tab is Down
    // Down from the last line appends an empty line, and Up from it removes that line again.
    // Neither move is recorded, so undo stays disabled.
    EXPECT_EQ(Lines(lines()), Texts({"a", "b", ""}));
    EXPECT_EQ(lines().CurrentLine(), 3);
    Press(EditorKey::Up);
    EXPECT_EQ(Lines(lines()), Texts({"a", "b"}));
    EXPECT_EQ(lines().CurrentLine(), 2);
    EXPECT_EQ(lines().Caret(), 0);
    EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
}

TEST_F(LineEditorKeysTest, UpAndDownKeepTheColumnWherePossible) {
    Load({"abcdef", "ab", "abcdef"});
    lines().MoveCaret(1, 5);
    // Going down from column 5, the line "ab" caps the caret at 2. The next Down keeps 2 instead
    // of returning to 5, so no wanted column is remembered.
    Press(EditorKey::Down);
    EXPECT_EQ(lines().Caret(), 2);
    Press(EditorKey::Down);
    EXPECT_EQ(lines().Caret(), 2);
    lines().SetCaret(4);
    Press(EditorKey::Up);
    EXPECT_EQ(lines().CurrentLine(), 2);
    EXPECT_EQ(lines().Caret(), 2);
    Press(EditorKey::Up);
    Press(EditorKey::Up);  // Up on line 1 does nothing
    EXPECT_EQ(lines().CurrentLine(), 1);
}

TEST_F(LineEditorKeysTest, LeftAndRightCollapseTheSelectionOrMoveOne) {
    Load({"abcdef"});
    lines().SetInLineSelection(2, 3);
    // With a selection at 2 of length 3, Left collapses it to its start and Right to its end, 2 +
    // 3 = 5. After that, Right moves one column at a time and stops at 6, the line end, and Left
    // stops at 0.
    Press(EditorKey::Left);
    EXPECT_EQ(lines().Caret(), 2);
    EXPECT_EQ(lines().SelLength(), 0);
    lines().SetInLineSelection(2, 3);
    Press(EditorKey::Right);
    EXPECT_EQ(lines().Caret(), 5);
    Press(EditorKey::Right);
    Press(EditorKey::Right);
    EXPECT_EQ(lines().Caret(), 6);
    lines().SetCaret(0);
    Press(EditorKey::Left);
    EXPECT_EQ(lines().Caret(), 0);
}

TEST_F(LineEditorKeysTest, MovementKeysOnlyClearABlock) {
    Load({"a", "b", "c"});
    lines().MoveCaret(2, 1);
    for (EditorKey key : {EditorKey::Enter, EditorKey::Left, EditorKey::Up, EditorKey::Right, EditorKey::Down}) {
        lines().SelectBlock(1, 2);
        Press(key);
        EXPECT_FALSE(lines().HasBlock());
        EXPECT_EQ(lines().CurrentLine(), 2);
        EXPECT_EQ(lines().Caret(), 1);
    }
    EXPECT_EQ(Lines(lines()), Texts({"a", "b", "c"}));
    EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
}

TEST_F(LineEditorKeysTest, TypingOnOneLineIsOneStepUntilAnotherLineIsEdited) {
    Load({"1", "2", "3", "", ""});
    lines().MoveCaret(4, 0);
    Type("abc");
    EXPECT_EQ(lines().LineText(4), "abc");
    EXPECT_EQ(UndoableSteps(), 1);
    lines().MoveCaret(5, 0);
    Type("x");
    EXPECT_EQ(UndoableSteps(), 2);
    lines().MoveCaret(4, 3);
    Type("d");
    EXPECT_EQ(UndoableSteps(), 3);
    // Undo takes back only the "d" and leaves the caret at 3, where it was before that step.
    editor.UndoStep();
    EXPECT_EQ(lines().LineText(4), "abc");
    EXPECT_EQ(lines().Caret(), 3);
    editor.UndoStep();
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"1", "2", "3", "", ""}));
}

TEST_F(LineEditorKeysTest, TypingAfterUndoOnTheStepLineRecordsNothingAndKeepsRedo) {
    Load({"", ""});
    lines().MoveCaret(1, 0);
    Type("ab");
    lines().MoveCaret(2, 0);
    Type("cd");
    editor.UndoStep();  // Undo would now revert the edit of line 1
    lines().MoveCaret(1, 2);
    editor.CurrentProg().saved = true;
    Type("e");
    EXPECT_EQ(UndoableSteps(), 1);
    EXPECT_TRUE(editor.RefreshUndoRedoItems().redoEnabled);
    EXPECT_FALSE(editor.CurrentProg().saved);
}

TEST_F(LineEditorKeysTest, AStaleEditEntryWithNothingToUndoIsNotReused) {
    // The EDIT step of line 1 drops out of the ring when it is full; once
    // everything else is undone the ring entry just below still holds it.
    Load({""});
    Type("a");
    const std::string leftAlone(1, '\x00');
    for (int i = 0; i < kUndoRingSize - 1; ++i) {
        editor.RecordStep("Indent lines 1-1", StepKind::INDENT, leftAlone, 1, 1);
    }
    for (int i = 0; i < kUndoRingSize - 1; ++i) editor.UndoStep();
    ASSERT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
    lines().MoveCaret(1, 1);
    Type("b");  // must be undoable, so the program counts as modified
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(UndoCaption(), "Undo: Edit line 1");
}

TEST_F(LineEditorKeysTest, CharacterEditsOfTheLine) {
    struct Case {
        EditorKey key;
        std::string typed;
        int caret, selected;
        std::string after;
        int caretAfter;
    };
    const Case cases[] = {
        {EditorKey::Character, "X", 2, 0, "abXcdef", 3},
        {EditorKey::Character, "XY", 1, 3, "aXYef", 3},      // replaces the selection
        {EditorKey::Character, "\t", 1, 0, "abcdef", 1},      // control characters are dropped
        {EditorKey::Backspace, "", 3, 0, "abdef", 2},
        {EditorKey::Backspace, "", 1, 2, "adef", 1},
        {EditorKey::Delete, "", 3, 0, "abcef", 3},
        {EditorKey::Delete, "", 0, 6, "", 0},
        {EditorKey::Home, "", 4, 0, "abcdef", 0},
        {EditorKey::End, "", 1, 0, "abcdef", 6},
        {EditorKey::Other, "", 2, 0, "abcdef", 2},
    };
    // Load reloads the line and resets the history for each case, so each undo reverts only that
    // case's key.
    for (const Case& c : cases) {
        Load({"abcdef"});
        lines().SetInLineSelection(c.caret, c.selected);
        Press(c.key, c.typed);
        EXPECT_EQ(lines().LineText(1), c.after) << c.typed << " at " << c.caret;
        EXPECT_EQ(lines().Caret(), c.caretAfter) << c.typed << " at " << c.caret;
        EXPECT_EQ(UndoCaption(), "Undo: Edit line 1");
        editor.UndoStep();
        EXPECT_EQ(lines().LineText(1), "abcdef");
        EXPECT_EQ(lines().Caret(), c.caret);
    }
}

TEST_F(LineEditorKeysTest, ShiftHomeAndEndSelectWithinTheLine) {
    Load({"abcdef"});
    lines().SetCaret(2);
    // With shift held, End from caret 2 keeps the caret at 2 and selects the 4 characters up to
    // the line end. Home from 4 moves the caret to 0 and selects the 4 characters it passed.
    PressEditorKey(editor, EditorKey::End, {}, true);
    EXPECT_EQ(lines().Caret(), 2);
    EXPECT_EQ(lines().SelLength(), 4);
    lines().SetCaret(4);
    PressEditorKey(editor, EditorKey::Home, {}, true);
    EXPECT_EQ(lines().Caret(), 0);
    EXPECT_EQ(lines().SelLength(), 4);
}

TEST_F(LineEditorKeysTest, DeleteOnABlockPastTheEndDeletesTheExistingLines) {
    Load({"1", "2", "3", "4", "5"});
    lines().SelectBlock(3, 7);
    Press(EditorKey::Delete);
    EXPECT_EQ(Lines(lines()), Texts({"1", "2"}));
    EXPECT_EQ(UndoCaption(), "Undo: Delete lines 3-5");
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"1", "2", "3", "4", "5"}));
}

TEST_F(LineEditorKeysTest, BackspaceOnABlockDeletesIt) {
    Load({"1", "2", "3", "4"});
    lines().SelectBlock(2, 3);
    Press(EditorKey::Backspace);
    EXPECT_EQ(Lines(lines()), Texts({"1", "4"}));
    EXPECT_FALSE(lines().HasBlock());
    EXPECT_EQ(lines().CurrentLine(), 2);
}

TEST_F(LineEditorKeysTest, TypingWithABlockEditsTheCurrentLineAndIsRecorded) {
    Load({"ab", "cd"});
    lines().MoveCaret(2, 2);
    lines().SelectBlock(1, 2);
    // Typing drops the block and puts the character into the current line at its caret, and that
    // edit can be undone.
    Type("e");
    EXPECT_FALSE(lines().HasBlock());
    EXPECT_EQ(Lines(lines()), Texts({"ab", "cde"}));
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"ab", "cd"}));
}

TEST_F(LineEditorKeysTest, PageUpAndDownMoveBy25Lines) {
    Texts texts(60, "x");
    Load(texts);
    lines().MoveCaret(10, 0);
    // PageDown moves 25 lines, from 10 to 35 and then from 35 to 60, each time with the top line
    // nine above the current one.
    Press(EditorKey::PageDown);
    EXPECT_EQ(lines().CurrentLine(), 35);
    EXPECT_EQ(lines().TopLine(), 26);
    Press(EditorKey::PageDown);
    EXPECT_EQ(lines().CurrentLine(), 60);
    EXPECT_EQ(lines().TopLine(), 51);
    Press(EditorKey::PageDown);  // 60 > 60 - 25: the line stays; the last line becomes the top
    EXPECT_EQ(lines().CurrentLine(), 60);
    EXPECT_EQ(lines().TopLine(), 60);
    // PageUp moves back 25 lines and makes the current line the top line: first 60 to 35, then 35
    // to 10.
    Press(EditorKey::PageUp);
    EXPECT_EQ(lines().CurrentLine(), 35);
    EXPECT_EQ(lines().TopLine(), 35);
    Press(EditorKey::PageUp);
    EXPECT_EQ(lines().CurrentLine(), 10);
    EXPECT_EQ(lines().TopLine(), 10);
    Press(EditorKey::PageUp);  // 10 is not above 25: the line stays
    EXPECT_EQ(lines().CurrentLine(), 10);
    EXPECT_EQ(lines().TopLine(), 1);
    EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
}

}  // namespace
}  // namespace velkor

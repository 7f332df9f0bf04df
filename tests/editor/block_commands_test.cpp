/*
 * Tests the block commands (copy, cut, paste insert, paste over, indent, unindent) on a
 * ProgramEditor wired to a fake clipboard and a fake message sink. Each test loads lines with a
 * fresh history, selects a block or moves the caret, runs one command, then checks the lines, the
 * clipboard text, the messages shown and the undo caption. Many tests then undo and redo to prove
 * the recorded step restores and reapplies the change. A command that cannot run shows exactly one
 * message and records no step.
 */
#include <gtest/gtest.h>

#include "editor/block_commands.h"
#include "editor_fakes.h"

namespace velkor {
namespace {

using testing::FakeClipboard;
using testing::FakeMessages;
using testing::Lines;
using testing::SetLines;
using Texts = std::vector<std::string>;

class BlockCommandsTest : public ::testing::Test {
protected:
    // History is reset after loading so that the load itself leaves nothing to undo;
    // ExpectUnchanged depends on undo being disabled.
    void Load(const Texts& texts) {
        SetLines(editor.lines(), texts);
        editor.ResetHistory();
    }
    EditorLines& lines() { return editor.lines(); }
    std::string UndoCaption() const { return editor.RefreshUndoRedoItems().undoCaption; }
    // Passes only if the lines are as given, exactly one message was shown and no undo step
    // exists; clearing the messages lets the next command be checked alone.
    void ExpectUnchanged(const Texts& texts, const std::string& message) {
        EXPECT_EQ(Lines(lines()), texts);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], message);
        EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
        messages.shown.clear();
    }

    ProgramEditor editor;
    FakeClipboard clipboard;
    FakeMessages messages;
};

TEST_F(BlockCommandsTest, CommandsNeedingABlockSaySoAndChangeNothing) {
    const Texts texts = {"a", "b"};
    Load(texts);
    // Preset text, so a Copy or Cut that wrongly ran would show in the final clipboard check.
    clipboard.text = "x\r\ny\r\n";
    CopyCommand(editor, clipboard, messages);
    ExpectUnchanged(texts, "No program lines are selected");
    CutCommand(editor, clipboard, messages);
    ExpectUnchanged(texts, "No program lines are selected");
    PasteOverCommand(editor, clipboard, messages);
    ExpectUnchanged(texts, "No program lines are selected");
    IndentCommand(editor, messages);
    ExpectUnchanged(texts, "No program lines are selected");
    UnindentCommand(editor, messages);
    ExpectUnchanged(texts, "No program lines are selected");
    EXPECT_EQ(clipboard.text, "x\r\ny\r\n");
}

TEST_F(BlockCommandsTest, CopyPutsTheBlockOnTheClipboardAndKeepsIt) {
    Load({"zz", "ab", "cd", "ef"});
    lines().SelectBlock(2, 3);
    CopyCommand(editor, clipboard, messages);
    EXPECT_EQ(clipboard.text, "ab\r\ncd\r\n");
    EXPECT_TRUE(lines().HasBlock());
    // Copy changes no lines, so it records no step.
    EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled);
}

TEST_F(BlockCommandsTest, CutOfEveryLineLeavesOneEmptyLineAndUndoRestores) {
    Load({"a", "b", "c"});
    lines().SelectBlock(1, 3);
    CutCommand(editor, clipboard, messages);
    EXPECT_EQ(clipboard.text, "a\r\nb\r\nc\r\n");
    // Cutting every line leaves one empty line, never zero lines.
    EXPECT_EQ(Lines(lines()), Texts({""}));
    EXPECT_EQ(UndoCaption(), "Undo: Delete lines 1-3");
    editor.UndoStep();
    // Undo puts the three lines back before the empty line the cut left, giving four lines.
    EXPECT_EQ(Lines(lines()), Texts({"a", "b", "c", ""}));
    editor.RedoStep();
    EXPECT_EQ(Lines(lines()), Texts({""}));
}

TEST_F(BlockCommandsTest, PasteInsertGoesBeforeTheCurrentLineOrTheBlock) {
    Load({"a", "b"});
    // The tab is dropped on reading, so the first pasted line is "xy".
    clipboard.text = "x\ty\r\nz\r\n";
    lines().MoveCaret(1, 1);
    PasteInsertCommand(editor, clipboard, messages);
    EXPECT_EQ(Lines(lines()), Texts({"xy", "z", "a", "b"}));
    EXPECT_EQ(UndoCaption(), "Undo: Paste Insert lines 1-2");
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"a", "b"}));

    // With a block, the paste goes before the block's first line, and the block stays selected.
    lines().SelectBlock(2, 2);
    PasteInsertCommand(editor, clipboard, messages);
    EXPECT_EQ(Lines(lines()), Texts({"a", "xy", "z", "b"}));
    EXPECT_TRUE(lines().HasBlock());
    EXPECT_EQ(UndoCaption(), "Undo: Paste Insert lines 2-3");
}

// No text on the clipboard gets a message; text that reads as zero lines gets neither a change nor
// a message.
TEST_F(BlockCommandsTest, PasteWithoutClipboardTextOrLines) {
    Load({"a"});
    clipboard.hasText = false;
    PasteInsertCommand(editor, clipboard, messages);
    ExpectUnchanged({"a"}, "Clipboard does not contain text");
    lines().SelectBlock(1, 1);
    PasteOverCommand(editor, clipboard, messages);
    ExpectUnchanged({"a"}, "Clipboard does not contain text");
    clipboard.SetText("");
    PasteInsertCommand(editor, clipboard, messages);
    PasteOverCommand(editor, clipboard, messages);
    EXPECT_TRUE(messages.shown.empty());  // no lines: nothing done, nothing said
    EXPECT_EQ(Lines(lines()), Texts({"a"}));
}

// A two-line block against three clipboard lines is refused.
TEST_F(BlockCommandsTest, PasteOverNeedsTheExactSize) {
    Load({"a", "b", "c"});
    clipboard.text = "x\r\ny\r\nz\r\n";
    lines().SelectBlock(1, 2);
    PasteOverCommand(editor, clipboard, messages);
    ExpectUnchanged({"a", "b", "c"}, "Paste area is the wrong size");
}

TEST_F(BlockCommandsTest, PasteOverReplacesAndUndoRedoSwap) {
    Load({"a", "b", "c"});
    clipboard.text = "x\r\ny\r\n";
    lines().SelectBlock(2, 3);
    PasteOverCommand(editor, clipboard, messages);
    EXPECT_EQ(Lines(lines()), Texts({"a", "x", "y"}));
    EXPECT_TRUE(lines().HasBlock());
    EXPECT_EQ(UndoCaption(), "Undo: Paste Over lines 2-3");
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"a", "b", "c"}));
    editor.RedoStep();
    EXPECT_EQ(Lines(lines()), Texts({"a", "x", "y"}));
}

TEST_F(BlockCommandsTest, PasteOverPastTheEndLengthensAndUndoShortens) {
    Load({"a", "b"});
    clipboard.text = "x\r\ny\r\nz\r\n";
    lines().SelectBlock(2, 4);
    PasteOverCommand(editor, clipboard, messages);
    EXPECT_EQ(Lines(lines()), Texts({"a", "x", "y", "z"}));
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"a", "b"}));
    editor.RedoStep();
    EXPECT_EQ(Lines(lines()), Texts({"a", "x", "y", "z"}));
}

// Indent adds one blank to every line, " b" included; the three undos take back the unindent and
// both indents.
TEST_F(BlockCommandsTest, IndentAndUnindentRecordTheirFlags) {
    Load({"a", " b", "c"});
    lines().SelectBlock(1, 3);
    IndentCommand(editor, messages);
    IndentCommand(editor, messages);  // the block stays selected: repeatable
    EXPECT_EQ(Lines(lines()), Texts({"  a", "   b", "  c"}));
    EXPECT_EQ(UndoCaption(), "Undo: Indent lines 1-3");
    UnindentCommand(editor, messages);
    EXPECT_EQ(UndoCaption(), "Undo: Unindent lines 1-3");
    editor.UndoStep();
    editor.UndoStep();
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"a", " b", "c"}));
}

// Only lines that had a leading blank lose one, so "a" and "" stay as they are, and undo gives a
// blank back only to those lines.
TEST_F(BlockCommandsTest, UndoOfUnindentRestoresOnlyTheLinesThatLostABlank) {
    Load({"a", " b", "", "  c"});
    lines().SelectBlock(1, 4);
    UnindentCommand(editor, messages);
    EXPECT_EQ(Lines(lines()), Texts({"a", "b", "", " c"}));
    editor.UndoStep();
    EXPECT_EQ(Lines(lines()), Texts({"a", " b", "", "  c"}));

    Load({"x", "y"});
    lines().SelectBlock(1, 2);
    UnindentCommand(editor, messages);  // nothing to take, still recorded
    EXPECT_EQ(Lines(lines()), Texts({"x", "y"}));
    EXPECT_EQ(UndoCaption(), "Undo: Unindent lines 1-2");
}

// The block 2 to 9 is treated as 2 to 3, as the clipboard text and the caption show.
TEST_F(BlockCommandsTest, ABlockRunningPastTheEndIsCutBackToTheLastLine) {
    Load({"a", "b", "c"});
    lines().SelectBlock(2, 9);
    CopyCommand(editor, clipboard, messages);
    EXPECT_EQ(clipboard.text, "b\r\nc\r\n");
    IndentCommand(editor, messages);
    EXPECT_EQ(Lines(lines()), Texts({"a", " b", " c"}));
    EXPECT_EQ(UndoCaption(), "Undo: Indent lines 2-3");
}

}  // namespace
}  // namespace velkor

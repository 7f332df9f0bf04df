// Random sequences of edits, then Undo of all of them and Redo of all of
// them, compared step by step with snapshots taken while editing.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "editor/block_commands.h"
#include "editor/line_editor_keys.h"
#include "editor_fakes.h"

namespace velkor {
namespace {

using testing::FakeClipboard;
using testing::FakeMessages;
using testing::SetLines;

// Screen state captured before or after one command: every line's text, the current line (1-based,
// as MoveCaret and LineText use it) and the caret column on that line.
struct Snapshot {
    std::vector<std::string> lines;
    int currentLine = 0;
    int caret = 0;
};

// One undoable step as the editor recorded it. The kind is read from the history after the command
// ran. The snapshots are what Undo and Redo must bring back.
struct RecordedStep {
    StepKind kind;
    Snapshot before;
    Snapshot after;
};

Snapshot Take(const EditorLines& lines) { return {lines.Texts(), lines.CurrentLine(), lines.Caret()}; }

// Only these three kinds have their caret compared on every Undo and Redo. UndoAll also checks
// EDIT steps, but only during the first undo pass. Every other kind is checked on its lines alone.
bool CaretIsExact(StepKind kind) {
    return kind == StepKind::SPLIT || kind == StepKind::CONCATB || kind == StepKind::CONCATD;
}

class RandomEditor {
public:
    explicit RandomEditor(unsigned seed) : random_(seed) {
        SetLines(editor_.lines(), {"Program p", "{", "  void main()", "  {", "    forward(100);", "  }", "}"});
        // UndoAll expects Undo to be disabled once the recorded steps are undone, so the starting
        // lines must not be left behind as a step.
        editor_.ResetHistory();
    }

    ProgramEditor& editor() { return editor_; }
    std::vector<RecordedStep>& steps() { return steps_; }

    // One random command, and the snapshots of the step it recorded.
    void EditOnce() {
        PlaceCaretAndBlock();
        const Snapshot before = Take(lines());
        // undoCur is compared after the command: a change means the command recorded a new step,
        // and that step is the one StepToUndo now returns.
        const int undoCur = editor_.CurrentProg().undoCur;
        RunRandomCommand();
        const Snapshot after = Take(lines());
        if (editor_.CurrentProg().undoCur != undoCur) {
            // The kind stored here is what ExpectSame prints and what CaretIsExact decides on
            // during Undo and Redo.
            steps_.push_back({StepToUndo(editor_.CurrentProg())->kind, before, after});
        } else if (after.lines != before.lines) {
            // Only further keys on the line of the last EDIT step change
            // lines without recording a step.
            ASSERT_FALSE(steps_.empty());
            // The merged keys extend the last EDIT step, so its after snapshot is moved forward.
            // Its before snapshot stays where the step began.
            ASSERT_EQ(steps_.back().kind, StepKind::EDIT);
            steps_.back().after = after;
        }
    }

private:
    EditorLines& lines() { return editor_.lines(); }
    // Both bounds are inclusive, so Pick(0, 3) == 0 happens one time in four.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void PlaceCaretAndBlock() {
        lines().ClearBlock();
        const int line = Pick(1, lines().LineCount());
        const int length = static_cast<int>(lines().LineText(line).size());
        // One time in four the caret goes to the end of the line; otherwise it goes to any column
        // from 0 to the length.
        lines().MoveCaret(line, Pick(0, 3) == 0 ? length : Pick(0, length));
        if (Pick(0, 5) == 0) lines().SetSelLength(Pick(0, length));
        if (Pick(0, 2) == 0) {
            const int first = Pick(1, lines().LineCount());
            // The block spans one to four lines from first, and its end may lie past the last
            // line. DeletesEverything treats any BlockLast at or beyond LineCount as covering the
            // end.
            lines().SelectBlock(first, first + Pick(0, 3));
        }
    }

    std::string RandomText() {
        static const char kChars[] = "ab {};()=x+1\t";
        std::string text;
        // sizeof counts the closing NUL, so the top index is sizeof - 2. The 13 characters give
        // indices 0 to 12, and the NUL is never picked. A piece of text is 0 to 3 characters long.
        for (int i = Pick(0, 3); i > 0; --i) text.push_back(kChars[Pick(0, sizeof kChars - 2)]);
        return text;
    }

    void FillClipboard() {
        // One time in ten the clipboard reports no text. Otherwise it holds 0 to 3 lines, each
        // ended by CR LF.
        clipboard_.hasText = Pick(0, 9) != 0;
        clipboard_.text.clear();
        for (int i = Pick(0, 3); i > 0; --i) clipboard_.text += RandomText() + "\r\n";
    }

    // Deleting every line leaves an empty line behind after Undo, so the
    // sequences keep at least one line out of any deleted block.
    bool DeletesEverything() const {
        const EditorLines& l = editor_.lines();
        return l.HasBlock() && l.BlockFirst() == 1 && l.BlockLast() >= l.LineCount();
    }

    void RunRandomCommand() {
        // Cases 0 and 1 both type text, so typing is drawn 2 times in 12 while each other command
        // is drawn once in 12.
        switch (Pick(0, 11)) {
            case 0:
            case 1: PressEditorKey(editor_, EditorKey::Character, RandomText()); break;
            case 2:
                if (!DeletesEverything()) PressEditorKey(editor_, EditorKey::Backspace);
                break;
            case 3:
                if (!DeletesEverything()) PressEditorKey(editor_, EditorKey::Delete);
                break;
            case 4: PressEditorKey(editor_, EditorKey::Enter); break;
            case 5:
                if (!DeletesEverything()) CutCommand(editor_, clipboard_, messages_);
                break;
            case 6:
                FillClipboard();
                PasteInsertCommand(editor_, clipboard_, messages_);
                break;
            case 7:
                FillClipboard();
                if (lines().HasBlock()) {
                    const int size = lines().BlockLast() - lines().BlockFirst() + 1;
                    clipboard_.text.clear();
                    for (int i = 0; i < size; ++i) clipboard_.text += RandomText() + "\r\n";
                }
                PasteOverCommand(editor_, clipboard_, messages_);
                break;
            case 8: IndentCommand(editor_, messages_); break;
            case 9: UnindentCommand(editor_, messages_); break;
            case 10: PressEditorKey(editor_, Pick(0, 1) ? EditorKey::Home : EditorKey::End, {}, Pick(0, 1)); break;
            default: PressEditorKey(editor_, EditorKey::Other); break;
        }
    }

    std::mt19937 random_;
    ProgramEditor editor_;
    FakeClipboard clipboard_;
    FakeMessages messages_;
    std::vector<RecordedStep> steps_;
};

void ExpectSame(const Snapshot& actual, const Snapshot& expected, StepKind kind, bool checkCaret,
                const std::string& where) {
    ASSERT_EQ(actual.lines, expected.lines) << where << " " << StepKindName(kind);
    if (checkCaret) {
        EXPECT_EQ(actual.currentLine, expected.currentLine) << where << " " << StepKindName(kind);
        EXPECT_EQ(actual.caret, expected.caret) << where << " " << StepKindName(kind);
    }
}

void UndoAll(RandomEditor& run, std::size_t first, const std::string& where) {
    ProgramEditor& editor = run.editor();
    // i-- > first visits size-1 down to first, including first; with 60 steps and first 0 it runs
    // 59, 58, …, 0. Steps are undone newest first.
    for (std::size_t i = run.steps().size(); i-- > first;) {
        ASSERT_TRUE(editor.RefreshUndoRedoItems().undoEnabled) << where << " step " << i;
        editor.UndoStep();
        const RecordedStep& step = run.steps()[i];
        // The caret of an EDIT step is compared only in the pass named "first undo". After a Redo
        // only its lines are compared.
        const bool exactCaret = CaretIsExact(step.kind) || (step.kind == StepKind::EDIT && where == "first undo");
        ExpectSame(Take(editor.lines()), step.before, step.kind, exactCaret, where + " step " + std::to_string(i));
    }
    // Once the steps back to first are undone, nothing more may be undoable. In the ring test this
    // shows that the steps older than first were dropped from the history.
    EXPECT_FALSE(editor.RefreshUndoRedoItems().undoEnabled) << where;
}

void RedoAll(RandomEditor& run, std::size_t first) {
    ProgramEditor& editor = run.editor();
    for (std::size_t i = first; i < run.steps().size(); ++i) {
        ASSERT_TRUE(editor.RefreshUndoRedoItems().redoEnabled) << "redo step " << i;
        editor.RedoStep();
        const RecordedStep& step = run.steps()[i];
        ExpectSame(Take(editor.lines()), step.after, step.kind, CaretIsExact(step.kind),
                   "redo step " + std::to_string(i));
    }
    // After the newest step is redone, Redo must be disabled.
    EXPECT_FALSE(editor.RefreshUndoRedoItems().redoEnabled);
}

TEST(UndoRedoPropertyTest, UndoAllRedoAllUndoAllMatchTheSnapshots) {
    std::set<StepKind> kindsSeen;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomEditor run(seed);
        while (run.steps().size() < 60) {
            run.EditOnce();
            // An ASSERT inside EditOnce returns only from EditOnce, so the loop checks for the
            // fatal failure here and stops the test.
            if (::testing::Test::HasFatalFailure()) return;
        }
        for (const RecordedStep& step : run.steps()) kindsSeen.insert(step.kind);
        UndoAll(run, 0, "first undo");
        RedoAll(run, 0);
        UndoAll(run, 0, "second undo");
        // The run stops at the first seed that fails, so one fault does not repeat its messages
        // for the remaining seeds.
        if (::testing::Test::HasFailure()) return;
    }
    // kindsSeen collects the kinds from all 300 seeds. The random commands must produce nine
    // distinct kinds among them.
    EXPECT_EQ(kindsSeen.size(), 9u) << "the random edits must reach every kind of step";
}

TEST(UndoRedoPropertyTest, AFullRingUndoesTheNewestHundredSteps) {
    for (unsigned seed = 1000; seed < 1020; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomEditor run(seed);
        // EditOnce adds at most one step per call, so the loop stops with exactly 250 steps.
        while (run.steps().size() < 250) {
            run.EditOnce();
            if (::testing::Test::HasFatalFailure()) return;
        }
        // Only the newest kUndoRingSize - 1 steps are expected to be undoable. With 250 steps,
        // UndoAll starts at index 249 and stops at index 250 - (kUndoRingSize - 1).
        const std::size_t oldest = run.steps().size() - (kUndoRingSize - 1);
        UndoAll(run, oldest, "first undo");
        RedoAll(run, oldest);
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace velkor

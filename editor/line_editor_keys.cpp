/*
 * Maps one key press onto the program editor. PressEditorKey turns Tab into Down and hands the key
 * to ApplyLineRule. That function tries its rules in order: a movement key while a block is
 * selected only drops the block; page, Enter and arrow keys move the caret or split the line;
 * Backspace or Delete at a line edge joins lines; a deletion with a block deletes it. Any other
 * key clears the block, records or extends an EDIT step, and then EditCurrentLine changes the line
 * text or the in-line selection.
 */
#include "editor/line_editor_keys.h"

#include <algorithm>
#include <string>

#include "editor/line_text.h"

namespace velkor {

namespace {

int LineLength(const EditorLines& lines, int line) { return static_cast<int>(lines.LineText(line).size()); }

std::string Num(int value) { return std::to_string(value); }

bool IsMovementKey(EditorKey key) {
    return key == EditorKey::Enter || key == EditorKey::Left || key == EditorKey::Up || key == EditorKey::Right ||
           key == EditorKey::Down;
}

void PageUp(EditorLines& lines) {
    lines.ClearBlock();
    if (lines.CurrentLine() > kPageLines) lines.MoveCaret(lines.CurrentLine() - kPageLines, lines.Caret());
    lines.SetSelLength(0);
    lines.SetTopLine(lines.TopLine() > kPageLines ? lines.TopLine() - kPageLines : 1);
}

void PageDown(EditorLines& lines) {
    lines.ClearBlock();
    const int count = lines.LineCount();
    if (lines.CurrentLine() <= count - kPageLines) lines.MoveCaret(lines.CurrentLine() + kPageLines, lines.Caret());
    lines.SetSelLength(0);
    // Count 40 and top 10: 15 < 10 is false, so the top becomes 35. With top 20 the top becomes
    // 40, the last line.
    lines.SetTopLine(count - kPageLines < lines.TopLine() ? count : lines.TopLine() + kPageLines);
}

void SplitAtCaret(ProgramEditor& editor) {
    EditorLines& lines = editor.lines();
    const int n = lines.CurrentLine();
    // The step is recorded before the split, so it holds the line and caret column the split
    // happened at.
    editor.RecordStep("Split line " + Num(n), StepKind::SPLIT, "", n, lines.Caret());
    lines.SplitLine(n, lines.Caret(), true);
}

void CaretLeft(EditorLines& lines) {
    if (lines.SelLength() > 0) {
        // With an in-line selection, Left sets the caret to the selection's start instead of
        // stepping back one character.
        lines.SetCaret(lines.Caret());
    } else if (lines.Caret() > 0) {
        lines.SetCaret(lines.Caret() - 1);
    }
}

void CaretRight(EditorLines& lines) {
    if (lines.SelLength() > 0) {
        // With an in-line selection, Right sets the caret to the selection's end.
        lines.SetCaret(lines.Caret() + lines.SelLength());
    } else if (lines.Caret() < LineLength(lines, lines.CurrentLine())) {
        lines.SetCaret(lines.Caret() + 1);
    }
}

// Up leaves behind an empty last line it came from, so stepping down past
// the end and back up again leaves no trace.
void LineUp(EditorLines& lines) {
    const int n = lines.CurrentLine();
    if (n <= 1) return;
    const int column = lines.Caret();
    const bool dropLeftLine = n == lines.LineCount() && lines.LineText(n).empty();
    lines.SetCurrentLine(n - 1);
    if (dropLeftLine) lines.SetLineCount(n - 1);
    lines.SetCaret(column);
}

void LineDown(EditorLines& lines) {
    const int n = lines.CurrentLine();
    if (n < lines.LineCount()) {
        lines.MoveCaret(n + 1, lines.Caret());
    } else {
        // Down on the last line adds a line, so the caret can always move down. LineUp drops that
        // line again while it stays empty.
        lines.SetLineCount(n + 1);
        lines.MoveCaret(n + 1, 0);
    }
}

void JoinWithPrevious(ProgramEditor& editor) {
    EditorLines& lines = editor.lines();
    const int n = lines.CurrentLine();
    const int length = LineLength(lines, n - 1);
    editor.RecordStep("Concatenate lines " + Num(n - 1) + " && " + Num(n), StepKind::CONCATB, "", n - 1, length);
    lines.JoinLines(n - 1, length);
}

void JoinWithNext(ProgramEditor& editor) {
    EditorLines& lines = editor.lines();
    const int n = lines.CurrentLine();
    const int length = LineLength(lines, n);
    editor.RecordStep("Concatenate lines " + Num(n) + " && " + Num(n + 1), StepKind::CONCATD, "", n, length);
    lines.JoinLines(n, length);
}

void DeleteBlock(ProgramEditor& editor) {
    EditorLines& lines = editor.lines();
    const int a = lines.BlockFirst();
    // The block may reach past the last line. A block that starts beyond it holds nothing to
    // delete, so it is only cleared.
    const int b = std::min(lines.BlockLast(), lines.LineCount());
    if (a > b) {
        lines.ClearBlock();
        return;
    }
    // The block's text is taken before the lines go, so the DELBLOCK step keeps what Undo needs to
    // restore them.
    std::string text = editor.EditorLinesToText(a, b);
    editor.RecordStep("Delete lines " + Num(a) + "-" + Num(b), StepKind::DELBLOCK, std::move(text), a, b);
    lines.DeleteLines(a, b);
}

bool BackspaceJoins(const EditorLines& lines) {
    return !lines.HasBlock() && lines.Caret() == 0 && lines.SelLength() == 0 && lines.CurrentLine() > 1;
}

bool DeleteJoins(const EditorLines& lines) {
    const int n = lines.CurrentLine();
    // Joins only at the end of the line with no selection, and never on the last line, which has
    // no next line.
    return !lines.HasBlock() && lines.Caret() == LineLength(lines, n) && lines.SelLength() == 0 &&
           n < lines.LineCount();
}

// The rules that handle a key entirely; false leaves it to the line edit.
bool ApplyLineRule(ProgramEditor& editor, EditorKey key) {
    EditorLines& lines = editor.lines();
    const bool isDeletion = key == EditorKey::Backspace || key == EditorKey::Delete;
    // Enter counts as a movement key here, so with a block selected, Enter only drops the block
    // and does not split the line.
    if (lines.HasBlock() && IsMovementKey(key)) {
        lines.ClearBlock();
        lines.SetSelLength(0);
        return true;
    }
    switch (key) {
        case EditorKey::PageUp: PageUp(lines); return true;
        case EditorKey::PageDown: PageDown(lines); return true;
        case EditorKey::Enter: SplitAtCaret(editor); return true;
        case EditorKey::Left: CaretLeft(lines); return true;
        case EditorKey::Right: CaretRight(lines); return true;
        case EditorKey::Up: LineUp(lines); return true;
        case EditorKey::Down: LineDown(lines); return true;
        default: break;
    }
    if (key == EditorKey::Backspace && BackspaceJoins(lines)) {
        JoinWithPrevious(editor);
    } else if (key == EditorKey::Delete && DeleteJoins(lines)) {
        JoinWithNext(editor);
    } else if (isDeletion && lines.HasBlock()) {
        DeleteBlock(editor);
    } else {
        return false;
    }
    return true;
}

// Consecutive keys on one line form one EDIT step: while the step Undo would
// revert is an EDIT of this line, nothing new is recorded.
void RecordLineEdit(ProgramEditor& editor) {
    const EditorLines& lines = editor.lines();
    const int n = lines.CurrentLine();
    const Tundostep* last = StepToUndo(editor.CurrentProg());
    // The earlier EDIT step already holds this line's text from before its first key, so later
    // keys on the same line only mark the program unsaved.
    if (last != nullptr && last->kind == StepKind::EDIT && last->line == n) {
        editor.CurrentProg().saved = false;
        return;
    }
    editor.RecordStep("Edit line " + Num(n), StepKind::EDIT, lines.LineText(n), n, lines.Caret());
}

void ReplaceSelection(EditorLines& lines, const std::string& replacement) {
    std::string text = lines.LineText(lines.CurrentLine());
    const int start = lines.Caret();
    // Replaces SelLength characters at the caret. For "abcd" with caret 1, selection 2 and
    // replacement "X", the line becomes "aXd" and the caret 2. A caret past the line's end makes
    // std::string::replace throw std::out_of_range.
    text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(lines.SelLength()), replacement);
    lines.SetLineText(lines.CurrentLine(), std::move(text));
    lines.SetCaret(start + static_cast<int>(replacement.size()));
}

// What the line's own editor does with a key the rules left alone.
void EditCurrentLine(EditorLines& lines, EditorKey key, std::string_view typed, bool shift) {
    const int length = LineLength(lines, lines.CurrentLine());
    const bool selected = lines.SelLength() > 0;
    switch (key) {
        case EditorKey::Character: ReplaceSelection(lines, PrintableOnly(typed)); break;
        case EditorKey::Backspace:
            // Backspace without a selection first selects the character before the caret, then
            // deletes it through the same replacement path.
            if (!selected && lines.Caret() > 0) lines.SetInLineSelection(lines.Caret() - 1, 1);
            if (lines.SelLength() > 0) ReplaceSelection(lines, "");
            break;
        case EditorKey::Delete:
            if (!selected) lines.SetInLineSelection(lines.Caret(), 1);
            if (lines.SelLength() > 0) ReplaceSelection(lines, "");
            break;
        case EditorKey::Home:
            // Shift+Home selects from column 0 to the old selection's end. Plain Home puts the
            // caret at 0 with nothing selected.
            lines.SetInLineSelection(0, shift ? lines.Caret() + lines.SelLength() : 0);
            break;
        case EditorKey::End:
            // With length 10 and caret 3, Shift+End selects 3..9 (start 3, length 7). Plain End
            // puts the caret at 10.
            lines.SetInLineSelection(shift ? lines.Caret() : length, shift ? length - lines.Caret() : 0);
            break;
        default: break;
    }
}

}  // namespace

void PressEditorKey(ProgramEditor& editor, EditorKey key, std::string_view typed, bool shift) {
    // Tab behaves exactly like Down.
    if (key == EditorKey::Tab) key = EditorKey::Down;
    if (ApplyLineRule(editor, key)) return;
    // Typing while a block is selected edits the current line alone; the
    // block selection goes, so the key is recorded like any other.
    editor.lines().ClearBlock();
    // Recording comes before the edit, so a new EDIT step stores the line's text as it was before
    // this key.
    RecordLineEdit(editor);
    EditCurrentLine(editor.lines(), key, typed, shift);
}

}  // namespace velkor

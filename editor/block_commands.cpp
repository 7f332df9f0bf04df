/*
 * The Edit menu's whole-line block commands, built on EditorLines and the clipboard and message
 * ports. Each command first checks the block or the clipboard and, when it cannot run, shows a
 * message and returns. Otherwise it changes the lines through one EditorLines primitive and
 * records a matching step with the editor. That step's last two numbers hold the first and last
 * line of the range it touched.
 */
#include "editor/block_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/clipboard_text.h"
#include "editor/line_text.h"

namespace velkor {

namespace {

// A range of whole lines, numbered from 1, both ends included.
struct Block {
    int first = 0;
    int last = 0;
};

std::string Range(int first, int last) { return std::to_string(first) + "-" + std::to_string(last); }

// The selected block limited to the existing lines; false (after saying so)
// when there is none.
bool SelectedBlock(const EditorLines& lines, MessagePort& messages, Block& block) {
    // The end is cut to LineCount, so a block reaching past the last line still works. A block
    // starting beyond the end has first greater than last and is refused.
    block = {lines.BlockFirst(), std::min(lines.BlockLast(), lines.LineCount())};
    if (!lines.HasBlock() || block.first > block.last) {
        messages.ShowMessage(kNoLinesSelected);
        return false;
    }
    return true;
}

// The clipboard's lines; false (after saying so) when it holds no text.
bool ClipboardLines(const ClipboardPort& clipboard, MessagePort& messages, std::vector<std::string>& lines) {
    if (!clipboard.HasText()) {
        messages.ShowMessage(kClipboardNoText);
        return false;
    }
    lines = ClipboardTextToLines(clipboard.Text());
    return true;
}

void PutBlockOnClipboard(const EditorLines& lines, const Block& block, ClipboardPort& clipboard) {
    const auto& texts = lines.Texts();
    clipboard.SetText(LinesToClipboardText({texts.begin() + (block.first - 1), texts.begin() + block.last}));
}

// Joins the lines, each followed by kLineEnd, into the text form that InsertLines and SwapLines
// take and that their undo steps keep.
std::string EndedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

}  // namespace

void CopyCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages) {
    Block block;
    if (!SelectedBlock(editor.lines(), messages, block)) return;
    PutBlockOnClipboard(editor.lines(), block, clipboard);
}

void CutCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages) {
    EditorLines& lines = editor.lines();
    Block block;
    if (!SelectedBlock(lines, messages, block)) return;
    PutBlockOnClipboard(lines, block, clipboard);
    // The lines are captured as text before DeleteLines, so the DELBLOCK step can insert them back
    // on undo.
    std::string text = editor.EditorLinesToText(block.first, block.last);
    editor.RecordStep("Delete lines " + Range(block.first, block.last), StepKind::DELBLOCK, std::move(text),
                      block.first, block.last);
    lines.DeleteLines(block.first, block.last);
}

void PasteInsertCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages) {
    EditorLines& lines = editor.lines();
    std::vector<std::string> pasted;
    // A clipboard text that splits into no lines makes the command return without a message.
    if (!ClipboardLines(clipboard, messages, pasted) || pasted.empty()) return;
    const int first = std::min(lines.HasBlock() ? lines.BlockFirst() : lines.CurrentLine(), lines.LineCount());
    const int last = first + static_cast<int>(pasted.size()) - 1;
    const std::string text = EndedLines(pasted);
    // Inserting keeps the current line and the block where they are.
    const int currentLine = lines.CurrentLine();
    const int caret = lines.Caret();
    lines.InsertLines(first, last, text);
    lines.MoveCaret(currentLine, caret);
    editor.RecordStep("Paste Insert lines " + Range(first, last), StepKind::PASTEINSERT, text, first, last);
}

void PasteOverCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages) {
    EditorLines& lines = editor.lines();
    if (!lines.HasBlock()) {
        messages.ShowMessage(kNoLinesSelected);
        return;
    }
    std::vector<std::string> pasted;
    if (!ClipboardLines(clipboard, messages, pasted) || pasted.empty()) return;
    const int first = lines.BlockFirst();
    const int last = lines.BlockLast();
    if (last - first + 1 != static_cast<int>(pasted.size())) {
        messages.ShowMessage(kPasteWrongSize);
        return;
    }
    std::string text = EndedLines(pasted);
    // SwapLines leaves the replaced lines in text, so the recorded step holds the old lines and
    // undo swaps them back.
    lines.SwapLines(first, last, text);
    editor.RecordStep("Paste Over lines " + Range(first, last), StepKind::PASTEOVER, std::move(text), first, last);
}

namespace {

using IndentPrimitive = void (EditorLines::*)(int, int, std::string&);

// Shared body of Indent and Unindent. The primitive is called through a member pointer and fills
// flags with the lines it changed. The step keeps these flags, so undo applies the opposite
// primitive to just those lines.
void ShiftBlock(ProgramEditor& editor, MessagePort& messages, IndentPrimitive shift, const char* verb,
                StepKind kind) {
    EditorLines& lines = editor.lines();
    Block block;
    if (!SelectedBlock(lines, messages, block)) return;
    std::string flags;
    (lines.*shift)(block.first, block.last, flags);
    editor.RecordStep(verb + Range(block.first, block.last), kind, std::move(flags), block.first, block.last);
}

}  // namespace

void IndentCommand(ProgramEditor& editor, MessagePort& messages) {
    ShiftBlock(editor, messages, &EditorLines::IndentLines, "Indent lines ", StepKind::INDENT);
}

void UnindentCommand(ProgramEditor& editor, MessagePort& messages) {
    ShiftBlock(editor, messages, &EditorLines::UnindentLines, "Unindent lines ", StepKind::UNINDENT);
}

}  // namespace velkor

#pragma once
// The editor line model: the lines of the program being edited, numbered
// from 1 (there is always at least one), with the current line, the caret
// and in-line selection, the block selection of whole lines and the top
// visible line. Every command changes the lines through the primitives
// below, so Undo and Redo can replay them exactly.
//
// Lines are only ever added or removed at the end; line i always shows the
// number i, so moving a block means moving texts between lines.
#include <functional>
#include <string>
#include <vector>

namespace velkor {

// Told about every change so a view (the grid) can redraw just what moved.
class EditorLinesObserver {
public:
    virtual ~EditorLinesObserver() = default;
    virtual void LineTextsChanged(int /*first*/, int /*last*/) {}
    virtual void LineCountChanged(int /*oldCount*/, int /*newCount*/) {}
    virtual void CaretChanged() {}  // current line, caret or in-line selection
    virtual void BlockChanged() {}
    virtual void TopLineChanged() {}
};

class EditorLines {
public:
    EditorLines();

    // --- lines -----------------------------------------------------------
    int LineCount() const { return static_cast<int>(texts_.size()); }
    // Raising the count appends empty lines, lowering it drops the last
    // lines; the count never falls below 1.
    void SetLineCount(int count);
    bool ValidLine(int line) const { return line >= 1 && line <= LineCount(); }
    // The text of a line; a line outside 1..LineCount reads as empty.
    const std::string& LineText(int line) const;
    // Writing beyond the last line first raises the count to that line.
    void SetLineText(int line, std::string text);
    // All texts in order: line i is at index i - 1.
    const std::vector<std::string>& Texts() const { return texts_; }
    // One empty line, line 1 current, caret 0, no block, top line 1.
    void Reset();
    // The whole program replaced (New, Load, examples, the autoformatter):
    // as Reset, then the given lines (one empty line when there are none).
    void ReplaceLines(std::vector<std::string> texts);

    // --- caret and in-line selection --------------------------------------
    int CurrentLine() const { return currentLine_; }
    // Makes a line current (clamped to 1..LineCount); the caret is kept
    // inside the new line and the in-line selection is cleared.
    void SetCurrentLine(int line);
    // Characters before the caret (the start of any in-line selection).
    int Caret() const { return caret_; }
    void SetCaret(int pos);  // clamped to 0..length; selection cleared
    int SelLength() const { return selLength_; }
    // Selects `length` characters from `start` on the current line.
    void SetInLineSelection(int start, int length);
    void SetSelLength(int length) { SetInLineSelection(caret_, length); }
    // Current line and caret in one step.
    void MoveCaret(int line, int pos);

    // --- block selection of whole lines ------------------------------------
    bool HasBlock() const { return blockFirst_ > 0; }
    int BlockFirst() const { return blockFirst_; }  // 0 when there is none
    int BlockLast() const { return blockLast_; }    // 0 when there is none
    void SelectBlock(int first, int last);          // order is normalised
    void ClearBlock();                              // the caret keeps its line

    // --- scrolling ----------------------------------------------------------
    int TopLine() const { return topLine_; }
    void SetTopLine(int line);  // clamped to 1..LineCount

    // --- primitives -----------------------------------------------------------
    // Line n becomes n + n+1; the caret goes to p on line n.
    void JoinLines(int n, int p);
    // Characters from p on move to a new line n+1; the caret goes to the start
    // of the new line (caretDown) or the end of line n.
    void SplitLine(int n, int p, bool caretDown);
    // Removes lines a..b (one empty line stays when all go); line a current.
    void DeleteLines(int a, int b);
    // Opens b-a+1 lines at a and writes the carriage-return-ended pieces of
    // text into them; a last piece without carriage return is ignored.
    void InsertLines(int a, int b, const std::string& text);
    // Exchanges lines a..b with the lines of text; text receives the old ones.
    void SwapLines(int a, int b, std::string& text);
    // One blank in front of each line whose flag is 1 (all when flags are
    // empty); flags receive what was done.
    void IndentLines(int a, int b, std::string& flags);
    // Removes one leading blank where the flag is 1 (all when flags are
    // empty) and the line has one; flags receive what was done.
    void UnindentLines(int a, int b, std::string& flags);

    void SetObserver(EditorLinesObserver* observer) { observer_ = observer; }
    // Told when the line primitives move lines: the lines from `first` on
    // moved by `delta`; with a negative delta, lines first + delta to
    // first - 1 are gone. Marks kept by line number follow their lines.
    void SetLinesMovedListener(std::function<void(int first, int delta)> listener) {
        linesMoved_ = std::move(listener);
    }
    // Told after any change of the texts or the number of lines, whatever
    // command made it (a second listener beside the view's observer).
    void SetTextsChangedListener(std::function<void()> listener) { textsChanged_ = std::move(listener); }

private:
    std::string& MutableText(int line) { return texts_[static_cast<std::size_t>(line - 1)]; }
    void GrowTo(int count);
    void ClampCaret();
    void NotifyTexts(int first, int last);
    void NotifyCount(int oldCount);
    void NotifyCaret();
    void NotifyBlock();

    std::vector<std::string> texts_;
    int currentLine_ = 1;
    int caret_ = 0;
    int selLength_ = 0;
    int blockFirst_ = 0;
    int blockLast_ = 0;
    int topLine_ = 1;
    EditorLinesObserver* observer_ = nullptr;
    std::function<void(int, int)> linesMoved_;
    std::function<void()> textsChanged_;
    void NotifyMoved(int first, int delta) {
        if (linesMoved_) linesMoved_(first, delta);
    }
};

}  // namespace velkor

/*
 * Holds the program's line texts in a vector (line n at index n - 1), along with the current line,
 * caret, in-line selection, block and top line. Changes are reported to the observer, and changes
 * to the texts or the count also reach the texts-changed listener.
 */
#include "editor/editor_lines.h"

#include <algorithm>
#include <utility>

namespace velkor {

namespace {
// LineText returns a reference, so every out-of-range line reads this one shared empty string.
const std::string kNoText;
}

// Starts with one empty line, so LineCount is at least 1 from the start.
EditorLines::EditorLines() : texts_(1) {}

void EditorLines::GrowTo(int count) {
    if (count <= LineCount()) return;
    const int oldCount = LineCount();
    texts_.resize(static_cast<std::size_t>(count));
    NotifyCount(oldCount);
}

void EditorLines::SetLineCount(int count) {
    count = std::max(count, 1);
    const int oldCount = LineCount();
    if (count == oldCount) return;
    texts_.resize(static_cast<std::size_t>(count));
    // After shrinking, the current and top lines are pulled back inside the new count, and the
    // caret is clamped to the current line's length.
    if (currentLine_ > count) currentLine_ = count;
    topLine_ = std::min(topLine_, count);
    ClampCaret();
    NotifyCount(oldCount);
}

const std::string& EditorLines::LineText(int line) const {
    return ValidLine(line) ? texts_[static_cast<std::size_t>(line - 1)] : kNoText;
}

void EditorLines::SetLineText(int line, std::string text) {
    if (line < 1) return;
    GrowTo(line);
    MutableText(line) = std::move(text);
    // A shorter text on the current line could leave the caret past its end.
    if (line == currentLine_) ClampCaret();
    NotifyTexts(line, line);
}

void EditorLines::Reset() { ReplaceLines({}); }

void EditorLines::ReplaceLines(std::vector<std::string> texts) {
    const int oldCount = LineCount();
    texts_ = std::move(texts);
    if (texts_.empty()) texts_.emplace_back();
    currentLine_ = 1;
    caret_ = 0;
    selLength_ = 0;
    blockFirst_ = blockLast_ = 0;
    topLine_ = 1;
    NotifyCount(oldCount);
    NotifyTexts(1, LineCount());
    NotifyBlock();
    NotifyCaret();
    if (observer_) observer_->TopLineChanged();
}

void EditorLines::SetCurrentLine(int line) {
    currentLine_ = std::clamp(line, 1, LineCount());
    selLength_ = 0;
    ClampCaret();
    NotifyCaret();
}

void EditorLines::SetCaret(int pos) { SetInLineSelection(pos, 0); }

void EditorLines::SetInLineSelection(int start, int length) {
    const int lineLength = static_cast<int>(LineText(currentLine_).size());
    caret_ = std::clamp(start, 0, lineLength);
    // On a 10-character line, start 7 with length 5 gives caret 7 and selLength 3.
    selLength_ = std::clamp(length, 0, lineLength - caret_);
    NotifyCaret();
}

void EditorLines::MoveCaret(int line, int pos) {
    currentLine_ = std::clamp(line, 1, LineCount());
    SetCaret(pos);
}

void EditorLines::ClampCaret() {
    const int lineLength = static_cast<int>(LineText(currentLine_).size());
    caret_ = std::clamp(caret_, 0, lineLength);
    selLength_ = std::clamp(selLength_, 0, lineLength - caret_);
}

void EditorLines::SelectBlock(int first, int last) {
    // Order is normalised and first raised to 1: (5, 2) gives 2..5, and (0, 0) gives 1..1.
    if (first > last) std::swap(first, last);
    if (first < 1) first = 1;
    if (last < first) last = first;
    blockFirst_ = first;
    blockLast_ = last;
    NotifyBlock();
}

void EditorLines::ClearBlock() {
    if (!HasBlock()) return;
    blockFirst_ = blockLast_ = 0;
    NotifyBlock();
}

void EditorLines::SetTopLine(int line) {
    const int top = std::clamp(line, 1, LineCount());
    if (top == topLine_) return;
    topLine_ = top;
    if (observer_) observer_->TopLineChanged();
}

void EditorLines::NotifyTexts(int first, int last) {
    if (first > last) return;
    if (observer_) observer_->LineTextsChanged(first, last);
    if (textsChanged_) textsChanged_();
}

void EditorLines::NotifyCount(int oldCount) {
    if (oldCount == LineCount()) return;
    if (observer_) observer_->LineCountChanged(oldCount, LineCount());
    if (textsChanged_) textsChanged_();
}

void EditorLines::NotifyCaret() {
    if (observer_) observer_->CaretChanged();
}

void EditorLines::NotifyBlock() {
    if (observer_) observer_->BlockChanged();
}

}  // namespace velkor

// The primitives by which every command changes the editor lines. Each one
// touches only the lines it names and those it must move; a line number
// beyond the last line first raises the count (nothing is ever written
// outside the list of lines).
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "editor/editor_lines.h"
#include "editor/line_text.h"

namespace velkor {

namespace {

// The flag strings of IndentLines and UnindentLines hold one of these per line: kFlagDone for a
// line that was changed, kFlagLeft for one left as it was.
constexpr char kFlagDone = '\x01';
constexpr char kFlagLeft = '\x00';

// The pieces of text that end in a carriage return, at most `limit` of them.
std::vector<std::string> EndedPieces(std::string_view text, int limit) {
    std::vector<std::string> pieces;
    std::string_view piece;
    bool ended = false;
    // A final piece without a carriage return is dropped: "a\rb\rc" gives {"a", "b"}.
    while (static_cast<int>(pieces.size()) < limit && TakeLinePiece(text, piece, ended) && ended) {
        pieces.emplace_back(piece);
    }
    return pieces;
}

// The next indent flag; code 1 once the flags are used up.
char TakeFlag(std::string& flags, std::size_t& next) {
    // An empty flags string therefore treats every line as to be changed.
    return next < flags.size() ? flags[next++] : kFlagDone;
}

}  // namespace

void EditorLines::JoinLines(int n, int p) {
    if (n < 1) return;
    // With line n beyond the list, GrowTo raises the count first. There is then no line n + 1 to
    // join, so only the caret moves.
    GrowTo(n);
    if (n < LineCount()) {
        const int oldCount = LineCount();
        MutableText(n) += MutableText(n + 1);
        // Index n is line n + 1, because line numbers start at 1. Its text has just been appended
        // to line n, and the lines from n + 2 on move up by one.
        texts_.erase(texts_.begin() + n);
        NotifyMoved(n + 2, -1);
        NotifyTexts(n, LineCount());
        NotifyCount(oldCount);
        if (topLine_ > LineCount()) SetTopLine(LineCount());
    }
    MoveCaret(n, p);
}

void EditorLines::SplitLine(int n, int p, bool caretDown) {
    if (n < 1) return;
    GrowTo(n);
    std::string& text = MutableText(n);
    // The split column is clamped to the line. The rest after it becomes the new line n + 1.
    const auto at = static_cast<std::size_t>(std::clamp(p, 0, static_cast<int>(text.size())));
    std::string rest = text.substr(at);
    text.resize(at);
    const int oldCount = LineCount();
    texts_.insert(texts_.begin() + n, std::move(rest));
    NotifyMoved(at == 0 ? n : n + 1, 1);  // split at its start, the line's text moves down
    NotifyCount(oldCount);
    NotifyTexts(n, LineCount());
    // caretDown puts the caret at the start of the new line. Otherwise the caret stays on line n
    // at the split column.
    if (caretDown) {
        MoveCaret(n + 1, 0);
    } else {
        MoveCaret(n, static_cast<int>(at));
    }
}

void EditorLines::DeleteLines(int a, int b) {
    ClearBlock();
    a = std::max(a, 1);
    b = std::min(b, LineCount());
    if (a <= b) {
        const int oldCount = LineCount();
        // Deleting every line leaves one empty line, so the list never becomes empty.
        if (b - a + 1 == oldCount) {
            texts_.assign(1, std::string());
        } else {
            texts_.erase(texts_.begin() + (a - 1), texts_.begin() + b);
        }
        NotifyMoved(b + 1, a - b - 1);
        NotifyCount(oldCount);
        // The upper bound is at least a, so the range stays valid when the deleted lines were the
        // last ones.
        NotifyTexts(a, std::max(LineCount(), a));
        if (topLine_ > LineCount()) SetTopLine(LineCount());
    }
    MoveCaret(a, 0);
}

void EditorLines::InsertLines(int a, int b, const std::string& text) {
    const int c = b - a + 1;
    if (a < 1 || c < 1) return;
    const int oldCount = LineCount();
    if (a <= oldCount) {
        texts_.insert(texts_.begin() + (a - 1), static_cast<std::size_t>(c), std::string());
    } else {
        texts_.resize(static_cast<std::size_t>(std::max(oldCount + c, a + c - 1)));
    }
    // At most c pieces fill the inserted lines. Lines without a piece stay empty.
    std::vector<std::string> pieces = EndedPieces(text, c);
    std::move(pieces.begin(), pieces.end(), texts_.begin() + (a - 1));
    NotifyMoved(a, c);
    NotifyCount(oldCount);
    NotifyTexts(a, LineCount());
    MoveCaret(a, 0);
}

void EditorLines::SwapLines(int a, int b, std::string& text) {
    const int c = b - a + 1;
    if (a < 1 || c < 1) return;
    // GrowTo(a - 1) makes line a - 1 exist, so texts_.begin() + (a - 1) is at most end() even when
    // the block starts past the last line.
    GrowTo(a - 1);
    const int oldCount = LineCount();
    std::vector<std::string> pieces = EndedPieces(text, c);
    // Block lines that exist: a = 2, b = 4 and 10 lines give 3. A block wholly past the end gives
    // 0.
    const int existing = std::max(0, std::min(b, oldCount) - a + 1);

    std::string collected;
    const auto first = texts_.begin() + (a - 1);
    for (auto line = first; line != first + existing; ++line) {
        collected += *line;
        collected += kLineEnd;
    }
    // The block's existing lines become the pieces: as many as there are
    // pieces, surplus block lines removed, missing ones added.
    const int common = std::min(existing, static_cast<int>(pieces.size()));
    std::move(pieces.begin(), pieces.begin() + common, first);
    if (existing > common) {
        texts_.erase(first + common, first + existing);
    } else {
        texts_.insert(first + common, std::make_move_iterator(pieces.begin() + common),
                      std::make_move_iterator(pieces.end()));
    }
    // Erasing the whole list with no pieces to put back would leave no line. One empty line keeps
    // the count at least 1.
    if (texts_.empty()) texts_.emplace_back();
    // The caller's text is replaced by the block's former lines, each ending in a carriage return.
    text = std::move(collected);
    NotifyCount(oldCount);
    NotifyTexts(a, std::max(LineCount(), a));
    if (topLine_ > LineCount()) SetTopLine(LineCount());
    if (currentLine_ > LineCount()) currentLine_ = LineCount();
    ClampCaret();
    SetSelLength(0);
}

void EditorLines::IndentLines(int a, int b, std::string& flags) {
    std::string done;
    std::size_t next = 0;
    for (int i = a; i <= b; ++i) {
        char flag = TakeFlag(flags, next);
        // Lines past the end are never created here. They are always flagged as left alone.
        if (!ValidLine(i)) flag = kFlagLeft;
        done.push_back(flag);
        if (flag == kFlagDone) MutableText(i).insert(0, 1, ' ');
    }
    flags = std::move(done);
    if (a <= b) NotifyTexts(std::max(a, 1), std::min(b, LineCount()));
    if (currentLine_ >= a && currentLine_ <= b) ClampCaret();
    SetSelLength(0);
}

void EditorLines::UnindentLines(int a, int b, std::string& flags) {
    std::string done;
    std::size_t next = 0;
    for (int i = a; i <= b; ++i) {
        char flag = TakeFlag(flags, next);
        // Only a line that starts with a space loses one, even when its flag asks for the change.
        if (!ValidLine(i) || LineText(i).empty() || LineText(i).front() != ' ') flag = kFlagLeft;
        done.push_back(flag);
        if (flag == kFlagDone) MutableText(i).erase(0, 1);
    }
    flags = std::move(done);
    if (a <= b) NotifyTexts(std::max(a, 1), std::min(b, LineCount()));
    if (currentLine_ >= a && currentLine_ <= b) ClampCaret();
    SetSelLength(0);
}

}  // namespace velkor

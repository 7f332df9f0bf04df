/*
 * A scroll area that paints the current program's lines as rows. Each row has a number column with
 * a breakpoint dot, then syntax-coloured text, with the block, the stopped line, the error mark,
 * and the current line's caret and selection drawn over it. It is the line model's observer, so
 * model changes return through LineTextsChanged, LineCountChanged, CaretChanged, BlockChanged and
 * TopLineChanged. These invalidate the colouring cache and repaint only the rows affected. The
 * vertical scroll bar and the model's top line are kept equal in both directions, and syncing_
 * stops the echo between SyncScrollBar and scrollContentsBy. Key presses go through
 * TranslateGridKey to PressEditorKey; mouse presses and drags go to drag_.
 */
#include "ui/editing/turtle_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStaticText>
#include <algorithm>

#include "editor/program_editor.h"
#include "ui/editing/grid_keys.h"
#include "ui/editing/text_palette.h"

namespace velkor::ui {

namespace {

constexpr int kCellPadding = 3;
const QColor kBlockBackground(0, 0, 255);
const QColor kBlockText(255, 255, 255);
// Strong enough to find the stopped line from the back of a classroom.
const QColor kStoppedBackground(255, 200, 0);

// Latin-1 maps each byte to one QChar, so the model's byte positions for the caret and spans index
// the QString directly.
QString RowText(const EditorLines& lines, int line) { return QString::fromLatin1(lines.LineText(line)); }

}  // namespace

TurtleGrid::TurtleGrid(ProgramEditor& editor, QWidget* parent) : QAbstractScrollArea(parent), editor_(editor) {
    setObjectName("TurtleGrid");
    setFrameShape(QFrame::NoFrame);  // grid and viewport share coordinates
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always shown, the viewport width, and with it ScrollOffset, does not change as
    // the program grows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setTracking(true);
    setFocusPolicy(Qt::ClickFocus);  // no part in the Tab order
    viewport()->setCursor(Qt::IBeamCursor);
    QFont font("Courier New", 10);
    font.setStyleHint(QFont::TypeWriter);
    SetProgramFont(font);
    // The grid must not outlive the editor's lines; the destructor unregisters it.
    lines().SetObserver(this);
}

TurtleGrid::~TurtleGrid() { lines().SetObserver(nullptr); }

EditorLines& TurtleGrid::lines() const { return editor_.lines(); }

void TurtleGrid::SetProgramFont(const QFont& font) {
    // Cached pieces were laid out and measured for the old font.
    pieces_.clear();
    setFont(font);
    viewport()->setFont(font);
    // A font 16 pixels high gives 19-pixel rows.
    rowHeight_ = QFontMetrics(font).height() + 3;
    FitNumberColumn();
    SyncScrollBar();
    viewport()->update();
}

// Room for the breakpoint dot and the widest number the program may show
// (at least three digits, so the column does not jump at line 100).
void TurtleGrid::FitNumberColumn() {
    // A 1234-line program needs 4 digits; a 42-line one still gets 3.
    const int digits = std::max(3, static_cast<int>(QString::number(lines().LineCount()).size()));
    const int number = QFontMetrics(font()).horizontalAdvance(QString(digits, QChar('9')));
    // 3 pixels of margin, the dot (half a row, at least 4), and a 2-pixel gap: 19-pixel rows give
    // 3 + 9 + 2 = 14.
    const int dot = 3 + std::max(rowHeight_ / 2, 4) + 2;
    // For example, 14 + 24 + 3 + 1 = 42, raised to kNumberColumnWidth if that is larger.
    const int width = std::max(kNumberColumnWidth, dot + number + kCellPadding + 1);
    // Unchanged widths skip the repaint.
    if (width == numberColumnWidth_) return;
    numberColumnWidth_ = width;
    viewport()->update();
}

// At least one row, so a viewport shorter than a row still scrolls and pages sensibly.
int TurtleGrid::VisibleRows() const { return std::max(viewport()->height() / rowHeight_, 1); }

void TurtleGrid::Reload() {
    // The whole program may be new, so all cached colouring goes.
    colouring_.Invalidate(1);
    FitNumberColumn();
    SyncScrollBar();
    viewport()->update();
}

void TurtleGrid::ShowCurrentLine() {
    const int line = lines().CurrentLine();
    const int rows = VisibleRows();
    if (line < lines().TopLine()) {
        lines().SetTopLine(line);
    } else if (line >= lines().TopLine() + rows) {
        lines().SetTopLine(line - rows + 1);
    }
    SyncScrollBar();
}

// The scroll bar shows the model's top line; a top line the grid cannot show
// (past the last full page) is taken back to what is shown.
void TurtleGrid::SyncScrollBar() {
    // setRange and setValue can fire scrollContentsBy, and SetTopLine can come back through
    // TopLineChanged; the flag stops both loops.
    if (syncing_) return;
    syncing_ = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(1, std::max(1, lines().LineCount() - VisibleRows() + 1));
    bar->setPageStep(VisibleRows());
    bar->setSingleStep(1);
    bar->setValue(lines().TopLine());
    // setValue clamps, so a top line of 45 becomes 31 and is written back to the model.
    if (bar->value() != lines().TopLine()) lines().SetTopLine(bar->value());
    syncing_ = false;
    viewport()->update();
}

// The deltas are ignored; the bar's value is the new top line.
void TurtleGrid::scrollContentsBy(int, int) {
    if (syncing_) return;
    syncing_ = true;
    lines().SetTopLine(verticalScrollBar()->value());
    syncing_ = false;
    viewport()->update();
}

QRect TurtleGrid::TextCellRect(int line) const {
    // Lines above the top line give negative rows, so their rects lie off screen.
    const int row = line - lines().TopLine();
    return {numberColumnWidth_, row * rowHeight_, viewport()->width() - numberColumnWidth_, rowHeight_};
}

int TurtleGrid::TextX() const { return numberColumnWidth_ + kCellPadding; }

// The current line scrolls sideways when its caret would leave the cell.
int TurtleGrid::ScrollOffset() const {
    const QFontMetrics metrics(font());
    const QString text = RowText(lines(), lines().CurrentLine());
    const int caretX = metrics.horizontalAdvance(text.left(lines().Caret()));
    // For example, a 400-pixel viewport with TextX 45 leaves room for 349 pixels, so a caret at
    // 400 shifts the line left by 51.
    const int room = std::max(viewport()->width() - TextX() - 2 * kCellPadding, 1);
    return std::max(0, caretX - room);
}

int TurtleGrid::CaretFromX(int x) const {
    const QFontMetrics metrics(font());
    const QString text = RowText(lines(), lines().CurrentLine());
    // A viewport x becomes a text x, including the current line's sideways scroll.
    const int wanted = x - TextX() + ScrollOffset();
    int best = 0;
    // The caret goes after a character once x passes its midpoint: with 8-pixel characters, x 13
    // passes the midpoints at 4 and 12 but not 20, so the caret goes to 2.
    for (int pos = 1; pos <= text.size(); ++pos) {
        const int left = metrics.horizontalAdvance(text.left(pos - 1));
        const int right = metrics.horizontalAdvance(text.left(pos));
        if (wanted >= (left + right) / 2) best = pos;
    }
    return best;
}

GridGeometry TurtleGrid::Geometry() const { return {rowHeight_, width(), height()}; }

void TurtleGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().base());
    paintedCurrentLine_ = lines().CurrentLine();
    // Only the rows the repaint asks for: a key press usually touches one.
    const int firstRow = event->rect().top() / rowHeight_;
    // The upper bound is exclusive: a rect from 38 to 56 with 19-pixel rows paints just row 2.
    const int rows = event->rect().bottom() / rowHeight_ + 1;
    for (int row = firstRow; row < rows; ++row) {
        const int line = lines().TopLine() + row;
        // Rows below the last line keep the background.
        if (line > lines().LineCount()) break;
        PaintRow(painter, line, row * rowHeight_);
    }
    painter.setPen(palette().window().color());
    painter.drawLine(numberColumnWidth_ - 1, 0, numberColumnWidth_ - 1, viewport()->height());
    // The right-hand separator is drawn only once a text column width has been set.
    if (textColumnWidth_ > 0) {
        const int right = numberColumnWidth_ + textColumnWidth_;
        painter.drawLine(right, 0, right, viewport()->height());
    }
}

void TurtleGrid::PaintRow(QPainter& painter, int line, int y) const {
    // The stopped-line fill spans the full width and goes down first, so the dot, the number and
    // the text stay on top of it.
    if (marks_.stoppedLine && marks_.stoppedLine() == line)
        painter.fillRect(QRect(0, y, viewport()->width(), rowHeight_), kStoppedBackground);
    if (marks_.breakpoint && marks_.breakpoint(line)) {
        const int size = std::max(rowHeight_ / 2, 4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 0, 0));
        painter.drawEllipse(QRect(3, y + (rowHeight_ - size) / 2, size, size));
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(palette().text().color());
    painter.drawText(QRect(0, y, numberColumnWidth_ - kCellPadding - 1, rowHeight_), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(line));
    const QRect cell = TextCellRect(line);
    // Block rows are plain white on blue and return early, so the block hides colouring, the error
    // mark and the caret.
    const bool inBlock = lines().HasBlock() && line >= lines().BlockFirst() && line <= lines().BlockLast();
    if (inBlock) {
        painter.fillRect(cell, kBlockBackground);
        painter.setPen(kBlockText);
        painter.drawText(cell.adjusted(kCellPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, RowText(lines(), line));
        return;
    }
    if (line == errorMark_.line) painter.fillRect(cell, ErrorLineTint());
    // Only the current line is drawn with the sideways scroll; other rows start at TextX.
    if (line == lines().CurrentLine()) {
        PaintCurrentLine(painter, cell);
        return;
    }
    painter.save();
    // The clip keeps long lines out of the number column and out of the rows next to them.
    painter.setClipRect(cell);
    DrawColouredText(painter, TextX(), cell, line);
    DrawErrorUnderline(painter, TextX(), cell, line);
    painter.restore();
}

void TurtleGrid::PaintCurrentLine(QPainter& painter, const QRect& cell) const {
    const QFontMetrics metrics(font());
    const int line = lines().CurrentLine();
    const QString text = RowText(lines(), line);
    const int left = TextX() - ScrollOffset();
    painter.save();
    painter.setClipRect(cell);
    // The selection runs SelLength characters to the right of the caret.
    if (lines().SelLength() > 0) {
        const int from = left + metrics.horizontalAdvance(text.left(lines().Caret()));
        const int to = left + metrics.horizontalAdvance(text.left(lines().Caret() + lines().SelLength()));
        painter.fillRect(QRect(from, cell.top() + 1, to - from, cell.height() - 2), palette().highlight());
    }
    DrawColouredText(painter, left, cell, line);
    DrawErrorUnderline(painter, left, cell, line);
    // The caret is drawn only while the grid has focus.
    if (hasFocus()) {
        painter.setPen(palette().text().color());
        const int caretX = left + metrics.horizontalAdvance(text.left(lines().Caret()));
        painter.drawLine(caretX, cell.top() + 2, caretX, cell.bottom() - 2);
    }
    painter.restore();
}

// This runs for every visible row on every key press, so each piece of a
// row is laid out once and kept: rows repeat the same names and brackets.
void TurtleGrid::DrawColouredText(QPainter& painter, int left, const QRect& cell, int line) const {
    const QFontMetrics metrics(font());
    const QString text = RowText(lines(), line);
    const int top = cell.top() + (cell.height() - metrics.height()) / 2;
    int x = left;
    const auto draw = [&](int from, int to, TextClass textClass) {
        if (to <= from) return;
        const TextPiece& piece = Piece(text.mid(from, to - from));
        painter.setPen(TextClassColour(textClass));
        painter.drawStaticText(QPoint(x, top), piece.text);
        x += piece.advance;
    };
    const auto source = [this](int l) -> const std::string& { return lines().LineText(l); };
    int done = 0;
    // Gaps before, between and after the spans are drawn Plain: a keyword span [4, 9) on a
    // 12-character line draws 0-4 plain, 4-9 keyword and 9-12 plain.
    for (const ClassSpan& span : colouring_.Line(line, source)) {
        draw(done, span.first, TextClass::Plain);
        draw(span.first, span.end, span.textClass);
        done = span.end;
    }
    draw(done, static_cast<int>(text.size()), TextClass::Plain);
}

const TurtleGrid::TextPiece& TurtleGrid::Piece(const QString& text) const {
    constexpr int kMaxPieces = 4096;
    auto found = pieces_.find(text);
    if (found != pieces_.end()) return *found;
    // When the cache is full it is emptied completely rather than losing one entry.
    if (pieces_.size() >= kMaxPieces) pieces_.clear();
    TextPiece piece{QStaticText(text), QFontMetrics(font()).horizontalAdvance(text)};
    // QStaticText would otherwise guess rich text, so text such as "<b>" in a program would not be
    // drawn as written.
    piece.text.setTextFormat(Qt::PlainText);
    piece.text.prepare(QTransform(), font());
    return *pieces_.insert(text, piece);
}

void TurtleGrid::DrawErrorUnderline(QPainter& painter, int left, const QRect& cell, int line) const {
    // A first of -1 means the lexeme was not found: the line is tinted but not underlined.
    if (line != errorMark_.line || errorMark_.first < 0) return;
    const QFontMetrics metrics(font());
    const QString text = RowText(lines(), line);
    // Marks beyond the line's length are clamped: first 30 on a 20-character line becomes 20.
    const int first = std::clamp(errorMark_.first, 0, static_cast<int>(text.size()));
    int from = left + metrics.horizontalAdvance(text.left(first));
    int to = left + metrics.horizontalAdvance(text.left(std::max(errorMark_.end, first)));
    // A mark at the end of the line (something missing there) still shows.
    if (to - from < metrics.averageCharWidth()) to = from + metrics.averageCharWidth();
    // The baseline sits just under the text, but never below the cell.
    const int base = std::min(cell.top() + (cell.height() + metrics.ascent()) / 2 + 2, cell.bottom() - 1);
    QPainterPath wave;
    wave.moveTo(from, base);
    // A zigzag that steps 2 pixels across and alternates between base - 2 and base.
    for (int x = from, step = 0; x < to; x += 2, ++step) wave.lineTo(x + 2, base + ((step % 2 == 0) ? -2 : 0));
    painter.setPen(QPen(ErrorUnderline(), 1));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPath(wave);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void TurtleGrid::SetIntegerRef(bool on) {
    colouring_.SetIntegerRef(on);
    // This setting can change classes anywhere, so all cached colouring is dropped.
    colouring_.Invalidate(1);
    viewport()->update();
}

void TurtleGrid::MarkError(const ErrorMark& mark) {
    errorMark_ = mark;
    viewport()->update();
}

void TurtleGrid::MarkLexeme(int line, int ordinal, const std::string& lexemeText) {
    // Out-of-range lines are ignored without any mark.
    if (line < 1 || line > lines().LineCount()) return;
    const auto source = [this](int l) -> const std::string& { return lines().LineText(l); };
    ErrorMark mark{line, -1, -1};
    if (const std::optional<LexSpan> span = colouring_.LexemeSpan(line, ordinal, source)) {
        const std::string written = lines().LineText(line).substr(static_cast<std::size_t>(span->first),
                                                                  static_cast<std::size_t>(span->end - span->first));
        // The lexeme is underlined only when the text at its span starts with lexemeText:
        // "forward" against the written "forwar" leaves just the line tint.
        if (lexemeText.empty() || written.substr(0, lexemeText.size()) == lexemeText) {
            mark.first = span->first;
            mark.end = span->end;
        }
    }
    // Block rows return before the error tint is drawn, so a block here would hide the mark.
    lines().ClearBlock();
    lines().MoveCaret(line, std::max(mark.first, 0));
    ShowCurrentLine();
    MarkError(mark);
}

void TurtleGrid::ClearErrorMark() {
    if (errorMark_.line == 0) return;
    errorMark_ = {};
    viewport()->update();
}

void TurtleGrid::keyPressEvent(QKeyEvent* event) {
    const std::optional<GridKey> key = TranslateGridKey(*event);
    if (!key) {
        // Ignored events go on to the parent, for example to menu shortcuts.
        event->ignore();
        return;
    }
    PressEditorKey(editor_, key->key, key->typed, key->shift);
    // Page keys only need the bar brought to the model's top line; other keys scroll just enough
    // to keep the current line in view.
    if (key->key == EditorKey::PageUp || key->key == EditorKey::PageDown) {
        SyncScrollBar();
    } else {
        ShowCurrentLine();
    }
    viewport()->update();
    event->accept();
    // Emitted for caret moves too, so listeners refresh after any key.
    emit Edited();
}

void TurtleGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    const int line = lines().TopLine() + at.y() / rowHeight_;
    // Presses below the last line, and presses of other buttons, leave the caret alone but still
    // reach drag_.
    if (left && at.y() >= 0 && line <= lines().LineCount()) {
        lines().ClearBlock();
        lines().SetCurrentLine(line);
        // CaretFromX measures the current line, so the line must be set first.
        lines().SetCaret(CaretFromX(at.x()));
    }
    drag_.TurtleGridMouseDown(lines(), left, at.x(), at.y(), Geometry());
    viewport()->update();
}

void TurtleGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    drag_.TurtleGridMouseMove(lines(), event->buttons().testFlag(Qt::LeftButton), at.x(), at.y(), Geometry());
    // The bar is brought to the model after every move, so it follows any top-line change the drag
    // made.
    SyncScrollBar();
}

void TurtleGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int line = lines().TopLine() + at.y() / rowHeight_;
    // A left double-click on a line's number emits NumberDoubleClicked; elsewhere the default
    // handling runs.
    if (event->button() == Qt::LeftButton && at.x() < numberColumnWidth_ && at.y() >= 0 &&
        line <= lines().LineCount()) {
        emit NumberDoubleClicked(line);
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void TurtleGrid::mouseReleaseEvent(QMouseEvent*) {
    drag_.TurtleGridMouseUp();
    // Emitted on release, so Undo and Redo refresh after a drag.
    emit Edited();
}

void TurtleGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes VisibleRows, and with it the bar's range and page step.
    SyncScrollBar();
}

bool TurtleGrid::focusNextPrevChild(bool) { return false; }  // Tab is a key of the editor

// A changed line can open or close a block comment: the rows below it may
// change colour too.
void TurtleGrid::LineTextsChanged(int first, int /*last*/) {
    colouring_.Invalidate(first);
    // Any text change removes the error mark.
    ClearErrorMark();
    UpdateRows(first, lines().TopLine() + VisibleRows());
}

void TurtleGrid::UpdateRows(int first, int last) {
    const int top = lines().TopLine();
    const int bottom = top + VisibleRows();
    if (last < top || first > bottom) return;
    const int from = std::max(first, top) - top;
    const int to = std::min(last, bottom) - top;
    viewport()->update(0, from * rowHeight_, viewport()->width(), (to - from + 1) * rowHeight_);
}

void TurtleGrid::LineCountChanged(int oldCount, int newCount) {
    // Lines past the smaller count have shifted, so their colouring is stale.
    colouring_.Invalidate(std::min(oldCount, newCount));
    FitNumberColumn();
    SyncScrollBar();
}

void TurtleGrid::CaretChanged() {
    // Both the row painted as current last time and the new current row are repainted, because the
    // caret and the sideways scroll move between them.
    UpdateRows(paintedCurrentLine_, paintedCurrentLine_);
    paintedCurrentLine_ = lines().CurrentLine();
    UpdateRows(paintedCurrentLine_, paintedCurrentLine_);
}

// A block can cover many rows, so the whole view is repainted.
void TurtleGrid::BlockChanged() { viewport()->update(); }

// The model moved its top line itself; the bar follows.
void TurtleGrid::TopLineChanged() { SyncScrollBar(); }

}  // namespace velkor::ui

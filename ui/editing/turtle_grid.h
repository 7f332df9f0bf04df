#pragma once
// TurtleGrid: the line editor. A two-column grid over the editor line model
// (line numbers, read-only; program text) that draws the caret, the in-line
// selection and the block selection (white on blue) itself, turns key
// presses into the line editor's operations and mouse drags into block
// selections. It keeps no lines of its own: every change goes through the
// program editor and every repaint reads the model.
#include <QAbstractScrollArea>
#include <QHash>
#include <QStaticText>
#include <functional>

#include "compiler/program_colouring.h"
#include "editor/editor_lines.h"
#include "editor/line_drag_selection.h"

namespace velkor {
class ProgramEditor;
}

namespace velkor::ui {

class TurtleGrid final : public QAbstractScrollArea, private EditorLinesObserver {
    Q_OBJECT
public:
    // The number column's width at the usual font; a larger font or a
    // program of thousands of lines widens it so that no number is cut.
    static constexpr int kNumberColumnWidth = 43;
    int NumberColumnWidth() const { return numberColumnWidth_; }

    TurtleGrid(ProgramEditor& editor, QWidget* parent = nullptr);
    ~TurtleGrid() override;

    void SetProgramFont(const QFont& font);
    int RowHeight() const { return rowHeight_; }
    void SetTextColumnWidth(int width) { textColumnWidth_ = width; }
    int TextColumnWidth() const { return textColumnWidth_; }
    // Rows that fit completely.
    int VisibleRows() const;
    // The model changed wholesale: re-read the line count and repaint.
    void Reload();
    // Scrolls so that the current line is visible.
    void ShowCurrentLine();

    // The area of a row's text cell in viewport coordinates.
    QRect TextCellRect(int line) const;

    // Integer and Boolean are coloured as keywords only with this option on.
    void SetIntegerRef(bool on);
    // Where an error was found: its line is tinted and characters first to
    // end - 1 of it are underlined, until the next edit or ClearErrorMark.
    struct ErrorMark {
        int line = 0;  // 0: no mark
        int first = 0;  // -1: the line only, no underline
        int end = 0;
    };
    void MarkError(const ErrorMark& mark);
    // Marks the ordinal-th lexeme (from 0) of a line, whose text the
    // compiler read as lexemeText (empty: not to be compared), and shows
    // the line with the caret at the lexeme. A line that no longer reads
    // so is tinted without an underline.
    void MarkLexeme(int line, int ordinal, const std::string& lexemeText);
    void ClearErrorMark();
    const ErrorMark& CurrentErrorMark() const { return errorMark_; }

    // What the number column marks: breakpoints (a dot) and the line a
    // stopped run stands before (the whole row in a strong colour).
    struct NumberMarks {
        std::function<bool(int line)> breakpoint;
        std::function<int()> stoppedLine;  // 0 for none
    };
    void SetNumberMarks(NumberMarks marks) { marks_ = std::move(marks); }

signals:
    // After every key or mouse action that may have changed the program or
    // its history (the Edit menu refreshes Undo and Redo from it).
    void Edited();
    // A double-click on a line's number.
    void NumberDoubleClicked(int line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void LineTextsChanged(int first, int last) override;
    // Schedules a repaint of the visible rows among lines first to last.
    void UpdateRows(int first, int last);
    void LineCountChanged(int oldCount, int newCount) override;
    void CaretChanged() override;
    void BlockChanged() override;
    void TopLineChanged() override;

    EditorLines& lines() const;
    void SyncScrollBar();
    void FitNumberColumn();
    void PaintRow(QPainter& painter, int line, int y) const;
    void PaintCurrentLine(QPainter& painter, const QRect& cell) const;
    // The line's text from x = left, in the colours of its text classes.
    void DrawColouredText(QPainter& painter, int left, const QRect& cell, int line) const;
    void DrawErrorUnderline(QPainter& painter, int left, const QRect& cell, int line) const;
    struct TextPiece {
        QStaticText text;
        int advance = 0;
    };
    const TextPiece& Piece(const QString& text) const;
    int TextX() const;
    int CaretFromX(int x) const;
    int ScrollOffset() const;
    GridGeometry Geometry() const;

    ProgramEditor& editor_;
    LineDragSelection drag_;
    int rowHeight_ = 16;
    // The line last painted as the current one (with the in-cell editor), so
    // that a caret move repaints just the rows it leaves and enters.
    int paintedCurrentLine_ = 1;
    int textColumnWidth_ = 0;
    int numberColumnWidth_ = kNumberColumnWidth;
    bool syncing_ = false;
    // Painting colours rows, which remembers the state rows start in.
    mutable ProgramColouring colouring_;
    ErrorMark errorMark_;
    mutable QHash<QString, TextPiece> pieces_;
    NumberMarks marks_;
};

}  // namespace velkor::ui

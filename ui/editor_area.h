#pragma once
// The program editor on the left of the window, as the main window sees it:
// EditorPageControl with its program tabs, holding the editor grid
// (TurtleGrid) that shows the editor line model. The window sizes it, picks
// its font and asks it to commit an edit in progress before compiling.
#include <QFont>
#include <string>

class QTabWidget;

namespace velkor {
class EditorLines;
}

namespace velkor::ui {

class EditorArea {
public:
    virtual ~EditorArea() = default;

    virtual QTabWidget* PageControl() = 0;
    // EditorPageControl's new size; the grid inside follows (9 narrower,
    // 34 lower) and its text column is the grid's width less 63.
    virtual void ResizeArea(int width, int height) = 0;
    virtual int TextColumnWidth() const = 0;

    virtual void SetProgramFont(const QFont& font) = 0;  // row height: pixel height + 3
    virtual QFont ProgramFont() const = 0;

    // Writes an edit in progress into the line model.
    virtual void CommitEdit() = 0;
    // The line model was replaced or changed behind the view's back.
    virtual void ReloadLines() = 0;
    // Shows each program tab exactly when its slot is in use.
    virtual void ShowSlotTabs() = 0;

    virtual EditorLines& Lines() = 0;

    // The error mark (a tinted line, an underlined lexeme) until the next
    // edit: the ordinal-th lexeme (from 0) of a line, read by the compiler
    // as lexemeText (empty: not compared).
    virtual void MarkErrorLexeme(int line, int ordinal, const std::string& lexemeText) = 0;
    virtual void ClearErrorMark() = 0;
    // Integer and Boolean are keywords, and coloured so, with this option.
    virtual void SetIntegerRef(bool on) = 0;
};

}  // namespace velkor::ui

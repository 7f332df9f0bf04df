#pragma once
// EditorPageControl: the six program tabs at the bottom of the editor, with
// the one line editor grid moved onto the page of the tab being shown, and
// ProgLabel kept to the current program's name. The tabs, their captions
// and the label follow the program slots; a tab the user clicks switches
// the slot.
#include <QObject>
#include <QPointer>

#include "ui/editor_area.h"

class QLabel;
class QTabWidget;

namespace velkor {
class ProgramEditor;
}

namespace velkor::ui {

class TurtleGrid;

// The area must be destroyed before the program editor it shows.
class EditorPageArea final : public QObject, public EditorArea {
    Q_OBJECT
public:
    // The page control is made a child of `parent`; the area itself is owned
    // by the caller (or by `owner` when given).
    EditorPageArea(ProgramEditor& editor, QWidget* parent, QObject* owner = nullptr);
    ~EditorPageArea() override;

    QTabWidget* PageControl() override { return pages_; }
    void ResizeArea(int width, int height) override;
    int TextColumnWidth() const override;
    void SetProgramFont(const QFont& font) override;
    QFont ProgramFont() const override;
    // Every key is written into the line model at once: nothing to commit.
    void CommitEdit() override {}
    void ReloadLines() override;
    void ShowSlotTabs() override;
    EditorLines& Lines() override;
    void MarkErrorLexeme(int line, int ordinal, const std::string& lexemeText) override;
    void ClearErrorMark() override;
    void SetIntegerRef(bool on) override;

    TurtleGrid* Grid() const;
    // The label above the editor that names the current program.
    void SetProgLabel(QLabel* label);

signals:
    // The slots, tabs or label changed (a new, loaded, closed or switched
    // program); Undo and Redo may need refreshing.
    void SlotsChanged();

private:
    void TabChosen(int index);

    ProgramEditor& editor_;
    QTabWidget* pages_;
    QPointer<TurtleGrid> grid_;  // deleted by the area, or with its page if that goes first
    QLabel* progLabel_ = nullptr;
    bool systemChange_ = false;  // the tab changes because the program said so
};

}  // namespace velkor::ui

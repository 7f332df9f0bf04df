/*
 * Builds the tab control with one page per program slot and a single TurtleGrid that is moved onto
 * whichever page is current. ShowSlotTabs takes captions, visibility, the active tab and the label
 * text from the ProgramEditor, which calls it back through its slots-changed handler. A tab the
 * user clicks goes the other way, through TabChosen to SwitchSlot. systemChange_ stops
 * ShowSlotTabs's own tab changes from being taken as clicks. The destructor unhooks the handler
 * and deletes the grid while the editor still exists.
 */
#include "ui/editing/editor_page_area.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "editor/program_editor.h"
#include "ui/editing/turtle_grid.h"

namespace velkor::ui {

namespace {

constexpr int kTabWidth = 51;
// The grid is smaller than the page control by these margins: a 600 by 400 area gives a 591 by 366
// grid and a 528-pixel text column.
constexpr int kGridNarrower = 9;
constexpr int kGridLower = 34;
constexpr int kTextColumnNarrower = 63;

QFont TabFont() {
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// Every tab is exactly 51 pixels wide, so the five program tabs and the
// backup tab fit side by side in the narrowest editor; the blanks around a
// caption may be cut, its digit and brackets never are.
class ProgramTabBar final : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // The height still comes from QTabBar; the minimum equals the hint, so Qt cannot squeeze a tab
    // below 51 pixels.
    QSize tabSizeHint(int index) const override { return {kTabWidth, QTabBar::tabSizeHint(index).height()}; }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

class ProgramPages final : public QTabWidget {
public:
    // No eliding, scroll buttons or expanding, so every tab keeps its fixed width.
    explicit ProgramPages(QWidget* parent) : QTabWidget(parent) {
        auto* bar = new ProgramTabBar(this);
        bar->setElideMode(Qt::ElideNone);
        bar->setUsesScrollButtons(false);
        bar->setExpanding(false);
        setTabBar(bar);
    }
};

}  // namespace

EditorPageArea::EditorPageArea(ProgramEditor& editor, QWidget* parent, QObject* owner)
    : QObject(owner), editor_(editor) {
    // The page control is a child of parent and goes with it, not with the area.
    pages_ = new ProgramPages(parent);
    pages_->setObjectName("EditorPageControl");
    pages_->setTabPosition(QTabWidget::South);
    // Neither the tabs nor the bar take focus, so the keyboard stays with the grid.
    pages_->setFocusPolicy(Qt::NoFocus);
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    pages_->tabBar()->setFont(TabFont());
    // Slot n is tab index n - 1.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString("TabSheet%1").arg(slot));
        pages_->addTab(sheet, QString::fromStdString(editor_.TabCaption(slot)));
    }
    // A single grid for all pages; it starts on the first page and ShowSlotTabs moves it.
    grid_ = new TurtleGrid(editor_, pages_->widget(0));
    // Connected before ShowSlotTabs, whose own index change is then filtered out by systemChange_.
    connect(pages_, &QTabWidget::currentChanged, this, &EditorPageArea::TabChosen);
    // The handler captures this; the destructor clears it.
    editor_.SetSlotsChangedHandler([this] { ShowSlotTabs(); });
    ShowSlotTabs();
}

EditorPageArea::~EditorPageArea() {
    // Cleared first, so the editor cannot call back into an area that is being destroyed.
    editor_.SetSlotsChangedHandler(nullptr);
    // The grid watches the program editor's lines: it goes while they exist.
    delete grid_.data();
}

void EditorPageArea::ResizeArea(int width, int height) {
    pages_->resize(width, height);
    grid_->setGeometry(0, 0, width - kGridNarrower, height - kGridLower);
    // Measured from the grid's new width, so it must follow setGeometry.
    grid_->SetTextColumnWidth(grid_->width() - kTextColumnNarrower);
}

TurtleGrid* EditorPageArea::Grid() const { return grid_.data(); }

int EditorPageArea::TextColumnWidth() const { return grid_->TextColumnWidth(); }

void EditorPageArea::SetProgramFont(const QFont& font) { grid_->SetProgramFont(font); }

QFont EditorPageArea::ProgramFont() const { return grid_->font(); }

void EditorPageArea::ReloadLines() { grid_->Reload(); }

EditorLines& EditorPageArea::Lines() { return editor_.lines(); }

void EditorPageArea::SetProgLabel(QLabel* label) {
    progLabel_ = label;
    ShowSlotTabs();
}

void EditorPageArea::ShowSlotTabs() {
    // setTabText, setTabVisible and setCurrentIndex can emit currentChanged; TabChosen ignores
    // them while this is set.
    systemChange_ = true;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        pages_->setTabText(slot - 1, QString::fromStdString(editor_.TabCaption(slot)));
        pages_->setTabVisible(slot - 1, editor_.TabVisible(slot));
    }
    // ActiveTab counts from 1: tab 3 is index 2.
    const int active = editor_.ActiveTab() - 1;
    pages_->setCurrentIndex(active);
    QWidget* sheet = pages_->widget(active);
    // setParent loses the grid's place and hides it, so the geometry is put back here, and
    // setVisible below shows the grid again.
    if (grid_->parentWidget() != sheet) {
        const QRect geometry = grid_->geometry();
        grid_->setParent(sheet);
        grid_->setGeometry(geometry);
    }
    // After the last program was closed there is nothing to edit; otherwise
    // the learner types into the program just shown.
    grid_->setVisible(editor_.CurrentProg().inUse);
    if (editor_.CurrentProg().inUse) grid_->setFocus();
    systemChange_ = false;
    if (progLabel_ != nullptr) progLabel_->setText(QString::fromStdString(editor_.ProgLabel()));
    grid_->Reload();
    emit SlotsChanged();
}

void EditorPageArea::TabChosen(int index) {
    // QTabWidget reports -1 when there is no current page.
    if (systemChange_ || index < 0) return;
    editor_.SwitchSlot(index + 1);
    grid_->ShowCurrentLine();
    grid_->setFocus();
}

}  // namespace velkor::ui

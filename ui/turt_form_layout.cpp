// The main window's geometry and fonts: the resize rules, ApplyLayout and the
// editor font choices of the Layout menu.
#include <QLabel>
#include <QPushButton>

#include "ui/analysis_pages.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"  // the area hands out its grid inline
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {
namespace {

constexpr int kCanvasPanelGap = 7;  // between the canvas panel and the window's right edge
constexpr int kEditorMargin = 14;   // the editor's margins in the full-width layout
constexpr int kEditorTop = 29;

bool DisplaysCanvas(const TurtMenus& menus) { return menus.Checked(MenuId::MenuLayoutDisplay); }

}  // namespace

int TTurtForm::EditorWidth() const {
    const int w = width();
    return DisplaysCanvas(*menus_) ? w - canvasPanel_->width() - kEditorMargin : w - kEditorMargin;
}

void TTurtForm::FormResize() {
    if (client_ == nullptr) return;
    const int w = width();
    const int h = client_->height();
    const int p = w - canvasPanel_->width() - kCanvasPanelGap;
    canvasPanel_->move(p, 0);
    canvasPanel_->resize(canvasPanel_->width(), h - 1);
    progLabel_->resize(p - 86, progLabel_->height());
    runBtn_->move(p - 67, 0);
    editor_->PageControl()->move(4, kEditorTop);
    editor_->ResizeArea(EditorWidth(), h - 32);
}

void TTurtForm::ApplyLayout() {
    analysis_->setVisible(DisplaysCanvas(*menus_));
    editor_->ResizeArea(EditorWidth(), editor_->PageControl()->height());
    if (!menus_->Checked(MenuId::MenuUserFont)) ApplyMenuFont();
    analysis_->ShowTraceGrid(menus_->Checked(MenuId::MenuCompTrace));
    analysis_->ShowAnalysisTabs(menus_->Checked(MenuId::MenuCompShow));
    editor_->ShowSlotTabs();
    RefreshFontItems();
}

void TTurtForm::ApplyMenuFont() {
    QFont font(menus_->Checked(MenuId::MenuCourier) ? "Courier New" : "Arial Narrow");
    font.setPointSize(menus_->Checked(MenuId::Menu10Point) ? 10 : 9);
    editor_->SetProgramFont(font);
}

void TTurtForm::RefreshFontItems() {
    const bool menuFont = !menus_->Checked(MenuId::MenuUserFont);
    for (MenuId name : {MenuId::Menu10Point, MenuId::Menu9point, MenuId::MenuCourier, MenuId::MenuArial})
        menus_->Item(name)->setEnabled(menuFont);
}

void TTurtForm::UserFontClick() {
    if (!menus_->Checked(MenuId::MenuUserFont)) {
        ApplyLayout();
        return;
    }
    RefreshFontItems();
    if (const std::optional<QFont> font = chooseFont_(editor_->ProgramFont(), this)) editor_->SetProgramFont(*font);
}

}  // namespace velkor::ui

// The main window's geometry and fonts: the resize rules, ApplyLayout and the
// editor font choices of the Layout menu.
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "files/settings.h"
#include "ui/analysis_pages.h"
#include "ui/canvas_view.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"  // the area hands out its grid inline
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {
namespace {

constexpr int kCanvasPanelGap = 7;  // between the canvas panel and the window's right edge
constexpr int kEditorMargin = 14;   // the editor's margins in the full-width layout
constexpr int kEditorTop = 29;
constexpr int kDesignPanelLeft = 320;
constexpr int kDesignPanelWidth = 473;
constexpr int kDesignPagesWidth = 470;   // AnalysisPageControl at design
constexpr int kDesignPagesHeight = 494;
constexpr int kPagesBelowClient = 32;    // client height less its height when the canvas fills the window

}  // namespace

int TTurtForm::EditorWidth() const {
    const int w = width();
    return settings_->displayEditorAndCanvas ? w - canvasPanel_->width() - kEditorMargin : w - kEditorMargin;
}

void TTurtForm::FormResize() {
    if (client_ == nullptr) return;
    const int w = width();
    const int h = client_->height();
    SizeCanvasArea(h);
    const int p = w - canvasPanel_->width() - kCanvasPanelGap;
    canvasPanel_->move(p, 0);
    canvasPanel_->resize(canvasPanel_->width(), h - 1);
    progLabel_->resize(p - 86, progLabel_->height());
    runBtn_->move(p - 67, 0);
    editor_->PageControl()->move(4, kEditorTop);
    editor_->ResizeArea(EditorWidth(), h - 32);
}

// At the design width the filled area is the design's own.
void TTurtForm::SizeCanvasArea(int clientHeight) {
    const bool fills = settings_->canvasFills;
    const int panelWidth =
        fills ? std::max(width() - kDesignPanelLeft - kCanvasPanelGap, kDesignPanelWidth) : kDesignPanelWidth;
    canvasPanel_->resize(panelWidth, canvasPanel_->height());
    if (!fills) {
        analysis_->resize(kDesignPagesWidth, kDesignPagesHeight);
        analysis_->Canvas()->SetSide(CanvasView::kDesignSide);
        return;
    }
    analysis_->resize(panelWidth - (kDesignPanelWidth - kDesignPagesWidth), clientHeight - kPagesBelowClient);
    const QSize page = analysis_->Canvas()->parentWidget()->size();
    analysis_->Canvas()->SetSide(std::min(page.width(), page.height()) - 2);
}

void TTurtForm::ApplyLayout() {
    analysis_->setVisible(settings_->displayEditorAndCanvas);
    editor_->ResizeArea(EditorWidth(), editor_->PageControl()->height());
    if (!settings_->userFont) ApplyMenuFont();
    analysis_->ShowTraceGrid(settings_->traceOnRun);
    analysis_->ShowAnalysisTabs(settings_->showAnalysis);
    RefreshFontItems();
}

void TTurtForm::ApplyMenuFont() {
    QFont font(settings_->courierFont ? "Courier New" : "Arial Narrow");
    font.setPointSizeF((settings_->tenPointFont ? 10 : 9) * ZoomFactor());
    editor_->SetProgramFont(font);
}

void TTurtForm::RefreshFontItems() {
    const bool menuFont = !settings_->userFont;
    for (MenuId name : {MenuId::Menu10Point, MenuId::Menu9point, MenuId::MenuCourier, MenuId::MenuArial})
        menus_->Item(name)->setEnabled(menuFont);
}

// Checked, the item asks for the font; unchecked, the layout has put the
// menu's font back already.
void TTurtForm::UserFontChosen(bool checked) {
    if (!checked) return;
    if (const std::optional<QFont> font = chooseFont_(editor_->ProgramFont(), this)) editor_->SetProgramFont(*font);
}

}  // namespace velkor::ui

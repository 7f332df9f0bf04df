// The Layout menu's classroom items: "Canvas fills the window" lets the
// right-hand area take the room the window gives it, the canvas square and
// as large as fits; zooming scales the program text and the analysis grids
// together for a projector.
#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/analysis_pages.h"
#include "ui/canvas_view.h"
#include "ui/run_engine.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/view_settings.h"

namespace velkor::ui {
namespace {

// Zoom steps from the design size (step 0) down two and up six.
constexpr std::array kZoomFactors{0.8, 0.9, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
constexpr int kNormalStep = 2;

int ClampedStep(int step) {
    return std::clamp(step, -kNormalStep, static_cast<int>(kZoomFactors.size()) - 1 - kNormalStep);
}

// A grid's own font and row height, remembered before the first zoom.
void ZoomGrid(QTableView& grid, double factor) {
    if (!grid.property("designFont").isValid()) {
        grid.setProperty("designFont", grid.font());
        grid.setProperty("designRow", grid.verticalHeader()->defaultSectionSize());
    }
    QFont font = grid.property("designFont").value<QFont>();
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    grid.setFont(font);
    grid.horizontalHeader()->setFont(font);
    grid.verticalHeader()->setDefaultSectionSize(
        static_cast<int>(std::lround(grid.property("designRow").toInt() * factor)));
}

}  // namespace

void TTurtForm::ConnectViewCommands() {
    analysis_->Canvas()->SetPicture(&engine_->Picture());
    const ViewSettings stored = LoadViewSettings();
    menus_->SetChecked(MenuId::MenuCanvasFills, stored.canvasFills);
    zoomStep_ = ClampedStep(stored.zoomStep);
    connect(menus_->Item(MenuId::MenuCanvasFills), &QAction::triggered, this, [this] {
        FormResize();
        ApplyLayout();
        SaveViewSettings();
    });
    connect(menus_->Item(MenuId::MenuZoomIn), &QAction::triggered, this, [this] { Zoom(zoomStep_ + 1); });
    connect(menus_->Item(MenuId::MenuZoomOut), &QAction::triggered, this, [this] { Zoom(zoomStep_ - 1); });
    connect(menus_->Item(MenuId::MenuZoomNormal), &QAction::triggered, this, [this] { Zoom(0); });
    // "Ctrl+=" as well, where "+" needs Shift.
    menus_->Item(MenuId::MenuZoomIn)->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    ApplyGridZoom();
}

double TTurtForm::ZoomFactor() const { return kZoomFactors[static_cast<std::size_t>(zoomStep_ + kNormalStep)]; }

void TTurtForm::Zoom(int step) {
    zoomStep_ = ClampedStep(step);
    ApplyLayout();  // the menu font, at the new size
    ApplyGridZoom();
    SaveViewSettings();
}

void TTurtForm::ApplyGridZoom() {
    for (QTableView* grid : analysis_->findChildren<QTableView*>()) ZoomGrid(*grid, ZoomFactor());
}

void TTurtForm::SaveViewSettings() const {
    StoreViewSettings({menus_->Checked(MenuId::MenuCanvasFills), zoomStep_});
}

}  // namespace velkor::ui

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

#include "files/settings.h"
#include "ui/analysis_pages.h"
#include "ui/canvas_view.h"
#include "ui/grid_rows.h"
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

// A grid's own font, remembered before the first zoom; its rows follow the
// font, as they do at every font (the views over fixed columns are grids
// here too, so they stay level).
void ZoomGrid(QTableView& grid, double factor) {
    if (!grid.property("designFont").isValid()) grid.setProperty("designFont", grid.font());
    QFont font = grid.property("designFont").value<QFont>();
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    grid.setFont(font);
    grid.horizontalHeader()->setFont(font);
    ApplyGridRowHeight(grid, grid);
}

}  // namespace

void TTurtForm::ConnectViewCommands() {
    analysis_->Canvas()->SetPicture(&engine_->Picture());
    LoadViewSettings(*settings_);
    settings_->zoomStep = ClampedStep(settings_->zoomStep);
    connect(menus_->Item(MenuId::MenuZoomIn), &QAction::triggered, this,
            [this] { Zoom(settings_->zoomStep + 1); });
    connect(menus_->Item(MenuId::MenuZoomOut), &QAction::triggered, this,
            [this] { Zoom(settings_->zoomStep - 1); });
    connect(menus_->Item(MenuId::MenuZoomNormal), &QAction::triggered, this, [this] { Zoom(0); });
    // "Ctrl+=" as well, where "+" needs Shift.
    menus_->Item(MenuId::MenuZoomIn)->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
    ApplyGridZoom();
}

// The controls are placed again for the new area before the layout, which
// sizes the editor beside it.
void TTurtForm::CanvasFillsChosen(bool) {
    FormResize();
    ApplyLayout();
    SaveViewSettings();
}

double TTurtForm::ZoomFactor() const {
    return kZoomFactors[static_cast<std::size_t>(ClampedStep(settings_->zoomStep) + kNormalStep)];
}

void TTurtForm::Zoom(int step) {
    settings_->zoomStep = ClampedStep(step);
    ApplySettings();  // the menu font, at the new size
    ApplyGridZoom();
    SaveViewSettings();
}

void TTurtForm::ApplyGridZoom() {
    for (QTableView* grid : analysis_->findChildren<QTableView*>()) ZoomGrid(*grid, ZoomFactor());
}

void TTurtForm::SaveViewSettings() const {
    StoreViewSettings(*settings_);
}

}  // namespace velkor::ui

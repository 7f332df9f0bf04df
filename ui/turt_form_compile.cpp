// Compiling from the window and showing the compiler's tables in the grids.
#include <QAction>

#include "compiler/compiler.h"
#include "diagnostics/analysis_tables.h"
#include "ui/analysis_pages.h"
#include "ui/editor_area.h"
#include "ui/table_model.h"
#include "ui/trace_view.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

bool TTurtForm::CompileProgram(bool force, bool allowAutoSave, bool reportErrors) {
    Editor().ClearErrorMark();
    return compiler_->CompileProgram(force, allowAutoSave, reportErrors);
}

void TTurtForm::ShowAnalysisGrids() {
    const PcodeDisplay display = analysis_->Display();
    views_->pcode.SetDisplay({display.hex, display.assembler});
    views_->Refresh();
    const std::pair<Grid, const TableView*> grids[] = {
        {Grid::LexList, &views_->lexemes},     {Grid::Comments, &views_->comments},
        {Grid::Expression, &views_->expressions}, {Grid::Var, &views_->variables},
        {Grid::Proc, &views_->methods},        {Grid::Pcode, &views_->pcode},
    };
    for (const auto& [grid, view] : grids) analysis_->Model(grid)->SetView(view);
    // A compilation empties the trace grid too; the next traced run fills it.
    analysis_->Model(Grid::Run)->SetView(nullptr);
}

void TTurtForm::ShowTraceGrid(const TraceTable& trace) {
    if (traceView_ == nullptr) traceView_ = std::make_unique<TraceTableView>(trace);
    analysis_->Model(Grid::Run)->SetView(traceView_.get());
}

void TTurtForm::ClearAnalysisGrids() {
    for (int grid = 0; grid < kGridCount; ++grid) analysis_->Model(static_cast<Grid>(grid))->SetView(nullptr);
}

void TTurtForm::ConnectCompileCommands() {
    // The item toggles the compiler's option with it, whoever compiles next.
    connect(menus_->Item("MenuCompIntegerRef"), &QAction::toggled, this,
            [this](bool checked) {
                compiler_->SetIntegerRef(checked);
                Editor().SetIntegerRef(checked);
            });
    connect(menus_->Item("MenuCompComp"), &QAction::triggered, this, [this] {
        WhenIdle([this] { CompileProgram(true, true, true); });
    });
    analysis_->OnDisplayChanged([this] {
        const PcodeDisplay display = analysis_->Display();
        views_->pcode.SetDisplay({display.hex, display.assembler});
        views_->pcode.ShowPCodeListing();
        if (analysis_->Model(Grid::Pcode)->View() != nullptr) analysis_->Model(Grid::Pcode)->Refresh();
    });
}

}  // namespace velkor::ui

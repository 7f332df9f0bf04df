// Compiling from the window and showing the compiler's tables in the grids.
#include <QAction>

#include "compiler/compiler.h"
#include "diagnostics/analysis_tables.h"
#include "machine/turtle_machine.h"
#include "ui/analysis_pages.h"
#include "ui/editor_area.h"
#include "ui/run_control.h"
#include "ui/table_model.h"
#include "ui/trace_view.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

// The error mark lasts until the next compilation.
bool TTurtForm::CompileProgram() {
    Editor().ClearErrorMark();
    const bool ok = compiler_->CompileProgram();
    compiler_->AutoSavePCodeIfDue();
    return ok;
}

bool TTurtForm::CompileChangedProgram() {
    Editor().ClearErrorMark();
    const bool ok = compiler_->CompileProgramIfChanged();
    compiler_->AutoSavePCodeIfDue();
    return ok;
}

void TTurtForm::ShowAnalysisGrids() {
    const PcodeDisplay display = analysis_->Display();
    views_->pcode.SetDisplay({display.hex, display.assembler});
    views_->Refresh();
    for (int grid = 0; grid < kGridCount; ++grid) analysis_->Model(static_cast<Grid>(grid))->Refresh();
    // A compilation empties the trace grid too; the next traced run fills it.
    analysis_->Model(Grid::Run)->ClearRows();
}

// Each grid keeps its view from start-up on; only its rows come and go.
void TTurtForm::AttachGridViews() {
    traceView_ = std::make_unique<TraceTableView>(Machine().trace());
    const std::pair<Grid, const TableView*> grids[] = {
        {Grid::LexList, &views_->lexemes},     {Grid::Comments, &views_->comments},
        {Grid::Expression, &views_->expressions}, {Grid::Var, &views_->variables},
        {Grid::Proc, &views_->methods},        {Grid::Pcode, &views_->pcode},
        {Grid::Run, traceView_.get()},
    };
    for (const auto& [grid, view] : grids) analysis_->Model(grid)->SetView(view);
}

// The headings stay: they are set once, at start-up.
void TTurtForm::ClearAnalysisGrids() {
    for (int grid = 0; grid < kGridCount; ++grid) analysis_->Model(static_cast<Grid>(grid))->ClearRows();
}

void TTurtForm::ConnectCompileCommands() {
    connect(menus_->Item(MenuId::MenuCompComp), &QAction::triggered, this, [this] {
        runControl_->WhenIdle([this] { CompileProgram(); });
    });
    analysis_->OnDisplayChanged([this] {
        const PcodeDisplay display = analysis_->Display();
        views_->pcode.SetDisplay({display.hex, display.assembler});
        views_->pcode.ShowPCodeListing();
        if (analysis_->Model(Grid::Pcode)->RowsShown()) analysis_->Model(Grid::Pcode)->Refresh();
    });
}

}  // namespace velkor::ui

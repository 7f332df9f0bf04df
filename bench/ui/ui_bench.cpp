// Speed of the window's run control and grids:
//  - a run that yields after every PCode line (the update flag on) keeps
//    executing at least 100,000 lines a second in the window;
//  - a noupdate run in the window against the same run headless;
//  - compiling a program that fills the lexeme table and showing every grid.
// Runs without a display (offscreen) unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include "compiler/compile_source.h"
#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "machine/headless_host.h"
#include "machine/turtle_machine.h"
#include "raster/raster_surface.h"
#include "ui/analysis_pages.h"
#include "ui/editor_area.h"
#include "ui/run_control.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/window_run_host.h"

namespace {

using velkor::ui::TTurtForm;

// One counting loop; its body is one PCode line per statement.
std::vector<std::string> LoopProgram(int count, bool update) {
    return {"Program Loop",
            "{",
            " void main()",
            " {",
            update ? "  update();" : "  noupdate();",
            "  int i;",
            "  int x = 0;",
            "  for (i = 0; i < " + std::to_string(count) + "; i++)",
            "  {",
            "   x = x + i % 7;",
            "  }",
            " }",
            "}"};
}

void SetProgram(TTurtForm& form, const std::vector<std::string>& lines) {
    velkor::EditorLines& editorLines = form.TheProgramEditor().lines();
    editorLines.Reset();
    editorLines.SetLineCount(static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) editorLines.SetLineText(static_cast<int>(i) + 1, lines[i]);
    form.Editor().ReloadLines();
}

TTurtForm& Form() {
    static TTurtForm* form = [] {
        auto* made = new TTurtForm;
        made->show();
        QApplication::processEvents();
        return made;
    }();
    return *form;
}

// The window drives a run from its event loop.
void RunToTheEnd(TTurtForm& form) {
    form.Runs().RunBtnClick();
    while (form.Runs().Running()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_WindowRunWithUpdate(benchmark::State& state) {
    TTurtForm& form = Form();
    SetProgram(form, LoopProgram(100000, true));
    form.CompileProgram();
    long long lines = 0;
    for (auto _ : state) {
        const long long before = form.RunHost().Yields();
        RunToTheEnd(form);
        lines += form.RunHost().Yields() - before;
    }
    state.counters["pcode_lines_per_s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowRunWithUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kNoUpdateCount = 2000000;

void BM_WindowRunNoUpdate(benchmark::State& state) {
    TTurtForm& form = Form();
    SetProgram(form, LoopProgram(kNoUpdateCount, false));
    form.CompileProgram();
    for (auto _ : state) RunToTheEnd(form);
}
BENCHMARK(BM_WindowRunNoUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessRunNoUpdate(benchmark::State& state) {
    std::string text;
    for (const std::string& line : LoopProgram(kNoUpdateCount, false)) text += line + "\n";
    const auto compiler = velkor::Compile(text);
    velkor::RasterSurface surface;
    velkor::HeadlessRunHost host;
    velkor::TurtleMachine machine(surface, host);
    const velkor::Tmethitem& program = compiler->methodTable(0);
    for (auto _ : state) {
        const velkor::RunResult result = machine.RunPCode(compiler->pcode(), {program.entry, program.heap}, false);
        benchmark::DoNotOptimize(result.cycles);
    }
}
BENCHMARK(BM_HeadlessRunNoUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

// About 9,900 lexemes: the lexeme table's capacity is 10,000.
std::vector<std::string> FullTableProgram() {
    std::vector<std::string> lines = {"Program Full", "{", " void main()", " {", "  int a = 0;"};
    while (lines.size() < 1645) lines.push_back("  a = a + 1;");
    lines.push_back(" }");
    lines.push_back("}");
    return lines;
}

void BM_CompileFullTablesAndShowGrids(benchmark::State& state) {
    TTurtForm& form = Form();
    if (!form.Menus().Checked(velkor::ui::MenuId::MenuCompShow)) form.Menus().Item(velkor::ui::MenuId::MenuCompShow)->trigger();
    SetProgram(form, FullTableProgram());
    velkor::ui::AnalysisPages& pages = *form.AnalysisPageControl();
    using velkor::ui::Page;
    for (auto _ : state) {
        if (!form.CompileProgram()) state.SkipWithError("the program did not compile");
        for (Page page : {Page::Syntax, Page::Expressions, Page::Declarations, Page::PCode}) {
            pages.ShowPage(page);
            pages.currentWidget()->repaint();
        }
    }
    state.counters["lexemes"] = form.TheCompiler().lexCount();
    state.counters["pcode_lines"] = form.TheCompiler().pcodeLineCount();
    pages.ShowPage(Page::Canvas);
}
BENCHMARK(BM_CompileFullTablesAndShowGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

/*
 * Holds one program's session in the page: its last compilation with analysis views, the Turtle
 * machine, the run watch, the breakpoints and whether a watched run is stopped. Compile must
 * succeed before Begin starts a run, and Run is then called repeatedly, each call running machine
 * slices until there is something to show. A Break sets stopped_, and only while it is set do
 * Resume, StepBack and Variables act. Compile, Begin and Stop all go through EndRun, so any
 * earlier run and its stop are cleared first.
 */
#include "web/module/web_session.h"

#include <chrono>

namespace velkor::web {

// The session's first batch sets the whole pen, whatever pen the page's
// canvas holds, and blanks it.
WebSession::WebSession() {
    SetStart(surface_, BatchStart{});
    machine_.ResetCanvas(true);
}

void WebSession::EndRun() {
    // Clearing stopped_ here keeps a later Run, Resume or StepBack from treating a new or ended
    // run as paused at a watch stop.
    if (machine_.running()) machine_.EndRunNow();
    stopped_ = false;
}

bool WebSession::Compile(const std::string& text, const CompileOptions& options) {
    EndRun();
    // The views are built from the compilation's compiler, so they are dropped before the
    // compilation is.
    views_.reset();
    compilation_.reset();
    compilation_.emplace(velkor::Compile(std::string_view(text), options));
    views_ = std::make_unique<AnalysisViews>(compilation_->compiler());
    views_->Refresh();
    return compilation_->ok();
}

ErrorReport WebSession::CompileError() const {
    const Compiler& compiler = compilation_->compiler();
    const auto& reports = compilation_->reports();
    // With no collected reports, the compiler's own error position and text make the report.
    if (!reports.empty()) {
        const LinesHost::Report& first = reports.front();
        return BuildErrorReport(compiler, first.position, first.message, first.kind);
    }
    return BuildErrorReport(compiler, compiler.errorPosition(), compiler.errorText(), ErrorKind::CompileTime);
}

void WebSession::PrepareWatch(bool stepFirst) {
    // With neither stepping nor breakpoints, the run goes unwatched and no watch stop can happen.
    if (!stepFirst && breakpoints_.empty()) {
        machine_.SetWatch(nullptr);
        return;
    }
    // Stop places and breakpoints are set up again on every watched run, from the current
    // compilation and breakpoints_.
    watch_.SetStopPlaces(StopLines(compilation_->compiler()));
    watch_.ClearBreakpoints();
    for (int line : breakpoints_) watch_.SetBreakpoint(line);
    watch_.StartRun(stepFirst);
    machine_.SetWatch(&watch_);
}

bool WebSession::Begin(bool traced, bool stepFirst) {
    if (!ok()) return false;
    EndRun();
    PrepareWatch(stepFirst);
    // Every run draws from the pen of a new surface, as a run of velkor-cli
    // does, whatever the last run left: its blank and what follows are
    // drawn, and kept for the SVG file, the same every time.
    SetStart(surface_, BatchStart{});
    const Compiler& compiler = compilation_->compiler();
    // Method table entry 0 is taken as the program itself: its entry and heap start the run.
    const Tmethitem& program = compiler.methodTable(0);
    return machine_.BeginRun(compiler.pcode(), {program.entry, program.heap}, traced);
}

PageSlice WebSession::Run(double budgetMilliseconds) {
    // A run stopped at a watch stop gives Over until Resume clears stopped_.
    if (!machine_.running() || stopped_) return {PageSliceEnd::Over, 0};
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(budgetMilliseconds);
    for (;;) {
        const Slice slice = machine_.RunSlice();
        switch (slice.end) {
        case SliceEnd::Yield:
            // For a 16 ms budget, yields keep running until 16 ms have passed or the surface
            // fills, so the page takes the drawing before it overflows.
            if (Clock::now() < deadline && !surface_.Full()) continue;
            return {PageSliceEnd::Yield, 0};
        case SliceEnd::Pause: return {PageSliceEnd::Pause, slice.pauseMilliseconds};
        case SliceEnd::Break: stopped_ = true; return {PageSliceEnd::Break, 0};
        case SliceEnd::Stop:
        case SliceEnd::End: stopped_ = false; return {PageSliceEnd::Over, 0};
        }
    }
}

void WebSession::Stop() { EndRun(); }

bool WebSession::Resume(StepMode mode) {
    if (!machine_.running() || !stopped_) return false;
    watch_.Arm(mode);
    stopped_ = false;
    return true;
}

bool WebSession::StepBack() {
    if (!machine_.running() || !stopped_) return false;
    std::int64_t cycles = 0;
    // The replay happens only if the watch finds an earlier stop; it sets cycles to that stop's
    // count.
    return watch_.BackToPreviousStop(cycles) && machine_.ReplayTo(cycles);
}

void WebSession::SetBreakpoints(const std::set<int>& lines) {
    breakpoints_ = lines;
    // An unwatched run picks up the new breakpoints only at the next Begin.
    if (!machine_.running() || machine_.watch() == nullptr) return;
    watch_.ClearBreakpoints();
    for (int line : breakpoints_) watch_.SetBreakpoint(line);
}

std::vector<VariableRow> WebSession::Variables() const {
    if (!compilation_ || !stopped_) return {};
    return VariablesView(compilation_->compiler(), machine_);
}

std::optional<ErrorReport> WebSession::RunError() const {
    const RunResult& result = machine_.lastResult();
    if (machine_.running() || result.end != RunEnd::RunTimeError || !compilation_) return std::nullopt;
    return BuildRunErrorReport(compilation_->compiler(), result.errorLine, result.errorWord,
                               std::string(result.Message()));
}

}  // namespace velkor::web

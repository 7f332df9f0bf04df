#pragma once
// One program being worked on in the page: its last compilation, the Turtle
// machine that runs it slice by slice, the watch of a stepped run and the
// batch of drawing operations the page has not taken yet. The binding layer
// (bindings.cpp) hands these to JavaScript as plain values.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compiler/compile_source.h"
#include "diagnostics/analysis_tables.h"
#include "diagnostics/error_report.h"
#include "diagnostics/run_view.h"
#include "machine/headless_host.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"
#include "web/module/batch_surface.h"

namespace velkor::web {

// Runs report their errors here; the page reads them after the slice.
// The page shows a run only between its time-budgeted slices (the browser
// paints no sooner), so the machine need not yield at every line under the
// update flag: the update interval's yields are enough to end a slice on
// time, and nothing a run computes, draws or ends with changes.
class PageRunHost final : public HeadlessRunHost {
public:
    PageRunHost() { SetShowsRun(false); }
};

// Why the last call that ran the program returned.
enum class PageSliceEnd { Yield, Pause, Break, Over };

struct PageSlice {
    PageSliceEnd end = PageSliceEnd::Over;
    int pauseMilliseconds = 0;
};

class WebSession {
public:
    WebSession();

    // Compiles the text with the options; ends a run in progress.
    bool Compile(const std::string& text, const CompileOptions& options);
    bool compiled() const { return compilation_.has_value(); }
    bool ok() const { return compilation_ && compilation_->ok(); }
    // The first error of the last compilation (ok() false).
    ErrorReport CompileError() const;
    Compilation& compilation() { return *compilation_; }
    AnalysisViews& views() { return *views_; }

    // Starts a run of the last successful compilation: traced or not,
    // watched from its first line (Step) or at the breakpoints; it draws
    // from BatchStart's pen, as on a new canvas.
    bool Begin(bool traced, bool stepFirst);
    // Runs slices until something is to be shown: a pause, a stop of the
    // watch, the end, or the time budget used up at a yield.
    PageSlice Run(double budgetMilliseconds);
    // Ends the run in progress at once (STOP).
    void Stop();
    // A stopped run goes on until the watch's next stop for that mode.
    bool Resume(StepMode mode);
    // A stopped run goes back to its stop before the last.
    bool StepBack();
    bool running() const { return machine_.running(); }
    bool stopped() const { return stopped_; }
    int stoppedLine() const { return watch_.stoppedLine(); }

    void SetBreakpoints(const std::set<int>& lines);
    std::vector<VariableRow> Variables() const;
    // The report of the run-time error the last run ended on, if any.
    std::optional<ErrorReport> RunError() const;

    TurtleMachine& machine() { return machine_; }
    BatchSurface& surface() { return surface_; }
    const PageRunHost& host() const { return host_; }

private:
    void EndRun();
    void PrepareWatch(bool stepFirst);

    BatchSurface surface_;
    PageRunHost host_;
    TurtleMachine machine_{surface_, host_};
    std::optional<Compilation> compilation_;
    std::unique_ptr<AnalysisViews> views_;
    RunWatch watch_;
    std::set<int> breakpoints_;
    bool stopped_ = false;
};

}  // namespace velkor::web

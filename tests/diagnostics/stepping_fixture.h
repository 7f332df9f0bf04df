#pragma once
// A compiled program on a machine whose runs are watched: stepping,
// breakpoints and the variables view, headless.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "compiler/compile_source.h"
#include "diagnostics/run_view.h"
#include "machine/headless_host.h"
#include "machine/recording_surface.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"

namespace velkor::test {

class SteppingRun {
public:
    explicit SteppingRun(std::string_view source, const CompileOptions& options = {})
        : compiler_(Compile(source, options)) {
        EXPECT_TRUE(compiler_->compiledOK()) << compiler_->errorText();
        watch_.SetStopPlaces(StopLines(*compiler_));
        machine_.SetWatch(&watch_);
        host_.SetShowsRun(true);  // stepping is done in the window
    }

    // Starts a run that stops before its first program line (as Step does),
    // or only at breakpoints.
    int Start(bool stopAtFirst) {
        watch_.StartRun(stopAtFirst);
        const Tmethitem& program = compiler_->methodTable(0);
        machine_.BeginRun(compiler_->pcode(), {program.entry, program.heap}, false);
        return Go();
    }
    // The program line the run stops before next, or 0 once it is over.
    int Step(StepMode mode) {
        watch_.Arm(mode);
        return Go();
    }
    int Back() {
        std::int64_t cycles = 0;
        if (!watch_.BackToPreviousStop(cycles) || !machine_.ReplayTo(cycles)) return -1;
        return watch_.stoppedLine();
    }
    std::vector<VariableRow> Variables() const {
        return VariablesView(*compiler_, machine_);
    }
    // The value shown for name in scope ("" if not shown).
    std::string Value(std::string_view scope, std::string_view name) const {
        for (const VariableRow& row : Variables())
            if (row.scope == scope && row.name == name) return row.value;
        return "";
    }

    Compiler& compiler() { return *compiler_; }
    TurtleMachine& machine() { return machine_; }
    RunWatch& watch() { return watch_; }
    RecordingSurface& surface() { return surface_; }

private:
    int Go() {
        for (;;) {
            const Slice slice = machine_.RunSlice();
            if (slice.RunOver()) return 0;
            if (slice.end == SliceEnd::Break) return watch_.stoppedLine();
        }
    }

    Compilation compiler_;
    RecordingSurface surface_;
    HeadlessRunHost host_;
    TurtleMachine machine_{surface_, host_};
    RunWatch watch_;
};

}  // namespace velkor::test

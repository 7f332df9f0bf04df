#pragma once
// Helpers for machine tests: PCode stores built by hand, and a machine with
// a recording surface and a headless host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <memory>
#include <vector>

#include "machine/headless_host.h"
#include "machine/pcode_builder.h"
#include "machine/recording_surface.h"
#include "machine/turtle_machine.h"
#include "pcode/pcode_store.h"

namespace velkor::test {

// A store whose line i + 1 holds lines[i].
inline std::unique_ptr<PCodeStore> MakeStore(const std::vector<std::vector<Word>>& lines) {
    auto store = BuildPCodeStore(lines);
    EXPECT_NE(store, nullptr) << "the lines do not fit the PCode store";
    return store ? std::move(store) : std::make_unique<PCodeStore>();
}

// The engine for untraced runs: the fast one, or the reference engine when
// the environment variable VELKOR_ENGINE is "reference" (the build runs the
// machine tests both ways).
inline EngineChoice EngineUnderTest() {
    const char* engine = std::getenv("VELKOR_ENGINE");
    return engine && std::string_view(engine) == "reference" ? EngineChoice::Reference : EngineChoice::Decoded;
}

class MachineTest : public ::testing::Test {
protected:
    // The host stands for a window that shows the run.
    MachineTest() {
        machine_.SelectEngine(EngineUnderTest());
        host_.SetShowsRun(true);
    }

    RunResult Run(const std::vector<std::vector<Word>>& lines, bool tracing = false,
                  ProgramEntry entry = {}) {
        store_ = MakeStore(lines);
        return machine_.RunPCode(*store_, entry, tracing);
    }

    // The evaluation stack from the bottom (slot 1) to the top.
    std::vector<Word> Stack() const {
        const MachineState& s = machine_.state();
        return std::vector<Word>(s.stack.begin() + 1, s.stack.begin() + 1 + s.stackPointer);
    }
    Word Turtle(int address) const { return machine_.state().Turtle(address); }

    RecordingSurface surface_;
    HeadlessRunHost host_;
    TurtleMachine machine_{surface_, host_};
    std::unique_ptr<PCodeStore> store_;
};

}  // namespace velkor::test

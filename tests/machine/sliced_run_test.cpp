// A run driven slice by slice, with the caller acting between slices as a
// window does from its event loop, ends exactly where an uninterrupted run
// of the same program ends: same stores, same turtle, same picture.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string_view>

#include "compiler/compile_source.h"
#include "machine/headless_host.h"
#include "machine/turtle_machine.h"
#include "raster/raster_surface.h"
#include "tests/machine/machine_fixture.h"

namespace velkor::test {
namespace {

// Yields at every line (update), pauses four times, draws random colours
// and calls a method; no line leaves a value on the evaluation stack.
constexpr std::string_view kDrawing = R"(Program Slices
{
  int total = 0;
  int length = 0;
  void side()
  {
    randcol(6);
    forward(length); right(72);
    total = total + length;
  }
  void main()
  {
    int i;
    for (i = 1; i <= 40; i++)
    {
      length = i * 5;
      side();
      if (i % 10 == 0) { pause(10); thickness(i / 10); }
    }
    noupdate();
    for (i = 1; i <= 3000; i++)
      total = total + i % 3;
    update();
    blot(20);
  }
}
)";

struct Rig {
    // Shown as in the window, so that every line under the update flag ends a slice.
    Rig() {
        machine.SelectEngine(EngineUnderTest());
        host.SetShowsRun(true);
    }
    RasterSurface surface;
    HeadlessRunHost host;
    TurtleMachine machine{surface, host};
};

bool SameStores(const MachineState& a, const MachineState& b) {
    return a.stack == b.stack && a.memory == b.memory && a.display == b.display && a.returnStack == b.returnStack &&
           a.heapStack == b.heapStack && a.methodStack == b.methodStack && a.stackPointer == b.stackPointer &&
           a.returnPointer == b.returnPointer && a.heapPointer == b.heapPointer &&
           a.methodPointer == b.methodPointer && a.penDown == b.penDown && a.update == b.update &&
           a.ring == b.ring && a.ringIndex == b.ringIndex;
}

class SlicedRun : public ::testing::Test {
protected:
    void SetUp() override {
        compiler_ = Compile(kDrawing);
        ASSERT_TRUE(compiler_->compiledOK()) << compiler_->errorText();
        const Tmethitem& program = compiler_->methodTable(0);
        entry_ = {program.entry, program.heap};
        for (Rig* rig : {&whole_, &sliced_}) {
            rig->machine.settings().updateInterval = 1000;
            rig->machine.ResetCanvas(true);
        }
    }

    // Drives sliced_ to its end; `between` runs after every slice that
    // yields or pauses (the slice count so far, and the slice).
    RunResult DriveSliced(const std::function<void(int, const Slice&)>& between) {
        EXPECT_TRUE(sliced_.machine.BeginRun(compiler_->pcode(), entry_, false));
        int count = 0;
        for (Slice slice = sliced_.machine.RunSlice(); !slice.RunOver(); slice = sliced_.machine.RunSlice()) {
            ++count;
            if (slice.end == SliceEnd::Pause) ++pauses_;
            between(count, slice);
        }
        return sliced_.machine.lastResult();
    }

    void ExpectSameEnd(const RunResult& a, const RunResult& b) {
        EXPECT_EQ(a.end, b.end);
        EXPECT_EQ(a.cycles, b.cycles);
        EXPECT_TRUE(SameStores(whole_.machine.state(), sliced_.machine.state()));
        EXPECT_EQ(whole_.machine.random().seed(), sliced_.machine.random().seed());
        EXPECT_EQ(whole_.machine.Labels().Text(TurtleLabels::X), sliced_.machine.Labels().Text(TurtleLabels::X));
        whole_.surface.FinishPainting();
        sliced_.surface.FinishPainting();
        EXPECT_TRUE(whole_.surface.image() == sliced_.surface.image());
        EXPECT_EQ(whole_.host.RunCaption(), "RUN");
        EXPECT_EQ(sliced_.host.RunCaption(), "RUN");
    }

    Compilation compiler_;
    ProgramEntry entry_;
    Rig whole_;
    Rig sliced_;
    int pauses_ = 0;
};

TEST_F(SlicedRun, YieldsAndPausesEndAsAnUninterruptedRun) {
    const RunResult whole = whole_.machine.RunPCode(compiler_->pcode(), entry_, false);
    ASSERT_EQ(whole.end, RunEnd::Finished);
    int yields = 0;
    const RunResult sliced = DriveSliced([&](int, const Slice& slice) {
        if (slice.end == SliceEnd::Yield) ++yields;
        // Whatever the caller does between slices, short of a stop, changes nothing.
        sliced_.machine.Labels();
    });
    EXPECT_GT(yields, 200);
    EXPECT_EQ(pauses_, 4);
    EXPECT_EQ(whole_.host.pauseCount(), 4);
    ExpectSameEnd(whole, sliced);
    EXPECT_EQ(sliced_.machine.state().Turtle(TurtleAddress::Thickness), 4);
}

TEST_F(SlicedRun, StopBetweenSlicesEndsAsAStopDuringAYield) {
    constexpr int kStopAt = 150;
    int events = 0;
    whole_.host.SetOnEvents([&] {
        if (++events == kStopAt) whole_.host.SetRunCaption(kCaptionRun);
    });
    const RunResult whole = whole_.machine.RunPCode(compiler_->pcode(), entry_, false);
    int yields = 0;
    const RunResult sliced = DriveSliced([&](int, const Slice& slice) {
        if (slice.end == SliceEnd::Yield && ++yields == kStopAt) sliced_.host.SetRunCaption(kCaptionRun);
    });
    EXPECT_EQ(sliced.end, RunEnd::Stopped);
    ExpectSameEnd(whole, sliced);
}

TEST_F(SlicedRun, BetweenSlicesTheMachineStandsBetweenTwoLines) {
    // Every statement of the program is one PCode line that leaves the
    // evaluation stack empty; inside a line it holds the operands.
    DriveSliced([&](int, const Slice& slice) {
        if (slice.end == SliceEnd::Yield) {
            EXPECT_EQ(sliced_.machine.state().stackPointer, 0);
        }
    });
}

TEST_F(SlicedRun, EndingARunBetweenSlicesRunsNoFurtherLine) {
    ASSERT_TRUE(sliced_.machine.BeginRun(compiler_->pcode(), entry_, false));
    Slice slice;
    while ((slice = sliced_.machine.RunSlice()).end != SliceEnd::Pause) ASSERT_FALSE(slice.RunOver());
    const Word thickness = sliced_.machine.state().Turtle(TurtleAddress::Thickness);
    sliced_.machine.EndRunNow();
    EXPECT_FALSE(sliced_.machine.running());
    EXPECT_EQ(sliced_.machine.lastResult().end, RunEnd::Stopped);
    EXPECT_EQ(sliced_.host.RunCaption(), "RUN");
    // The statement after the pause never ran.
    EXPECT_EQ(sliced_.machine.state().Turtle(TurtleAddress::Thickness), thickness);
    EXPECT_EQ(sliced_.machine.RunSlice().end, SliceEnd::End);
}

}  // namespace
}  // namespace velkor::test

// A local that its call has not yet stored to shows "(not set)", whatever
// its frame's memory holds (a frame reuses the words of calls that have
// returned); parameters are set by the call. Right at every stop however it
// was reached: stepping, Continue over stores between stops, inside
// recursion (each call its own locals), a second call over an old frame,
// and after Step back; under every machine option set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stepping_fixture.h"

namespace velkor::test {
namespace {

constexpr std::string_view kCounting = R"(Program Counting
{
  int g;
  void count(int n, Integer total)
  {
    int before;
    int step = n * 2;
    before = step + 1;
    total = total + before;
    if (n > 0)
    {
      boolean inner = true;
      count(n - 1, total);
    }
  }
  void main()
  {
    int sum = 0;
    int later;
    count(2, sum);
    later = sum;
    count(1, later);
    forward(later);
  }
}
)";

CompileOptions OptionSet(int set) {
    CompileOptions options;
    options.integerRef = true;
    options.machine = {(set & 1) != 0, (set & 2) != 0, (set & 4) != 0};
    return options;
}

std::vector<std::string> Texts(const std::vector<VariableRow>& rows) {
    std::vector<std::string> texts;
    for (const VariableRow& row : rows)
        if (row.scope != "turtle") texts.push_back(VariableRowText(row));
    return texts;
}

struct StopCase {
    const char* what;
    int line;  // the breakpoint's line
    int hit;   // the arrival it stops at
    std::vector<std::string> rows;  // innermost call first, turtle rows left out
};

// Arrivals at line 7: count(2), count(1), count(0), then count(1) of the
// second call from main, whose frame lies where count(2)'s lay.
const StopCase kStops[] = {
    {"main's first statement", 18, 1, {"global\tg\t0", "main\tsum\t(not set)"}},
    {"a call's first statement", 7, 1,
     {"global\tg\t0", "count\tn\t2", "count\ttotal\tsum = 0", "count\tbefore\t(not set)", "count\tstep\t(not set)",
      "main\tsum\t0", "main\tlater\t(not set)"}},
    {"after one local's store", 8, 1,
     {"global\tg\t0", "count\tn\t2", "count\ttotal\tsum = 0", "count\tbefore\t(not set)", "count\tstep\t4",
      "main\tsum\t0", "main\tlater\t(not set)"}},
    {"recursion: each call its own locals", 8, 2,
     {"global\tg\t0", "count\tn\t1", "count\ttotal\tsum = 5", "count\tbefore\t(not set)", "count\tstep\t2",
      "count\tn\t2", "count\ttotal\tsum = 5", "count\tbefore\t5", "count\tstep\t4", "count\tinner\ttrue",
      "main\tsum\t5", "main\tlater\t(not set)"}},
    {"innermost call before its stores", 7, 3,
     {"global\tg\t0", "count\tn\t0", "count\ttotal\tsum = 8", "count\tbefore\t(not set)", "count\tstep\t(not set)",
      "count\tn\t1", "count\ttotal\tsum = 8", "count\tbefore\t3", "count\tstep\t2", "count\tinner\ttrue",
      "count\tn\t2", "count\ttotal\tsum = 8", "count\tbefore\t5", "count\tstep\t4", "count\tinner\ttrue",
      "main\tsum\t8", "main\tlater\t(not set)"}},
    {"back in main after the calls", 21, 1, {"global\tg\t0", "main\tsum\t9", "main\tlater\t(not set)"}},
    {"a new call over an old frame", 7, 4,
     {"global\tg\t0", "count\tn\t1", "count\ttotal\tlater = 9", "count\tbefore\t(not set)",
      "count\tstep\t(not set)", "main\tsum\t9", "main\tlater\t9"}},
};

TEST(UnsetLocals, EachStopUnderEveryOptionSet) {
    for (int set = 0; set < 8; ++set) {
        for (const StopCase& stop : kStops) {
            SteppingRun run(kCounting, OptionSet(set));
            run.watch().SetBreakpoint(stop.line, stop.hit);
            ASSERT_EQ(run.Start(false), stop.line) << stop.what << ", option set " << set;
            EXPECT_EQ(Texts(run.Variables()), stop.rows) << stop.what << ", option set " << set;
        }
    }
}

// Continue from one stop to the next counts every store on the way; Step
// back goes to a stop whose locals were not yet set, as they were then.
TEST(UnsetLocals, ContinueAndStepBack) {
    for (int set = 0; set < 8; ++set) {
        SteppingRun run(kCounting, OptionSet(set));
        run.watch().SetBreakpoint(7);
        ASSERT_EQ(run.Start(false), 7);
        EXPECT_EQ(run.Value("count", "before"), "(not set)");
        EXPECT_EQ(run.Step(StepMode::Continue), 7);  // in count(1): its locals not set, count(2)'s are
        std::vector<std::string> rows = Texts(run.Variables());
        ASSERT_GE(rows.size(), 9u);
        EXPECT_EQ(rows[3], "count\tbefore\t(not set)") << set;
        EXPECT_EQ(rows[7], "count\tbefore\t5") << set;
        EXPECT_EQ(rows[8], "count\tstep\t4") << set;
        EXPECT_EQ(run.Step(StepMode::Into), 8);
        EXPECT_EQ(run.Step(StepMode::Into), 9);
        EXPECT_EQ(run.Value("count", "before"), "3");
        EXPECT_EQ(run.Back(), 8);
        EXPECT_EQ(run.Value("count", "before"), "(not set)") << set;
        EXPECT_EQ(run.Value("count", "step"), "2") << set;
        EXPECT_EQ(run.Back(), 7);
        EXPECT_EQ(run.Value("count", "step"), "(not set)") << set;
        EXPECT_EQ(run.Step(StepMode::Into), 8);
        EXPECT_EQ(run.Value("count", "step"), "2") << set;
    }
}

// A reference names a local its caller has not set; a store through the
// reference sets the caller's local.
TEST(UnsetLocals, AStoreThroughAReferenceSetsTheCallersLocal) {
    constexpr std::string_view kPut = R"(Program Put
{
  void put(Integer r)
  {
    r = 7;
  }
  void main()
  {
    int v;
    if (1 > 2)
      v = 0;
    put(v);
    forward(v);
  }
}
)";
    for (int set = 0; set < 8; ++set) {
        SteppingRun run(kPut, OptionSet(set));
        run.watch().SetBreakpoint(5);
        run.watch().SetBreakpoint(13);
        ASSERT_EQ(run.Start(false), 5) << set;
        EXPECT_EQ(run.Value("put", "r"), "v = (not set)") << set;
        EXPECT_EQ(run.Value("main", "v"), "(not set)") << set;
        ASSERT_EQ(run.Step(StepMode::Continue), 13) << set;
        EXPECT_EQ(run.Value("main", "v"), "7") << set;
    }
}

// Stepping through main: a local shows its value from the stop after its
// store on, and a run that begins again forgets the last run's stores.
TEST(UnsetLocals, SteppingAndASecondRun) {
    SteppingRun run(kCounting, OptionSet(7));
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(run.Start(true), 18) << pass;
        EXPECT_EQ(run.Value("main", "sum"), "(not set)") << pass;
        EXPECT_EQ(run.Step(StepMode::Over), 20);
        EXPECT_EQ(run.Value("main", "sum"), "0");
        EXPECT_EQ(run.Value("main", "later"), "(not set)");
        EXPECT_EQ(run.Step(StepMode::Over), 21);
        EXPECT_EQ(run.Value("main", "later"), "(not set)");
        EXPECT_EQ(run.Step(StepMode::Over), 22);
        EXPECT_EQ(run.Value("main", "later"), "9");
        run.machine().EndRunNow();
    }
}

}  // namespace
}  // namespace velkor::test

#pragma once
// What grading finds out about one submission (a row of the report) and
// the settings every submission is graded with.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/compile_source.h"
#include "pcode/instructions.h"

namespace velkor {

// The verdict words are an interface: scripts compare them.
enum class Verdict { Same, Differs, CompileError, RunTimeError, CycleLimit, Unreadable };

std::string_view VerdictName(Verdict verdict);

// turtx, turty, turtd, turtt, turtc: the turtle line's order.
using TurtleState = std::array<Word, 5>;
inline constexpr std::array<const char*, 5> kTurtleStateNames = {"turtx", "turty", "turtd", "turtt", "turtc"};

struct GradeRow {
    std::string file;
    Verdict verdict = Verdict::Unreadable;
    int line = 0;  // the error's program line; 0 for none
    std::string message;
    std::optional<std::int64_t> cycles;  // none when nothing ran
    std::optional<std::int64_t> pixels;  // differing pixels; none without a picture
    std::optional<TurtleState> turtle;
    std::string diffImage;  // the diff image written; empty for none
};

struct GradeSettings {
    CompileOptions options;
    std::int64_t maxCycles = 50'000'000;
    int timeLimitSeconds = 10;  // wall time of one run
    std::int64_t tolerance = 0;  // differing pixels still graded same
    std::string diffDir;         // empty: no diff images
};

// The share of the canvas's pixels, in percent.
double PercentOfCanvas(std::int64_t pixels);

}  // namespace velkor

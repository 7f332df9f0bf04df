/*
 * Maps each verdict to the word that the report and scripts see, and converts a pixel count into a
 * share of the canvas in percent.
 */
#include "cli/grade/grade_row.h"

#include "machine/canvas.h"

namespace velkor {

std::string_view VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Same: return "same";
    case Verdict::Differs: return "differs";
    case Verdict::CompileError: return "compile-error";
    case Verdict::RunTimeError: return "run-time-error";
    case Verdict::CycleLimit: return "cycle-limit";
    case Verdict::Unreadable: return "unreadable";
    }
    // Reached only for a value outside the enum.
    return "unreadable";
}

double PercentOfCanvas(std::int64_t pixels) {
    // Computed in double so that a small count is not truncated to zero.
    return 100.0 * static_cast<double>(pixels) / (static_cast<double>(kPixelWidth) * kPixelHeight);
}

}  // namespace velkor

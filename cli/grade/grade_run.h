#pragma once
// Grading one program inside a grading process: it is read, compiled and
// run headless on a bitmap canvas drawn by the image module (the same
// rasteriser as run --image), within the cycle and wall-time limits, and
// its picture and final turtle state are compared with the model's.
#include <string>
#include <vector>

#include "cli/grade/grade_row.h"
#include "machine/colours.h"

namespace velkor {

// A program's run: its row without a comparison (the verdict says how it
// ended: Same for a run that finished) and its picture (empty when it did
// not run).
struct GradedRun {
    GradeRow row;
    std::vector<Rgb> pixels;
};

GradedRun RunForGrading(const std::string& file, const GradeSettings& settings);

// The submission's row against the model's finished run; the diff image
// goes to diffPath (when not empty) if the submission differs.
GradeRow GradeSubmission(const std::string& file, const GradedRun& model, const GradeSettings& settings,
                         const std::string& diffPath);

}  // namespace velkor

#pragma once
// The grading processes. Each program is graded in a child process of
// velkor-cli, so that an endless loop, a crash or a huge drawing in one
// submission never stops, slows or corrupts the grading of another: the
// run has its cycle limit and wall-time limit, the process a bound on its
// memory, and a process that crashes or does not answer in time is ended
// and replaced, its submission given its row. velkor-cli itself loads no
// Qt library and starts no thread, so the processes fork from a clean
// state.
#include <functional>
#include <string>
#include <vector>

#include "cli/grade/grade_run.h"

namespace velkor {

// The model's run, in a process of its own.
GradedRun RunModelInProcess(const std::string& file, const GradeSettings& settings);

// Every submission's row, in the order given, graded by up to `jobs`
// processes at a time; diffPaths[i] is where submission i's diff image
// goes (empty for none). progress is told the number of rows done after
// each one.
std::vector<GradeRow> GradeInProcesses(const std::vector<std::string>& files, const std::vector<std::string>& diffPaths,
                                       const GradedRun& model, const GradeSettings& settings, int jobs,
                                       const std::function<void(std::size_t)>& progress);

}  // namespace velkor

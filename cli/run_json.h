#pragma once
// velkor-cli run --json: the outcome of a command as one JSON document, the
// same members in the same order for every outcome (usage and file errors
// included), for graders' scripts:
//   {"status": "finished", "exitStatus": 0,
//    "turtle": {"turtx": 500, "turty": 400, "turtd": 0, "turtt": 1, "turtc": 255} | null,
//    "cycles": 1234,
//    "error": null | {"message", "line", "title", "label", "lines": [{"number": 6, "text": "..."}]},
//    "image": null | "OUT.png",
//    "variables": null | [{"scope": "main", "name": "size", "value": "40"}]}
// "error" is null exactly when "exitStatus" is 0. docs/json.md describes
// every member.
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/error_report.h"
#include "diagnostics/run_view.h"
#include "machine/turtle_machine.h"

namespace velkor {

struct RunJsonError {
    std::string message;                // without a compile error's code
    std::optional<ErrorReport> report;  // when the error names program lines
};

struct RunJsonFacts {
    std::string status;
    int exitStatus = 0;
    const MachineState* state = nullptr;  // the turtle; none when nothing ran
    std::int64_t cycles = 0;
    std::optional<RunJsonError> error;
    std::string imageFile;                           // the image written; empty for none
    std::optional<std::vector<VariableRow>> variables;  // at a --stop-at line
};

// "finished", "stopped", "cycle limit", "halted", "run-time error",
// "stack overflow", "not started".
std::string RunStatusName(RunEnd end);
inline constexpr const char* kCompileErrorStatus = "compile error";
inline constexpr const char* kUsageErrorStatus = "usage error";
inline constexpr const char* kUnreadableStatus = "unreadable";
inline constexpr const char* kStoppedAtLineStatus = "stopped at line";

// The program line an error report blames (the last it names); 0 for none.
int BlamedLine(const ErrorReport& report);

// {"turtx": ..., "turty": ..., "turtd": ..., "turtt": ..., "turtc": ...}:
// the names of the turtle line.
std::string TurtleJson(const MachineState& state);

std::string RunJson(const RunJsonFacts& facts);

}  // namespace velkor

#pragma once
// velkor-cli run --json: the outcome of a run as one JSON object, for
// graders' scripts:
//   {"status": "finished", "exitStatus": 0,
//    "turtle": {"x": 500, "y": 400, "direction": 0, "thickness": 1, "colour": 255},
//    "cycles": 1234,
//    "error": null | {"title", "message", "label", "lines": [{"number": 6, "text": "..."}]},
//    "image": null | "OUT.png"}
// A compile error has status "compile error", no turtle (null) and 0 cycles.
#include <iosfwd>
#include <optional>
#include <string>

#include "diagnostics/error_report.h"
#include "machine/turtle_machine.h"

namespace velkor {

struct RunJsonFacts {
    std::string status;
    int exitStatus = 0;
    const MachineState* state = nullptr;  // the turtle; none after a compile error
    std::int64_t cycles = 0;
    std::optional<ErrorReport> report;  // the error's report, when it has program lines
    std::string errorMessage;           // the error's message; empty when there was none
    std::string imageFile;              // the image written; empty for none
};

// "finished", "stopped", "cycle limit", "halted", "run-time error",
// "stack overflow", "not started".
std::string RunStatusName(RunEnd end);
inline constexpr const char* kCompileErrorStatus = "compile error";

std::string RunJson(const RunJsonFacts& facts);

}  // namespace velkor

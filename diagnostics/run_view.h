#pragma once
// What a learner sees of a run that stands still between two program lines:
// the program line each PCode line belongs to for stepping, and the
// variables view (globals, the active method calls innermost first, the
// turtle variables) read from the compiler's tables and the machine's
// memory.
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "machine/machine_state.h"
#include "machine/run_watch.h"

namespace velkor {

// The program line of every PCode line at which a run may stop, from the
// error report's mapping; 0 for the bookkeeping lines a learner did not
// write as statements (a method's header and entry code, the program's call
// of main and its HALT). A method's closing brace stops only at a
// breakpoint.
StopPlaces StopLines(const Compiler& compiler);

struct VariableRow {
    std::string scope;  // "global", the method's name, or "turtle"
    std::string name;
    std::string value;  // booleans as true/false; a reference shows what it refers to
};

// The view of a run standing before PCode line `nextLine`.
std::vector<VariableRow> VariablesView(const Compiler& compiler, const MachineState& state, std::int64_t nextLine);

// One row as tab-separated scope, name and value.
std::string VariableRowText(const VariableRow& row);

}  // namespace velkor

#pragma once
// What a learner sees of a run that stands still between two program lines:
// the program line each PCode line belongs to for stepping, and the
// variables view (globals, the active method calls innermost first, the
// turtle variables) read from the compiler's tables and the machine's
// memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "machine/run_watch.h"
#include "machine/turtle_machine.h"

namespace velkor {

// The program line of every PCode line at which a run may stop, from the
// error report's mapping; 0 for the bookkeeping lines a learner did not
// write as statements (a method's header and entry code, the program's call
// of main and its HALT). A method's closing brace stops only at a
// breakpoint.
StopPlaces StopLines(const Compiler& compiler);

// What a local variable shows until its call has given it a value.
inline constexpr std::string_view kNotSetText = "(not set)";

struct VariableRow {
    std::string scope;  // "global", the method's name, or "turtle"
    std::string name;
    // Booleans as true/false; a reference shows what it refers to; a local
    // not yet stored to in its call (parameters are set by the call) shows
    // kNotSetText, not what its memory holds.
    std::string value;
};

// The view of the machine's run standing still between two lines (a
// watched run: the machine knows which locals its calls have set).
std::vector<VariableRow> VariablesView(const Compiler& compiler, const TurtleMachine& machine);

// One row as tab-separated scope, name and value.
std::string VariableRowText(const VariableRow& row);

}  // namespace velkor

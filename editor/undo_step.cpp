/*
 * Maps each StepKind to its enumerator's spelling as a string. StepKind::None falls out of the
 * switch and gets the empty string.
 */
#include "editor/undo_step.h"

namespace velkor {

// The switch lists every enumerator and has no default case. A new StepKind that is not added here
// reaches the final return and gets "" like None.
std::string_view StepKindName(StepKind kind) {
    switch (kind) {
        case StepKind::SPLIT: return "SPLIT";
        case StepKind::CONCATB: return "CONCATB";
        case StepKind::CONCATD: return "CONCATD";
        case StepKind::DELBLOCK: return "DELBLOCK";
        case StepKind::PASTEINSERT: return "PASTEINSERT";
        case StepKind::PASTEOVER: return "PASTEOVER";
        case StepKind::INDENT: return "INDENT";
        case StepKind::UNINDENT: return "UNINDENT";
        case StepKind::EDIT: return "EDIT";
        case StepKind::None: break;
    }
    return "";
}

}  // namespace velkor

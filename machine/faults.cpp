/*
 * Maps fault and stack-overflow enum values to fixed message text, returned as string_view over
 * string literals, so the views stay valid for the whole program run.
 */
#include "machine/faults.h"

namespace velkor {

std::string_view FaultMessage(Fault fault) {
    switch (fault) {
    case Fault::None: return "";
    case Fault::DivisionByZero: return "Division by zero";
    case Fault::Overflow: return "Numerical overflow";
    case Fault::Range: return "Numerical range error";
    // Other, and any value not listed in the switch, falls through to the generic run-time message
    // below.
    case Fault::Other: break;
    }
    return "Run-time error";
}

std::string_view StackOverflowMessage(StackOverflow overflow) {
    switch (overflow) {
    case StackOverflow::ReturnStack:
        return "Procedure return stack overflow - probable cause is unterminated recursion";
    case StackOverflow::HeapPointerStack:
        return "Heap pointer stack overflow - probable cause is unterminated recursion";
    case StackOverflow::Heap:
        return "Heap overflow - probable cause is unterminated recursion";
    // MethodRegisterStack and any unlisted value share the final return's procedure register stack
    // text.
    case StackOverflow::MethodRegisterStack: break;
    }
    return "Procedure register stack overflow - probable cause is unterminated recursion";
}

}  // namespace velkor

#pragma once
// How an instruction can fail. The engine's hot loop passes these around as
// plain values (no exceptions), and turns them into the run-time messages.
#include <cstdint>
#include <string_view>

namespace velkor {

enum class Fault : std::uint8_t {
    None,
    DivisionByZero,  // "Division by zero"
    Overflow,        // "Numerical overflow"
    Range,           // "Numerical range error"
    Other,           // "Run-time error"
};

// The message a run-time error report shows for a fault ("" for None).
std::string_view FaultMessage(Fault fault);

// The four stack overflows end a run with a plain message instead of an
// error report.
enum class StackOverflow : std::uint8_t {
    ReturnStack,
    HeapPointerStack,
    Heap,
    MethodRegisterStack,
};

std::string_view StackOverflowMessage(StackOverflow overflow);

}  // namespace velkor

// Returns the fault of expr from the enclosing function unless it is None.
#define VELKOR_TRY(expr)                                                   \
    do {                                                                   \
        if (::velkor::Fault velkorFault_ = (expr);                         \
            velkorFault_ != ::velkor::Fault::None)                         \
            return velkorFault_;                                           \
    } while (0)

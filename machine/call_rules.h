#pragma once
// The meaning of the machine's call and frame instructions (METH, ENDM,
// HPCL, HPRE, PSHM, PULM, PLRJ, LDHT, STHT) over the machine state, in one place: the
// reference engine, the fast engine's plain operations and its fused calls
// and returns all do their work through these functions, so that a rule
// changed here changes in every engine. Each returns how the instruction
// ended; the engine turns that into its own fault or overflow exit.
#include <cstdint>

#include "machine/checked_math.h"
#include "machine/faults.h"
#include "machine/machine_state.h"
#include "machine/stack_rules.h"

namespace velkor {

// How a call or frame instruction ended.
enum class CallRuleEnd : std::uint8_t {
    Done,
    RangeFault,             // nothing to return to or release: "Numerical range error"
    OverflowFault,          // the heap top plus the frame size overflows a word
    ReturnStackFull,        // StackOverflow::ReturnStack
    HeapPointerStackFull,   // StackOverflow::HeapPointerStack
    HeapFull,               // StackOverflow::Heap
    MethodStackFull,        // StackOverflow::MethodRegisterStack
};

// METH: the calling line goes on the return stack (the engine then jumps).
inline CallRuleEnd PushReturnLine(MachineState& s, std::int64_t line) {
    if (!StackHasRoom(s.returnPointer)) return CallRuleEnd::ReturnStackFull;
    s.returnStack[static_cast<std::size_t>(++s.returnPointer)] = static_cast<Word>(line);
    return CallRuleEnd::Done;
}

// ENDM: the line the call came from, taken off the return stack (the engine
// goes on after it).
inline CallRuleEnd PopReturnLine(MachineState& s, std::int64_t& line) {
    if (!StackHolds(s.returnPointer)) return CallRuleEnd::RangeFault;
    line = s.returnStack[static_cast<std::size_t>(s.returnPointer--)];
    return CallRuleEnd::Done;
}

// PLRJ: the return stack drops (the engine goes on after the line the
// instruction popped off the evaluation stack).
inline CallRuleEnd DropReturnLine(MachineState& s) {
    if (!StackHolds(s.returnPointer)) return CallRuleEnd::RangeFault;
    --s.returnPointer;
    return CallRuleEnd::Done;
}

// LDHT and STHT: the heap top's slot of the Heap Control Stack.
inline Word& HeapTopSlot(MachineState& s) { return s.heapStack[static_cast<std::size_t>(s.heapPointer)]; }

// HPCL m n: the heap top becomes method m's frame base (the old base kept in
// its slot) and a new top n words higher is pushed. The base moves before
// the checks, as the machine has always done: an overflow leaves it moved.
inline CallRuleEnd HeapCall(MachineState& s, Word m, Word n) {
    Word& topSlot = s.heapStack[static_cast<std::size_t>(s.heapPointer)];
    Word& base = s.display[static_cast<std::size_t>(m)];
    const Word top = topSlot;
    topSlot = base;
    base = top;
    if (!StackHasRoom(s.heapPointer)) return CallRuleEnd::HeapPointerStackFull;
    Word newTop;
    if (CheckedAdd(top, n, newTop) != Fault::None) return CallRuleEnd::OverflowFault;
    if (newTop > kMemoryTop) return CallRuleEnd::HeapFull;
    s.heapStack[static_cast<std::size_t>(++s.heapPointer)] = newTop;
    return CallRuleEnd::Done;
}

// Whether HPCL with frame size n would end Done (nothing changed yet).
inline bool HeapCallFits(const MachineState& s, Word n) {
    if (!StackHasRoom(s.heapPointer)) return false;
    Word newTop;
    return CheckedAdd(s.heapStack[static_cast<std::size_t>(s.heapPointer)], n, newTop) == Fault::None &&
           newTop <= kMemoryTop;
}

// HPRE m: the heap pointer drops and method m's old frame base comes back
// (the released base kept in its slot).
inline CallRuleEnd HeapRelease(MachineState& s, Word m) {
    if (!StackHolds(s.heapPointer)) return CallRuleEnd::RangeFault;
    Word& savedSlot = s.heapStack[static_cast<std::size_t>(--s.heapPointer)];
    Word& base = s.display[static_cast<std::size_t>(m)];
    const Word saved = savedSlot;
    savedSlot = base;
    base = saved;
    return CallRuleEnd::Done;
}

// PSHM m: the running method's number on the method register stack.
inline CallRuleEnd PushMethod(MachineState& s, Word m) {
    if (!StackHasRoom(s.methodPointer)) return CallRuleEnd::MethodStackFull;
    s.methodStack[static_cast<std::size_t>(++s.methodPointer)] = m;
    return CallRuleEnd::Done;
}

// PULM: the method register stack drops.
inline CallRuleEnd PullMethod(MachineState& s) {
    if (!StackHolds(s.methodPointer)) return CallRuleEnd::RangeFault;
    --s.methodPointer;
    return CallRuleEnd::Done;
}

// The fault or overflow message of an instruction that did not end Done.
inline bool IsOverflow(CallRuleEnd end) {
    return end == CallRuleEnd::ReturnStackFull || end == CallRuleEnd::HeapPointerStackFull ||
           end == CallRuleEnd::HeapFull || end == CallRuleEnd::MethodStackFull;
}
inline StackOverflow OverflowOf(CallRuleEnd end) {
    switch (end) {
    case CallRuleEnd::ReturnStackFull: return StackOverflow::ReturnStack;
    case CallRuleEnd::HeapPointerStackFull: return StackOverflow::HeapPointerStack;
    case CallRuleEnd::HeapFull: return StackOverflow::Heap;
    case CallRuleEnd::MethodStackFull: return StackOverflow::MethodRegisterStack;
    case CallRuleEnd::Done:
    case CallRuleEnd::RangeFault:
    case CallRuleEnd::OverflowFault: break;
    }
    return StackOverflow::ReturnStack;  // not an overflow: the caller asks IsOverflow first
}
inline Fault FaultOf(CallRuleEnd end) {
    return end == CallRuleEnd::OverflowFault ? Fault::Overflow : Fault::Range;
}

}  // namespace velkor

// Runs a call or frame rule inside an engine's dispatch loop. An end
// other than Done leaves through the engine's own exit `call_rule_broken`
// with the end in the engine's local `ruleEnd`; there the engine turns it
// into its overflow or fault exit.
#define CALL_RULE(expr)                                            \
    do {                                                           \
        ruleEnd = (expr);                                          \
        if (ruleEnd != CallRuleEnd::Done) goto call_rule_broken;   \
    } while (0)

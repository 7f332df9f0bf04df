#pragma once
// The meaning of the machine's call and frame instructions (METH, ENDM,
// HPCL, HPRE, PSHM, PULM, PLRJ, LDHT, STHT) over the machine state, in one place: the
// reference engine, the fast engine's plain operations and its fused calls
// and returns all do their work through these functions, so that a rule
// changed here changes in every engine. Each returns how the instruction
// ended; the engine turns that into its own fault or overflow exit.
//
// A rule is its check followed by its effect, and the effects are rules of
// their own (the ...Unchecked functions): a fused call or return checks
// all of its parts at once (StackHasRoom, StackHolds, HeapCallTop) and then
// makes their effects, so that each check is made once.
#include <algorithm>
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
inline void PushReturnLineUnchecked(MachineState& s, std::int64_t line) {
    s.returnStack[static_cast<std::size_t>(++s.returnPointer)] = static_cast<Word>(line);
}
inline CallRuleEnd PushReturnLine(MachineState& s, std::int64_t line) {
    if (!StackHasRoom(s.returnPointer)) return CallRuleEnd::ReturnStackFull;
    PushReturnLineUnchecked(s, line);
    return CallRuleEnd::Done;
}

// ENDM: the line the call came from, taken off the return stack (the engine
// goes on after it).
inline Word PopReturnLineUnchecked(MachineState& s) {
    return s.returnStack[static_cast<std::size_t>(s.returnPointer--)];
}
inline CallRuleEnd PopReturnLine(MachineState& s, std::int64_t& line) {
    if (!StackHolds(s.returnPointer)) return CallRuleEnd::RangeFault;
    line = PopReturnLineUnchecked(s);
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
inline void MoveFrameBase(MachineState& s, Word m) {
    Word& topSlot = HeapTopSlot(s);
    Word& base = s.display[static_cast<std::size_t>(m)];
    const Word top = topSlot;
    topSlot = base;
    base = top;
}
// HPCL's checks: the new heap top n words above `top` (the heap top before
// the call), or how HPCL fails with the heap pointer at `heapPointer`.
inline CallRuleEnd HeapCallTop(int heapPointer, Word top, Word n, Word& newTop) {
    if (!StackHasRoom(heapPointer)) return CallRuleEnd::HeapPointerStackFull;
    if (CheckedAdd(top, n, newTop) != Fault::None) return CallRuleEnd::OverflowFault;
    if (newTop > kMemoryTop) return CallRuleEnd::HeapFull;
    return CallRuleEnd::Done;
}
// The heap tops at which a call's HPCL n and its stores at frame offsets
// lowest..highest (none when `stores` is false) all succeed, given room on
// the heap pointer stack: the top lies in [minTop, maxTop], which is empty
// (minTop > maxTop) when no top fits. The same as HeapCallTop ending Done
// and FrameAddressFits(top, offset) for both offsets, settled once per call
// so that a fused call checks its heap top with two comparisons.
inline void HeapCallTopRange(Word n, bool stores, Word lowest, Word highest, std::int64_t& minTop,
                             std::int64_t& maxTop) {
    minTop = std::max(kWordMin, kWordMin - std::int64_t{n});  // the new top fits a word...
    maxTop = std::min(kWordMax, kMemoryTop - std::int64_t{n});  // ...and memory
    if (!stores) return;
    minTop = std::max(minTop, -std::int64_t{lowest});              // the lowest store is in memory...
    maxTop = std::min(maxTop, kMemoryTop - std::int64_t{highest});  // ...and so is the highest
}

// HPCL's effect, its checks made: the base moves and newTop is pushed.
inline void HeapCallUnchecked(MachineState& s, Word m, Word newTop) {
    MoveFrameBase(s, m);
    s.heapStack[static_cast<std::size_t>(++s.heapPointer)] = newTop;
}
inline CallRuleEnd HeapCall(MachineState& s, Word m, Word n) {
    Word newTop = 0;
    const CallRuleEnd end = HeapCallTop(s.heapPointer, HeapTopSlot(s), n, newTop);
    if (end != CallRuleEnd::Done) {
        MoveFrameBase(s, m);
        return end;
    }
    HeapCallUnchecked(s, m, newTop);
    return CallRuleEnd::Done;
}

// HPRE m: the heap pointer drops and method m's old frame base comes back
// (the released base kept in its slot).
inline void HeapReleaseUnchecked(MachineState& s, Word m) {
    Word& savedSlot = s.heapStack[static_cast<std::size_t>(--s.heapPointer)];
    Word& base = s.display[static_cast<std::size_t>(m)];
    const Word saved = savedSlot;
    savedSlot = base;
    base = saved;
}
inline CallRuleEnd HeapRelease(MachineState& s, Word m) {
    if (!StackHolds(s.heapPointer)) return CallRuleEnd::RangeFault;
    HeapReleaseUnchecked(s, m);
    return CallRuleEnd::Done;
}

// PSHM m: the running method's number on the method register stack.
inline void PushMethodUnchecked(MachineState& s, Word m) {
    s.methodStack[static_cast<std::size_t>(++s.methodPointer)] = m;
}
inline CallRuleEnd PushMethod(MachineState& s, Word m) {
    if (!StackHasRoom(s.methodPointer)) return CallRuleEnd::MethodStackFull;
    PushMethodUnchecked(s, m);
    return CallRuleEnd::Done;
}

// PULM: the method register stack drops.
inline void PullMethodUnchecked(MachineState& s) { --s.methodPointer; }
inline CallRuleEnd PullMethod(MachineState& s) {
    if (!StackHolds(s.methodPointer)) return CallRuleEnd::RangeFault;
    PullMethodUnchecked(s);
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

// Runs a loop trace (see loop_trace.h): one dispatch per step, threaded
// where the compiler has computed goto, a switch elsewhere.
#include <array>

#include "machine/checked_math.h"
#include "machine/const_divisor.h"
#include "machine/decoded_program.h"
#include "machine/loop_trace.h"
#include "machine/machine_state.h"

#if defined(__GNUC__) || defined(__clang__)
// GCC and Clang accept label addresses and `goto*`. Elsewhere the name stays undefined, so each
// `#if VELKOR_THREADED_TRACE` below reads it as 0 and takes the switch path.
#define VELKOR_THREADED_TRACE 1
#endif

namespace velkor {

namespace {
// Must not be less than the builder's cap on variables, since `trace.places` is sized to the
// variable list and each step's `v` and `u` index it.
constexpr std::size_t kMaxTraceVariables = 32;

}  // namespace


#if VELKOR_THREADED_TRACE
// Threaded form: each handler is a plain label, `step_Const`, `step_Load` and so on, whose address
// goes into `kSteps`.
#define STEP_HANDLER(name) step_##name
// Advances to the next step and jumps straight to its handler. Steps are contiguous and a pass
// always ends in `PassEnd`, so the increment never runs past the vector.
#define NEXT_STEP() goto* kSteps[static_cast<int>((++step)->op)]
// Dispatches the step `step` already points at, without advancing; `GO_TO_TARGET` needs this after
// setting `step` to a target.
#define THIS_STEP() goto* kSteps[static_cast<int>(step->op)]
#else
// Switch form: the same handler bodies become cases of the one switch at `dispatch`.
#define STEP_HANDLER(name) case TraceOp::name
// Every handler ends here, so each step costs a jump back to the shared switch instead of its own
// indirect jump.
#define NEXT_STEP() \
    do {            \
        ++step;     \
        goto dispatch; \
    } while (0)
// `GO_TO_TARGET` also uses this after it has already set `step` to the target.
#define THIS_STEP() goto dispatch
#endif
// The pass goes on at the step's target, its start shifted by the cycles
// of the lines taken instead of the main path's.
#define GO_TO_TARGET()                  \
    do {                                \
        pass += step->shift;            \
        step = first + step->target;    \
        THIS_STEP();                    \
    } while (0)
// A taken branch: on inside the trace where it has a target, else out.
#define BRANCH()                            \
    do {                                    \
        if (step->target < 0) LEAVE(Branch); \
        GO_TO_TARGET();                     \
    } while (0)
// The outcome names the step the trace left at and `pass`, the cycle count at the start of the
// current pass. Cycles of steps already run in that pass are not added.
#define LEAVE(how)                                      \
    do {                                                \
        return TraceOutcome{TraceExit::how, step, pass}; \
    } while (0)
// Truth is -1 and falsehood 0, so `Not`'s bitwise complement turns one into the other.
#define COMPARED(a, b) (Compares((a), (b), step->mask) ? Word{-1} : Word{0})

// `trace` is not const because the variables' places and each step's cached pointers are refreshed
// here. Slot `top[k]` is `stack[sp + k]`. `checkAt` is the cycle count the run must stop before.
TraceOutcome RunLoopTrace(LoopTrace& trace, Word* memory, const Word* display, Word* stack, int sp,
                          std::int64_t cycles, std::int64_t checkAt) {
    // A null step with the caller's own cycle count: nothing of the trace has run.
    const TraceOutcome atHead{TraceExit::AtHead, nullptr, cycles};
    // Under update, a watch or a yield close by, not even one pass.
    if (cycles + trace.passBound >= checkAt) return atHead;
    // `deepestSlot` is the highest `top[k]` any step writes, so this keeps every write within the
    // stack. For example, with `sp` 40 and `deepestSlot` 6, the trace writes up to `stack[46]`.
    if (sp < 0 || sp + trace.deepestSlot > kStackTop || trace.variables.size() > kMaxTraceVariables) return atHead;
    // The variables' places hold for the whole trace: nothing in it moves
    // the display. The steps learn them again only when one has moved.
    trace.places.resize(trace.variables.size());
    // On the first run, `resize` fills `places` with null pointers. Any real address then differs
    // from them, so the step pointers are always filled before the first pass.
    bool moved = false;
    for (std::size_t i = 0; i < trace.variables.size(); ++i) {
        const TraceVariable& v = trace.variables[i];
        // Summed in 64 bits so that `display[e] + b` cannot overflow a `Word` before the range
        // test.
        const std::int64_t address = v.global ? std::int64_t{v.b} : std::int64_t{display[v.e]} + v.b;
        // One variable outside memory refuses the whole trace, with memory and stack untouched.
        if (!MachineState::InMemory(address)) return atHead;
        Word* const place = memory + address;
        moved = moved || place != trace.places[i];
        trace.places[i] = place;
    }
    if (moved) {
        for (TraceStep& step : trace.steps) {
            // Every step gets both pointers, whether it reads a variable or not, so handlers
            // dereference `where` and `whereU` with no lookup.
            step.where = trace.places.empty() ? nullptr : trace.places[step.v];
            step.whereU = trace.places.empty() ? nullptr : trace.places[step.u];
        }
    }
    // The builder rejects steps with `k` below 1, so the trace never writes `stack[sp]` or below.
    Word* const top = stack + sp;
    const TraceStep* const first = trace.steps.data();
    const TraceStep* step = first;
    // `Goto` and taken branches with a target add their `shift` to this, so it stays the cycle
    // count the current path started at.
    std::int64_t pass = cycles;  // at the start of the current pass (shifted along side paths)
#if VELKOR_THREADED_TRACE
// The table is built from the same X-macro list as `TraceOp`, in the same order, so an op's value
// indexes its handler's label. Being static, it is built once.
#define VELKOR_STEP_ADDRESS(name) &&step_##name,
    static const void* const kSteps[] = {VELKOR_TRACE_STEPS(VELKOR_STEP_ADDRESS)};
#undef VELKOR_STEP_ADDRESS
#endif

// The pass is run again from here after each `PassEnd`.
next_pass:
    // Before every pass, the whole pass's bound must fit below `checkAt`. Otherwise the run stops
    // at the head with no step of the new pass run.
    if (pass + trace.passBound >= checkAt) return TraceOutcome{TraceExit::AtHead, nullptr, pass};
    step = first;
#if VELKOR_THREADED_TRACE
    goto* kSteps[static_cast<int>(step->op)];
#else
dispatch:
    switch (step->op) {
#endif
    // Pushing steps write only their own slot, and they never touch a variable.
    STEP_HANDLER(Const) : {
        top[step->k] = step->c;
        NEXT_STEP();
    }
    STEP_HANDLER(Load) : {
        top[step->k] = *step->where;
        NEXT_STEP();
    }
    // The value stays in `top[k]`; a store only copies it out.
    STEP_HANDLER(Store) : {
        *step->where = top[step->k];
        NEXT_STEP();
    }
    STEP_HANDLER(ConstStore) : {
        *step->where = step->c;
        // The builder records `k` as this step's deepest slot, so `deepestSlot` covers the
        // constant written here.
        top[step->k] = step->c;
        NEXT_STEP();
    }
    // Slots `k` and `k+1` are both written, and the builder counts `k+1` in `deepestSlot`.
    STEP_HANDLER(Increment) : {
        Word value;
        // An overflow leaves before the variable is written. The builder allows a failing step
        // only before a store in its line, so memory is still as the line found it.
        if (CheckedAdd(*step->where, step->c, value) != Fault::None) LEAVE(Failed);
        *step->where = value;
        top[step->k] = value;
        top[step->k + 1] = step->pushed;
        NEXT_STEP();
    }
    STEP_HANDLER(Negate) : {
        // The negation is done in place on `top[k]`, and the trace leaves on any fault
        // `CheckedNeg` reports.
        if (CheckedNeg(top[step->k], top[step->k]) != Fault::None) LEAVE(Failed);
        NEXT_STEP();
    }
    STEP_HANDLER(Not) : {
        // Bitwise complement of the slot: -1 becomes 0 and 0 becomes -1.
        top[step->k] = ~top[step->k];
        NEXT_STEP();
    }
    STEP_HANDLER(Compare) : {
        // The builder sets `k` to the lower operand's slot, so the result replaces it and `k+1`
        // keeps the second operand.
        top[step->k] = COMPARED(top[step->k], top[step->k + 1]);
        NEXT_STEP();
    }
    STEP_HANDLER(CompareConst) : {
        top[step->k] = COMPARED(top[step->k], step->c);
        // The constant is written to `k+1`, the slot the builder counts as this step's deepest.
        top[step->k + 1] = step->c;
        NEXT_STEP();
    }
    STEP_HANDLER(BranchUnless) : {
        // Branches on zero, as `IFNO` does, and leaves the tested value in the slot.
        if (top[step->k] == 0) BRANCH();
        NEXT_STEP();
    }
    STEP_HANDLER(CompareBranch) : {
        const Word holds = COMPARED(top[step->k], top[step->k + 1]);
        // The result is stored before the branch decision, so the stack holds it whether the pass
        // goes on, jumps or leaves.
        top[step->k] = holds;
        if (holds == 0) BRANCH();
        NEXT_STEP();
    }
    STEP_HANDLER(CompareConstBranch) : {
        const Word holds = COMPARED(top[step->k], step->c);
        top[step->k] = holds;
        // As in `CompareConst`, the constant also lands above the result.
        top[step->k + 1] = step->c;
        if (holds == 0) BRANCH();
        NEXT_STEP();
    }
// Here `op` is a C++ comparison operator supplied by `VELKOR_TRACE_COMPARISONS`. The variable is
// compared with the constant through the cached pointer, with no load step.
#define VELKOR_TRACE_COMPARE_STEP(name, op, unused)               \
    STEP_HANDLER(Load##name##ConstBranch) : {                         \
        const bool holds = *step->where op step->c;            \
        top[step->k] = holds ? Word{-1} : Word{0};                    \
        top[step->k + 1] = step->c;                                   \
        if (!holds) BRANCH();                                    \
        NEXT_STEP();                                                  \
    }
    // Expands once for each comparison in the list, giving one `Load...ConstBranch` handler per
    // operator.
    VELKOR_TRACE_COMPARISONS(VELKOR_TRACE_COMPARE_STEP, 0)
#undef VELKOR_TRACE_COMPARE_STEP
#define VELKOR_TRACE_COUNTING_STEP(name, op, unused)                                  \
    STEP_HANDLER(Increment##name##ConstBranch) : {                                    \
        Word value;                                                                   \
        if (CheckedAdd(*step->where, step->c, value) != Fault::None) LEAVE(Failed); \
        *step->where = value;                                                  \
        top[step->k] = value;                                                         \
        top[step->k + 1] = step->pushed;                                              \
        const bool holds = value op step->c2;                                         \
        top[step->k2] = holds ? Word{-1} : Word{0};                                   \
        top[step->k2 + 1] = step->c2;                                                 \
        if (!holds) BRANCH();                                                    \
        NEXT_STEP();                                                                  \
    }
    VELKOR_TRACE_COMPARISONS(VELKOR_TRACE_COUNTING_STEP, 0)
#undef VELKOR_TRACE_COUNTING_STEP
// x / c and x % c by the multiplier.
#define VELKOR_TRACE_MULTIPLIER_STEPS(name, byMultiplier)                                    \
    STEP_HANDLER(name##ByMultiplier) : {                                                     \
        top[step->k] = byMultiplier(top[step->k], step->c, step->multiplier);                 \
        top[step->k + 1] = step->c;                                                          \
        NEXT_STEP();                                                                         \
    }                                                                                        \
    STEP_HANDLER(Load##name##ByMultiplier) : {                                               \
        top[step->k] = byMultiplier(*step->where, step->c, step->multiplier);                 \
        top[step->k + 1] = step->c;                                                          \
        NEXT_STEP();                                                                         \
    }
    VELKOR_TRACE_MULTIPLIER_STEPS(Div, DivideByMultiplier)
    VELKOR_TRACE_MULTIPLIER_STEPS(Mod, RemainderByMultiplier)
#undef VELKOR_TRACE_MULTIPLIER_STEPS
#define VELKOR_TRACE_OPERATOR_STEPS(name, onWords, withConstant, ...)                            \
    STEP_HANDLER(name) : {                                                                    \
        Word value;                                                                           \
        if (onWords(top[step->k], top[step->k + 1], value) != Fault::None) LEAVE(Failed);     \
        top[step->k] = value;                                                                 \
        NEXT_STEP();                                                                          \
    }                                                                                         \
    STEP_HANDLER(name##Const) : {                                                             \
        Word value;                                                                           \
        if (withConstant(top[step->k], step->c, step->multiplier, value) != Fault::None)      \
            LEAVE(Failed);                                                                    \
        top[step->k] = value;                                                                 \
        top[step->k + 1] = step->c;                                                           \
        NEXT_STEP();                                                                          \
    }                                                                                         \
    STEP_HANDLER(Load##name##Const) : {                                                       \
        Word value;                                                                           \
        if (withConstant(*step->where, step->c, step->multiplier, value) != Fault::None) \
            LEAVE(Failed);                                                                    \
        top[step->k] = value;                                                                 \
        top[step->k + 1] = step->c;                                                           \
        NEXT_STEP();                                                                          \
    }                                                                                         \
    STEP_HANDLER(name##Store) : {                                                             \
        Word value;                                                                           \
        if (onWords(top[step->k], top[step->k + 1], value) != Fault::None) LEAVE(Failed);     \
        *step->where = value;                                                          \
        top[step->k] = value;                                                                 \
        NEXT_STEP();                                                                          \
    }                                                                                         \
    STEP_HANDLER(Load##name) : {                                                              \
        Word value;                                                                           \
        if (onWords(*step->whereU, top[step->k + 1], value) != Fault::None) LEAVE(Failed); \
        top[step->k] = value;                                                                 \
        NEXT_STEP();                                                                          \
    }                                                                                         \
    STEP_HANDLER(Load##name##Store) : {                                                       \
        Word value;                                                                           \
        if (onWords(*step->whereU, top[step->k + 1], value) != Fault::None) LEAVE(Failed); \
        *step->where = value;                                                          \
        top[step->k] = value;                                                                 \
        NEXT_STEP();                                                                          \
    }
    VELKOR_OPERATORS(VELKOR_TRACE_OPERATOR_STEPS)
#undef VELKOR_TRACE_OPERATOR_STEPS
    STEP_HANDLER(Goto) : GO_TO_TARGET();
    // `passCycles` already counts the unrolled rounds. For example, a round of 4 steps and 3
    // cycles runs 4 times, so each `PassEnd` adds 12.
    STEP_HANDLER(PassEnd) : {
        pass += trace.passCycles;
        // Goes back to the budget check, which alone decides whether another pass starts.
        goto next_pass;
    }
#if !VELKOR_THREADED_TRACE
    }
#endif
    // Present only so the function ends in a return on every path the compiler sees.
    return atHead;  // not reached: every step goes on or leaves
}

#undef STEP_HANDLER
#undef NEXT_STEP
#undef THIS_STEP
#undef GO_TO_TARGET
#undef BRANCH
#undef LEAVE
#undef COMPARED

}  // namespace velkor

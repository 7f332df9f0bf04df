// Runs a loop plan (see loop_plan.h): one dispatch per step, threaded
// where the compiler has computed goto, a switch elsewhere.
#include <array>
#include <iterator>

#include "machine/call_rules.h"
#include "machine/checked_math.h"
#include "machine/const_divisor.h"
#include "machine/loop_plan.h"
#include "machine/machine_state.h"
#include "machine/memory_rules.h"
#include "machine/stack_rules.h"
#include "machine/value_rules.h"

// Computed goto where the compiler has it; WebAssembly turns it into one
// large branch table, slower there than the plain switch.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(__wasm__)
#define VELKOR_THREADED_PLAN 1
#endif

namespace velkor {

#if VELKOR_THREADED_PLAN
#define STEP_HANDLER(name) step_##name
#define NEXT_STEP() goto* kSteps[static_cast<int>((++step)->op)]
#define THIS_STEP() goto* kSteps[static_cast<int>(step->op)]
#else
#define STEP_HANDLER(name) case PlanOp::name
#define NEXT_STEP() \
    do {            \
        ++step;     \
        goto dispatch; \
    } while (0)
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
// A taken branch: on inside the plan where it has a target, else out.
#define BRANCH()                            \
    do {                                    \
        if (step->target < 0) LEAVE(Branch); \
        GO_TO_TARGET();                     \
    } while (0)
#define LEAVE(how)                                      \
    do {                                                \
        return PlanOutcome{PlanExit::how, step, pass}; \
    } while (0)
#define COMPARED(a, b) TruthWord(Compares(step->comparison, (a), (b)))

namespace {

// Whether every call of the plan can be made with the call stores as they
// stand (the plan makes its calls one at a time, each returning before the
// next), each call's new heap top settled; the frames' base (the heap top)
// in top.
bool CallsFit(LoopPlan& plan, MachineState& s, Word& top) {
    if (plan.calls.empty()) return true;
    if (!MachineState::InStack(s.heapPointer) || !StackHasRoom(s.returnPointer) || !StackHasRoom(s.methodPointer))
        return false;
    top = HeapTopSlot(s);
    for (PlanCall& call : plan.calls)
        if (HeapCallTop(s.heapPointer, top, call.size, call.newTop) != CallRuleEnd::Done) return false;
    return true;
}

}  // namespace

PlanOutcome RunLoopPlan(LoopPlan& plan, Word* memory, const Word* display, Word* stack, int sp, std::int64_t cycles,
                        std::int64_t checkAt, MachineState& s) {
    const PlanOutcome atHead{PlanExit::AtHead, nullptr, cycles};
    // Under update, a watch or a yield close by, not even one pass.
    if (cycles + plan.passBound >= checkAt) return atHead;
    if (sp < 0 || !StackHasRoom(sp, plan.deepestSlot) || plan.variables.size() > kMaxPlanVariables) return atHead;
    Word frame = 0;
    if (!CallsFit(plan, s, frame)) return atHead;
    // The variables' places hold for the whole plan: a call moves only its
    // method's display entry, whose variables the steps inside the call
    // address at the frame instead. The steps learn them again only when
    // one has moved.
    plan.places.resize(plan.variables.size());
    bool moved = false;
    for (std::size_t i = 0; i < plan.variables.size(); ++i) {
        const PlanVariable& v = plan.variables[i];
        const Word base = v.frame ? frame : v.global ? 0 : display[v.e];
        if (!FrameAddressFits(base, v.b)) return atHead;
        const std::int64_t address = std::int64_t{base} + v.b;
        Word* const place = memory + address;
        moved = moved || place != plan.places[i];
        plan.places[i] = place;
    }
    if (moved) {
        for (PlanStep& step : plan.steps) {
            step.where = plan.places.empty() ? nullptr : plan.places[step.v];
            step.whereU = plan.places.empty() ? nullptr : plan.places[step.u];
        }
    }
    Word* const top = stack + sp;
    const PlanCall* const calls = plan.calls.data();
    const PlanStep* const first = plan.steps.data();
    const PlanStep* step = first;
    std::int64_t pass = cycles;  // at the start of the current pass (shifted along side paths)
    // Read once: the steps store through Word pointers, which the compiler
    // must assume may reach the plan's own words, so it would load these
    // again on every pass. No overflow: checkAt exceeds cycles + passBound.
    const std::int64_t passCycles = plan.passCycles;
    const std::int64_t lastPassStart = checkAt - plan.passBound;
#if VELKOR_THREADED_PLAN
#define VELKOR_STEP_ADDRESS(name) &&step_##name,
    static const void* const kSteps[] = {VELKOR_PLAN_STEPS(VELKOR_STEP_ADDRESS)};
    static_assert(std::size(kSteps) == kPlanOpCount);
#undef VELKOR_STEP_ADDRESS
#endif

next_pass:
    if (pass >= lastPassStart) return PlanOutcome{PlanExit::AtHead, nullptr, pass};
    step = first;
#if VELKOR_THREADED_PLAN
    goto* kSteps[static_cast<int>(step->op)];
#else
dispatch:
    switch (step->op) {
#endif
    STEP_HANDLER(Const) : {
        top[step->k] = step->c;
        NEXT_STEP();
    }
    STEP_HANDLER(Load) : {
        top[step->k] = *step->where;
        NEXT_STEP();
    }
    STEP_HANDLER(Store) : {
        *step->where = top[step->k];
        NEXT_STEP();
    }
    STEP_HANDLER(ConstStore) : {
        *step->where = step->c;
        top[step->k] = step->c;
        NEXT_STEP();
    }
    STEP_HANDLER(Increment) : {
        Word value;
        if (CheckedAdd(*step->where, step->c, value) != Fault::None) LEAVE(Failed);
        *step->where = value;
        top[step->k] = value;
        top[step->k + 1] = step->pushed;
        NEXT_STEP();
    }
    STEP_HANDLER(Negate) : {
        if (CheckedNeg(top[step->k], top[step->k]) != Fault::None) LEAVE(Failed);
        NEXT_STEP();
    }
    STEP_HANDLER(Not) : {
        top[step->k] = ~top[step->k];
        NEXT_STEP();
    }
    STEP_HANDLER(Compare) : {
        top[step->k] = COMPARED(top[step->k], top[step->k + 1]);
        NEXT_STEP();
    }
    STEP_HANDLER(CompareConst) : {
        top[step->k] = COMPARED(top[step->k], step->c);
        top[step->k + 1] = step->c;
        NEXT_STEP();
    }
    STEP_HANDLER(BranchUnless) : {
        if (top[step->k] == 0) BRANCH();
        NEXT_STEP();
    }
    STEP_HANDLER(CompareBranch) : {
        const Word holds = COMPARED(top[step->k], top[step->k + 1]);
        top[step->k] = holds;
        if (holds == 0) BRANCH();
        NEXT_STEP();
    }
    STEP_HANDLER(CompareConstBranch) : {
        const Word holds = COMPARED(top[step->k], step->c);
        top[step->k] = holds;
        top[step->k + 1] = step->c;
        if (holds == 0) BRANCH();
        NEXT_STEP();
    }
// v cmp c for one comparison, named in full.
#define LOAD_COMPARE_BRANCH_STEP(name, comparison)                 \
    STEP_HANDLER(name) : {                                         \
        const bool holds = Compares(comparison, *step->where, step->c); \
        top[step->k] = TruthWord(holds);                           \
        top[step->k + 1] = step->c;                                \
        if (!holds) BRANCH();                                      \
        NEXT_STEP();                                               \
    }
    LOAD_COMPARE_BRANCH_STEP(LoadLessConstBranch, Comparison::Less)
    LOAD_COMPARE_BRANCH_STEP(LoadEqualConstBranch, Comparison::Equal)
    LOAD_COMPARE_BRANCH_STEP(LoadLessEqualConstBranch, Comparison::LessEqual)
    LOAD_COMPARE_BRANCH_STEP(LoadMoreConstBranch, Comparison::More)
    LOAD_COMPARE_BRANCH_STEP(LoadNotEqualConstBranch, Comparison::NotEqual)
    LOAD_COMPARE_BRANCH_STEP(LoadMoreEqualConstBranch, Comparison::MoreEqual)
#undef LOAD_COMPARE_BRANCH_STEP
// A counting loop's increment and its test, for one comparison.
#define INCREMENT_COMPARE_BRANCH_STEP(name, comparison)                             \
    STEP_HANDLER(name) : {                                                          \
        Word value;                                                                 \
        if (CheckedAdd(*step->where, step->c, value) != Fault::None) LEAVE(Failed); \
        *step->where = value;                                                       \
        top[step->k] = value;                                                       \
        top[step->k + 1] = step->pushed;                                            \
        const bool holds = Compares(comparison, value, step->c2);                   \
        top[step->k2] = TruthWord(holds);                                           \
        top[step->k2 + 1] = step->c2;                                               \
        if (!holds) BRANCH();                                                       \
        NEXT_STEP();                                                                \
    }
    INCREMENT_COMPARE_BRANCH_STEP(IncrementLessConstBranch, Comparison::Less)
    INCREMENT_COMPARE_BRANCH_STEP(IncrementEqualConstBranch, Comparison::Equal)
    INCREMENT_COMPARE_BRANCH_STEP(IncrementLessEqualConstBranch, Comparison::LessEqual)
    INCREMENT_COMPARE_BRANCH_STEP(IncrementMoreConstBranch, Comparison::More)
    INCREMENT_COMPARE_BRANCH_STEP(IncrementNotEqualConstBranch, Comparison::NotEqual)
    INCREMENT_COMPARE_BRANCH_STEP(IncrementMoreEqualConstBranch, Comparison::MoreEqual)
#undef INCREMENT_COMPARE_BRANCH_STEP
// x / c and x % c by the multiplier.
#define MULTIPLIER_STEP(name, byMultiplier, operand)                              \
    STEP_HANDLER(name) : {                                                        \
        top[step->k] = byMultiplier(operand, step->c, step->multiplier);          \
        top[step->k + 1] = step->c;                                               \
        NEXT_STEP();                                                              \
    }
    MULTIPLIER_STEP(DivByMultiplier, DivideByMultiplier, top[step->k])
    MULTIPLIER_STEP(LoadDivByMultiplier, DivideByMultiplier, *step->where)
    MULTIPLIER_STEP(ModByMultiplier, RemainderByMultiplier, top[step->k])
    MULTIPLIER_STEP(LoadModByMultiplier, RemainderByMultiplier, *step->where)
#undef MULTIPLIER_STEP
// The six steps of one arithmetic operator `op`, named in full (see the
// step list in loop_plan.h).
#define OPERATOR_STEPS(op, plain, withConst, loadConst, store, load, loadStore)                   \
    STEP_HANDLER(plain) : {                                                                       \
        Word value;                                                                               \
        if (OnWords<op>(top[step->k], top[step->k + 1], value) != Fault::None) LEAVE(Failed);     \
        top[step->k] = value;                                                                     \
        NEXT_STEP();                                                                              \
    }                                                                                             \
    STEP_HANDLER(withConst) : {                                                                   \
        Word value;                                                                               \
        if (WithConstant<op>(top[step->k], step->c, step->multiplier, value) != Fault::None)      \
            LEAVE(Failed);                                                                        \
        top[step->k] = value;                                                                     \
        top[step->k + 1] = step->c;                                                               \
        NEXT_STEP();                                                                              \
    }                                                                                             \
    STEP_HANDLER(loadConst) : {                                                                   \
        Word value;                                                                               \
        if (WithConstant<op>(*step->where, step->c, step->multiplier, value) != Fault::None)      \
            LEAVE(Failed);                                                                        \
        top[step->k] = value;                                                                     \
        top[step->k + 1] = step->c;                                                               \
        NEXT_STEP();                                                                              \
    }                                                                                             \
    STEP_HANDLER(store) : {                                                                       \
        Word value;                                                                               \
        if (OnWords<op>(top[step->k], top[step->k + 1], value) != Fault::None) LEAVE(Failed);     \
        *step->where = value;                                                                     \
        top[step->k] = value;                                                                     \
        NEXT_STEP();                                                                              \
    }                                                                                             \
    STEP_HANDLER(load) : {                                                                        \
        Word value;                                                                               \
        if (OnWords<op>(*step->whereU, top[step->k + 1], value) != Fault::None) LEAVE(Failed);    \
        top[step->k] = value;                                                                     \
        NEXT_STEP();                                                                              \
    }                                                                                             \
    STEP_HANDLER(loadStore) : {                                                                   \
        Word value;                                                                               \
        if (OnWords<op>(*step->whereU, top[step->k + 1], value) != Fault::None) LEAVE(Failed);    \
        *step->where = value;                                                                     \
        top[step->k] = value;                                                                     \
        NEXT_STEP();                                                                              \
    }
    OPERATOR_STEPS(Operator::Add, Add, AddConst, LoadAddConst, AddStore, LoadAdd, LoadAddStore)
    OPERATOR_STEPS(Operator::Sub, Sub, SubConst, LoadSubConst, SubStore, LoadSub, LoadSubStore)
    OPERATOR_STEPS(Operator::Mul, Mul, MulConst, LoadMulConst, MulStore, LoadMul, LoadMulStore)
    OPERATOR_STEPS(Operator::Div, Div, DivConst, LoadDivConst, DivStore, LoadDiv, LoadDivStore)
    OPERATOR_STEPS(Operator::Mod, Mod, ModConst, LoadModConst, ModStore, LoadMod, LoadModStore)
    OPERATOR_STEPS(Operator::And, And, AndConst, LoadAndConst, AndStore, LoadAnd, LoadAndStore)
    OPERATOR_STEPS(Operator::Or, Or, OrConst, LoadOrConst, OrStore, LoadOr, LoadOrStore)
    OPERATOR_STEPS(Operator::Xor, Xor, XorConst, LoadXorConst, XorStore, LoadXor, LoadXorStore)
#undef OPERATOR_STEPS
    // A call's and a return's effects on the call stores, their checks made
    // when the plan was entered (see CallsFit).
    STEP_HANDLER(Call) : {
        const PlanCall& call = calls[step->v];
        PushReturnLineUnchecked(s, call.line);
        HeapCallUnchecked(s, call.m, call.newTop);
        PushMethodUnchecked(s, call.method);
        NEXT_STEP();
    }
    STEP_HANDLER(Return) : {
        PullMethodUnchecked(s);
        HeapReleaseUnchecked(s, calls[step->v].m);
        PopReturnLineUnchecked(s);
        NEXT_STEP();
    }
    STEP_HANDLER(Goto) : GO_TO_TARGET();
    STEP_HANDLER(PassEnd) : {
        pass += passCycles;
        goto next_pass;
    }
#if !VELKOR_THREADED_PLAN
    }
#endif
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

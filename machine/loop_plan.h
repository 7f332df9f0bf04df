#pragma once
// Loop plans: the fast engine's way through a hot loop of plain
// arithmetic (not to be confused with the run trace, the learner's table of
// executed instructions). A loop whose lines only read, compute and store
// variables (and test and branch, and call methods whose bodies do the same)
// is laid out once, when the program is decoded, as a pass of plan steps: the
// lines in the order a round of the loop runs them, from the loop's head line
// back to it (twice round a short loop). Running a plan settles per pass what
// the engine otherwise settles per line or per operation: the variables'
// addresses and the room on the evaluation stack (and on the call stores, for
// a loop that calls) are checked when the plan is entered, the yield check is
// made once per pass (a pass is only begun when none of its line ends could
// reach it), and the evaluation stack's slots are addressed from the stack
// pointer at entry, which every line of the loop leaves as it found it.
//
// A call in the loop (a method entry as the compiler lays it out, see
// CallMethod and CallWithConstants in decoded_instruction.h) is a step that
// makes the call's effects on the return, heap control and method register
// stacks, followed by the stores of its arguments (of a constant argument:
// its value, into the frame and the stack slot its push would write); the
// method's lines follow in the pass, and
// its return is a step that undoes those effects. Every call of a round is
// made with the stacks as the plan found them, so its frame lies at the heap
// top of the plan's entry, where the steps address the method's variables.
//
// Every observable stays the reference engine's: each step writes the
// stack slots and variables its instructions write, in their order; a step
// that would fail leaves the plan at the start of its line, which the
// engine then runs itself and meets the fault there (a line stores to
// memory only after all of its steps that can fail); a taken branch leaves
// the plan as the line's own branch would. A plan left inside a method
// leaves the machine inside the call, as its instructions would.
#include <cstdint>
#include <vector>

#include "machine/operators.h"
#include "machine/value_rules.h"
#include "pcode/instructions.h"

namespace velkor {

struct DecodedInstruction;
struct MachineState;

// Limits of a plan (the decoder tries no longer loop).
constexpr std::size_t kMaxPlanVariables = 32;
constexpr std::size_t kMaxPlanCalls = 8;  // the calls one round makes

// X(name): the steps of a plan, each name in full. k is a stack slot
// counted from the stack pointer at entry (top[k]); v a variable of the
// plan; c a constant. The groups are laid out as checked below.
#define VELKOR_PLAN_STEPS(X)                                                        \
    X(Const)             /* top[k] := c */                                           \
    X(Load)              /* top[k] := v */                                           \
    X(Store)             /* v := top[k] */                                           \
    X(ConstStore)        /* v := c; top[k] := c */                                   \
    X(Increment)         /* v := v + c (checked); top[k] := v; top[k+1] := pushed */ \
    X(Negate)            /* top[k] := -top[k] (checked) */                           \
    X(Not)               /* top[k] := ~top[k] */                                     \
    X(Compare)           /* top[k] := top[k] cmp top[k+1] */                         \
    X(CompareConst)      /* top[k] := top[k] cmp c; top[k+1] := c */                 \
    X(BranchUnless)      /* leave by the branch unless top[k] */                     \
    X(CompareBranch)     /* top[k] := top[k] cmp top[k+1]; branch unless it holds */ \
    X(CompareConstBranch) /* top[k] := top[k] cmp c; top[k+1] := c; likewise */      \
    /* top[k] := v cmp c; top[k+1] := c; branch unless it holds, one step per */    \
    /* comparison in the order of their Comparison values */                        \
    X(LoadLessConstBranch) X(LoadEqualConstBranch) X(LoadLessEqualConstBranch)       \
    X(LoadMoreConstBranch) X(LoadNotEqualConstBranch) X(LoadMoreEqualConstBranch)    \
    /* a counting loop's step and test: Increment, then the line after tests */     \
    /* the same variable (v cmp c), in the same order */                             \
    X(IncrementLessConstBranch) X(IncrementEqualConstBranch)                         \
    X(IncrementLessEqualConstBranch) X(IncrementMoreConstBranch)                     \
    X(IncrementNotEqualConstBranch) X(IncrementMoreEqualConstBranch)                 \
    /* top[k] := top[k] op top[k+1] */                                               \
    X(Add) X(Sub) X(Mul) X(Div) X(Mod) X(And) X(Or) X(Xor)                           \
    /* top[k] := top[k] op c; top[k+1] := c */                                       \
    X(AddConst) X(SubConst) X(MulConst) X(DivConst)                                  \
    X(ModConst) X(AndConst) X(OrConst) X(XorConst)                                   \
    /* top[k] := v op c; top[k+1] := c */                                            \
    X(LoadAddConst) X(LoadSubConst) X(LoadMulConst) X(LoadDivConst)                  \
    X(LoadModConst) X(LoadAndConst) X(LoadOrConst) X(LoadXorConst)                   \
    /* top[k] := top[k] op top[k+1]; v := top[k] */                                  \
    X(AddStore) X(SubStore) X(MulStore) X(DivStore)                                  \
    X(ModStore) X(AndStore) X(OrStore) X(XorStore)                                   \
    /* DivConst, ModConst, LoadDivConst, LoadModConst by a divisor that has a */    \
    /* multiplier (they cannot fail) */                                             \
    X(DivByMultiplier) X(ModByMultiplier) X(LoadDivByMultiplier) X(LoadModByMultiplier) \
    /* top[k] := u op top[k+1] */                                                    \
    X(LoadAdd) X(LoadSub) X(LoadMul) X(LoadDiv)                                      \
    X(LoadMod) X(LoadAnd) X(LoadOr) X(LoadXor)                                       \
    /* top[k] := u op top[k+1]; v := top[k] */                                       \
    X(LoadAddStore) X(LoadSubStore) X(LoadMulStore) X(LoadDivStore)                  \
    X(LoadModStore) X(LoadAndStore) X(LoadOrStore) X(LoadXorStore)                   \
    X(Call)              /* the call v of the plan (its stacks; stores follow) */    \
    X(Return)            /* the return from the call v */                            \
    X(Goto)              /* the end of a side path: on at target, shifted */         \
    X(PassEnd)           /* the pass is over: the next one begins at the head */

enum class PlanOp : std::uint8_t {
#define VELKOR_PLAN_STEP_NAME(name) name,
    VELKOR_PLAN_STEPS(VELKOR_PLAN_STEP_NAME)
#undef VELKOR_PLAN_STEP_NAME
};

#define VELKOR_PLAN_STEP_ONE(name) +1
constexpr std::size_t kPlanOpCount = 0 VELKOR_PLAN_STEPS(VELKOR_PLAN_STEP_ONE);
#undef VELKOR_PLAN_STEP_ONE

// The orders the plan builder relies on: each arithmetic group in the
// order of Operator, and the comparing groups in the order of Comparison.
static_assert(LaidOutAsOperators<PlanOp>({PlanOp::Add, PlanOp::Sub, PlanOp::Mul, PlanOp::Div, PlanOp::Mod,
                                           PlanOp::And, PlanOp::Or, PlanOp::Xor}));
static_assert(LaidOutAsOperators<PlanOp>({PlanOp::AddConst, PlanOp::SubConst, PlanOp::MulConst,
                                           PlanOp::DivConst, PlanOp::ModConst, PlanOp::AndConst,
                                           PlanOp::OrConst, PlanOp::XorConst}));
static_assert(LaidOutAsOperators<PlanOp>({PlanOp::LoadAddConst, PlanOp::LoadSubConst, PlanOp::LoadMulConst,
                                           PlanOp::LoadDivConst, PlanOp::LoadModConst, PlanOp::LoadAndConst,
                                           PlanOp::LoadOrConst, PlanOp::LoadXorConst}));
static_assert(LaidOutAsOperators<PlanOp>({PlanOp::AddStore, PlanOp::SubStore, PlanOp::MulStore,
                                           PlanOp::DivStore, PlanOp::ModStore, PlanOp::AndStore,
                                           PlanOp::OrStore, PlanOp::XorStore}));
static_assert(LaidOutAsOperators<PlanOp>({PlanOp::LoadAdd, PlanOp::LoadSub, PlanOp::LoadMul, PlanOp::LoadDiv,
                                           PlanOp::LoadMod, PlanOp::LoadAnd, PlanOp::LoadOr, PlanOp::LoadXor}));
static_assert(LaidOutAsOperators<PlanOp>({PlanOp::LoadAddStore, PlanOp::LoadSubStore, PlanOp::LoadMulStore,
                                           PlanOp::LoadDivStore, PlanOp::LoadModStore, PlanOp::LoadAndStore,
                                           PlanOp::LoadOrStore, PlanOp::LoadXorStore}));

// The member of a comparing group (first: its Less member) for a comparison.
constexpr PlanOp ForComparison(PlanOp first, Comparison comparison) {
    return static_cast<PlanOp>(static_cast<int>(first) + static_cast<int>(comparison) -
                                static_cast<int>(Comparison::Less));
}
static_assert(ForComparison(PlanOp::LoadLessConstBranch, Comparison::Less) == PlanOp::LoadLessConstBranch &&
              ForComparison(PlanOp::LoadLessConstBranch, Comparison::Equal) == PlanOp::LoadEqualConstBranch &&
              ForComparison(PlanOp::LoadLessConstBranch, Comparison::LessEqual) == PlanOp::LoadLessEqualConstBranch &&
              ForComparison(PlanOp::LoadLessConstBranch, Comparison::More) == PlanOp::LoadMoreConstBranch &&
              ForComparison(PlanOp::LoadLessConstBranch, Comparison::NotEqual) == PlanOp::LoadNotEqualConstBranch &&
              ForComparison(PlanOp::LoadLessConstBranch, Comparison::MoreEqual) == PlanOp::LoadMoreEqualConstBranch);
static_assert(ForComparison(PlanOp::IncrementLessConstBranch, Comparison::Less) == PlanOp::IncrementLessConstBranch &&
              ForComparison(PlanOp::IncrementLessConstBranch, Comparison::Equal) == PlanOp::IncrementEqualConstBranch &&
              ForComparison(PlanOp::IncrementLessConstBranch, Comparison::LessEqual) ==
                  PlanOp::IncrementLessEqualConstBranch &&
              ForComparison(PlanOp::IncrementLessConstBranch, Comparison::More) == PlanOp::IncrementMoreConstBranch &&
              ForComparison(PlanOp::IncrementLessConstBranch, Comparison::NotEqual) ==
                  PlanOp::IncrementNotEqualConstBranch &&
              ForComparison(PlanOp::IncrementLessConstBranch, Comparison::MoreEqual) ==
                  PlanOp::IncrementMoreEqualConstBranch);

struct PlanStep {
    PlanOp op = PlanOp::Const;
    Comparison comparison = Comparison::None;
    std::uint8_t k = 1;      // the stack slot
    std::uint8_t v = 0;      // the variable (of Call and Return: the call)
    std::uint8_t u = 0;      // a second variable: the left operand of LoadAdd ... LoadXorStore
    std::uint8_t k2 = 0;     // Increment...ConstBranch: the test's slot
    std::int16_t at = -1;    // while the plan is built: the position of its line in the round
    Word c = 0;              // the constant
    Word pushed = 0;         // Increment: the constant as pushed
    Word c2 = 0;             // Increment...ConstBranch: the test's constant
    std::uint64_t multiplier = 0;  // division and remainder by c: its multiplier, or 0
    // The variables v and u in memory, settled each time the plan is entered.
    Word* where = nullptr;
    Word* whereU = nullptr;
    // Where a failing step leaves: the start of its line.
    std::int32_t line = 0;
    std::int32_t lineEntry = 0;       // the decoded index that runs the line
    std::int32_t cyclesBefore = 0;    // the pass's cycles before the line
    // Of a branch: the decoded branch operation, whose target the engine
    // takes, and the pass's cycles before the branch's line (another line
    // than the failing one's for Increment...ConstBranch).
    std::int32_t branch = 0;
    std::int32_t branchCyclesBefore = 0;
    // Of a taken branch that stays in the plan, and of Goto: the step where
    // the pass goes on, and the cycles added to the pass's start there (the
    // lines skipped or run instead of the main path's, so that every step's
    // cyclesBefore stays true); target -1: the branch leaves the plan.
    std::int32_t target = -1;
    std::int32_t shift = 0;
    // While the plan is built: a branch's own line and the line it goes to.
    std::int32_t branchLine = -1;
    std::int32_t targetLine = -1;
};

// A variable as the plan's steps name it: memory[display[e] + b], the
// global memory[b] when global, or memory[heap top + b] in the frame of a
// call the plan makes of a method whose frame base is display[e].
struct PlanVariable {
    bool global = false;
    bool frame = false;
    Word e = 0;
    Word b = 0;
};

// A call the plan makes: METH from line `line`, HPCL m size, PSHM method.
struct PlanCall {
    Word m = 0;
    Word size = 0;
    Word method = 0;
    Word line = 0;
    Word newTop = 0;  // the heap top the call pushes, settled each time the plan is entered
};

struct LoopPlan {
    std::int64_t head = 0;               // the loop's head line
    std::vector<PlanStep> steps;        // one pass: once or twice round the loop
    std::vector<PlanVariable> variables;
    std::vector<PlanCall> calls;
    std::int32_t passCycles = 0;         // the cycles of one whole pass along the main path
    std::int32_t passBound = 0;          // at least the cycles of any pass, side paths taken
    int deepestSlot = 0;                 // the highest top[k] a pass writes
    // Where the variables were when the plan was last entered: the steps'
    // where and whereU are written again only when one of them has moved.
    std::vector<Word*> places;
};

// Lays out the loop whose head is the given line, from the decoded
// operations (code, the lines' first operations in lineStart, lineCount
// lines, the records of the calls' frame stores in frameStores, see
// DecodedProgram::FrameStores), or returns false if its lines are not all
// plain arithmetic and calls, it does not come back to its head, or it is
// too long. plan is overwritten either way (its vectors keep their storage
// for the next loop).
bool BuildLoopPlan(const DecodedInstruction* code, const std::vector<std::int32_t>& lineStart, int lineCount,
                    const Word* frameStores, int head, LoopPlan& plan);

// How a run of a plan ended.
enum class PlanExit : std::uint8_t {
    AtHead,  // at the start of the head line: the next pass could reach a line end's check, or the plan
             // cannot be entered (a variable outside memory, no room on a stack, a call's frame
             // beyond the heap)
    Failed,  // step would fail: the engine runs its line from the start
    Branch,  // step's branch is taken: the engine takes it
};
struct PlanOutcome {
    PlanExit exit = PlanExit::AtHead;
    const PlanStep* step = nullptr;
    std::int64_t cycles = 0;  // at the start of the pass it ended in
};

// Runs passes of a plan, the machine standing at the start of its head
// line with the given cycle count and evaluation stack pointer sp (the
// state's own stackPointer is not used; memory, display and stack are its
// stores, as the engine holds them); begins no pass that could reach
// checkAt at one of its line ends. The plan's steps learn where their
// variables are on each entry.
PlanOutcome RunLoopPlan(LoopPlan& plan, Word* memory, const Word* display, Word* stack, int sp, std::int64_t cycles,
                        std::int64_t checkAt, MachineState& state);

}  // namespace velkor

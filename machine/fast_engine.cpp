// The fast engine for untraced runs: executes the decoded program (see
// decoded_program.h) with threaded dispatch where the compiler has computed
// goto, a switch elsewhere. Its observable behaviour is the reference
// engine's to the cycle: the same yields, faults, messages, drawing calls
// and end state. The line's cycle count is settled when the line is left
// (each operation knows how many instructions of its line lie behind it),
// and the checks of a line end (update flag, yield or cycle limit due,
// stop, halt) fold into one comparison against checkAt while none of them
// can fire.
#include <algorithm>
#include <iterator>
#include <limits>

#include "machine/call_rules.h"
#include "machine/checked_math.h"
#include "machine/const_divisor.h"
#include "machine/memory_rules.h"
#include "machine/operators.h"
#include "machine/turtle_machine.h"
#include "machine/engine_checks.h"

// Computed goto where the compiler has it; WebAssembly turns it into one
// large branch table, slower there than the plain switch.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(__wasm__)
#define VELKOR_THREADED_DISPATCH 1
#endif

namespace velkor {

namespace {
constexpr std::int64_t kAlwaysCheck = std::numeric_limits<std::int64_t>::min();
}  // namespace

// The checks a line end makes, as one threshold for the cycle count.
#define RECHECK()                                                                     \
    checkAt = (EveryLineShown(false) || stopRequested_ || s.haltRequest) ? kAlwaysCheck : nextCheck_
// Leaves the line for line pc->d (a jump, a taken branch, a call).
#define TRANSFER()                         \
    do {                                   \
        cycles += pc->through;             \
        line = std::int64_t{pc->d} - 1;    \
        goto transfer;                     \
    } while (0)
// A fused operation whose parts cannot fail skips its plain copy. It
// leaves the evaluation stack's slots above the pointer as the instructions
// it stands for would (their pushes stay behind there), so that the whole
// machine state is the reference engine's.
// When it ends its line, the line end follows at once (no dispatch).
#define DONE_FUSED()                           \
    do {                                       \
        const auto endsLine_ = pc->endsLine;   \
        pc += pc->count + 1;                   \
        if (endsLine_ == 1) goto next_line;    \
        if (endsLine_ == 2) goto next_line_jump; \
        NEXT();                                \
    } while (0)
// ...otherwise it runs its plain copy, which meets the fault.
#define UNFUSE()  \
    do {          \
        ++pc;     \
        NEXT();   \
    } while (0)
#define STEP() \
    do {       \
        ++pc;  \
        NEXT(); \
    } while (0)

#if VELKOR_THREADED_DISPATCH
#define HANDLER(name) op_##name
#define NEXT() goto* kHandlers[static_cast<int>(pc->op)]
#else
#define HANDLER(name) case DecodedOp::name
#define NEXT() goto dispatch
#endif

SliceEnd TurtleMachine::ExecuteDecoded(RunResult& result) {
    MachineState& s = state_;
    Word* const stack = s.stack.data();
    Word* const memory = s.memory.data();
    Word* const display = s.display.data();
    const DecodedInstruction* const code = decoded_.code();
    const std::int32_t* const lineStarts = decoded_.LineStarts();
    const Word* const frameStores = decoded_.FrameStores(0);
    const int lineCount = decoded_.lineCount();
    std::int64_t line = currentLine_;
    std::int64_t cycles = cycles_;  // at the start of the current line
    std::int64_t checkAt = 0;
    int sp = s.stackPointer;
    const DecodedInstruction* pc = code;
    Fault fault = Fault::None;
    int faultWord = 0;  // the failing operation's last word in its line (0: the line could not be entered)
    CallRuleEnd ruleEnd = CallRuleEnd::Done;
#if VELKOR_THREADED_DISPATCH
#define VELKOR_HANDLER_ADDRESS(name) &&op_##name,
    static const void* const kHandlers[] = {VELKOR_DECODED_OPS(VELKOR_HANDLER_ADDRESS)};
    static_assert(std::size(kHandlers) == kDecodedOpCount);
#undef VELKOR_HANDLER_ADDRESS
#endif

    RECHECK();
    std::int64_t pausedLine = 0;
    int pausedWord = 0;
    if (TakePauseResume(pausedLine, pausedWord)) {  // the line a pause interrupted goes on after the pause
        const std::int32_t next = decoded_.After(pausedLine, pausedWord);
        if (next < 0) goto line_end;  // no such pause: cannot happen with an unchanged store
        pc = code + next;
        cycles -= pc[-1].through;
        NEXT();
    }
    goto enter_line;

#if VELKOR_THREADED_DISPATCH
#else
dispatch:
    switch (pc->op) {
#endif
    HANDLER(PushConst) : {
        PUSH(pc->a);
        STEP();
    }
    HANDLER(PushGlobal) : {
        PUSH(memory[pc->a]);
        STEP();
    }
    HANDLER(PushLocal) : {
        std::int64_t address;
        CHECK(FrameAddress(display[pc->a], pc->b, address));
        PUSH(memory[address]);
        STEP();
    }
    HANDLER(PushRef) : {
        std::int64_t address;
        CHECK(ReferenceTarget(memory, display[pc->a], pc->b, address));
        PUSH(memory[address]);
        STEP();
    }
    HANDLER(PushLocalAddr) : {
        Word address;
        CHECK(FrameAddressValue(display[pc->a], pc->b, address));
        PUSH(address);
        STEP();
    }
    HANDLER(PopGlobal) : {
        NEED(1);
        memory[pc->a] = stack[sp--];
        STEP();
    }
    HANDLER(PopLocal) : {
        std::int64_t address;
        CHECK(FrameAddress(display[pc->a], pc->b, address));
        NEED(1);
        memory[address] = stack[sp--];
        STEP();
    }
    HANDLER(PopRef) : {
        std::int64_t address;
        CHECK(ReferenceTarget(memory, display[pc->a], pc->b, address));
        NEED(1);
        memory[address] = stack[sp--];
        STEP();
    }
    HANDLER(ZeroLocal) : {
        std::int64_t address;
        CHECK(FrameAddress(display[pc->a], pc->b, address));
        memory[address] = 0;
        STEP();
    }
    HANDLER(Jump) : TRANSFER();
    HANDLER(IfNot) : {
        NEED(1);
        if (stack[sp--] == 0) TRANSFER();
        STEP();
    }
    HANDLER(Call) : {
        CALL_RULE(PushReturnLine(s, line));
        TRANSFER();
    }
    HANDLER(Return) : {
        CALL_RULE(PopReturnLine(s, line));
        STEP();
    }
    HANDLER(HeapCall) : {
        CALL_RULE(HeapCall(s, pc->a, pc->b));
        STEP();
    }
    HANDLER(HeapRelease) : {
        CALL_RULE(HeapRelease(s, pc->a));
        STEP();
    }
    HANDLER(PushMethod) : {
        CALL_RULE(PushMethod(s, pc->a));
        STEP();
    }
    HANDLER(PullMethod) : {
        CALL_RULE(PullMethod(s));
        STEP();
    }
    HANDLER(Halt) : {
        line = lineCount;
        STEP();
    }
    HANDLER(PushLine) : {
        PUSH(static_cast<Word>(line));
        STEP();
    }
    HANDLER(PullLine) : {
        NEED(1);
        const Word returnLine = stack[sp--];
        CALL_RULE(DropReturnLine(s));
        line = returnLine;
        STEP();
    }
    HANDLER(PushHeapTop) : {
        PUSH(HeapTopSlot(s));
        STEP();
    }
    HANDLER(PopHeapTop) : {
        NEED(1);
        HeapTopSlot(s) = stack[sp--];
        STEP();
    }
    HANDLER(PushBase) : {
        PUSH(display[pc->a]);
        STEP();
    }
    HANDLER(PopBase) : {
        NEED(1);
        display[pc->a] = stack[sp--];
        STEP();
    }
    HANDLER(PenUp) : {
        s.penDown = false;
        STEP();
    }
    HANDLER(PenDown) : {
        s.penDown = true;
        STEP();
    }
    HANDLER(UpdateOn) : {
        s.update = true;
        RECHECK();
        STEP();
    }
    HANDLER(UpdateOff) : {
        s.update = false;
        RECHECK();
        STEP();
    }
    HANDLER(Canvas) : {
        // sp's address must not escape: the loop keeps it in a register.
        int canvasSp = sp;
        const Fault canvasFault = ExecuteCanvasCommand(static_cast<OpNumber>(pc->a), canvasSp);
        sp = canvasSp;
        CHECK(canvasFault);
        if (pauseDue_ >= 0) {  // the slice ends; the next one resumes after this instruction
            ResumeAfterPause(decoded_.LineOf(static_cast<std::int32_t>(pc - code)), pc->endWord);
            return LeaveSlice(SliceEnd::Pause, sp, line, cycles + pc->through);
        }
        STEP();
    }
    HANDLER(Negate) : {
        NEED(1);
        CHECK(CheckedNeg(stack[sp], stack[sp]));
        STEP();
    }
    HANDLER(Random) : {
        NEED(1);
        stack[sp] = DrawRandom(random_, stack[sp]);
        STEP();
    }
    HANDLER(Not) : {
        NEED(1);
        stack[sp] = BitNot(stack[sp]);
        STEP();
    }
    HANDLER(Compare) : COMPARISON_INSTRUCTION(pc->comparison, STEP())
    HANDLER(StaticFault) : FAIL(pc->fault);
    HANDLER(EnterLoopPlan) : {
        const PlanOutcome outcome = RunLoopPlan(decoded_.Plan(pc->a), memory, display, stack, sp, cycles, checkAt, s);
        cycles = outcome.cycles;
        if (outcome.exit == PlanExit::AtHead) STEP();  // the head line's own operations
        const PlanStep& at = *outcome.step;
        if (outcome.exit == PlanExit::Failed) {  // the line meets its fault itself
            cycles += at.cyclesBefore;
            line = at.line;
            pc = code + at.lineEntry;
            NEXT();
        }
        cycles += at.branchCyclesBefore;
        pc = code + at.branch;
        TRANSFER();
    }
    // The line ends that fall into the next line, dispatched as operations
    // and entered straight from a fused operation that ends its line (see
    // DONE_FUSED): each is one block with both names.
    HANDLER(NextLine) :
    next_line : {
        cycles += pc->through;
        if (cycles >= checkAt) goto line_end;
        ++line;
        STEP();
    }
    HANDLER(NextLineJump) :
    next_line_jump : {  // the next line holds only a jump, which is taken at once
        cycles += pc->through;
        if (cycles >= checkAt) goto line_end;
        ++line;
        ++pc;
        TRANSFER();
    }
    HANDLER(LineEnd) : {
        cycles += pc->through;
        goto line_end;
    }
    HANDLER(CompareConst) : {
        if (!StackHolds(sp) || !StackHasRoom(sp)) UNFUSE();
        stack[sp] = TruthWord(Compares(pc->comparison, stack[sp], pc->a));
        stack[sp + 1] = pc->a;
        DONE_FUSED();
    }
    HANDLER(CompareBranch) : {
        if (!StackHolds(sp, 2)) UNFUSE();
        const bool holds = Compares(pc->comparison, stack[sp - 1], stack[sp]);
        stack[sp - 1] = TruthWord(holds);
        sp -= 2;
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(CompareConstBranch) : {
        if (!StackHolds(sp) || !StackHasRoom(sp)) UNFUSE();
        const bool holds = Compares(pc->comparison, stack[sp], pc->a);
        stack[sp + 1] = pc->a;
        stack[sp--] = TruthWord(holds);
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(LocalCompareConstBranch) : {
        std::int64_t address = 0;
        if (!FrameAddressFits(display[pc->e], pc->b, address) || !StackHasRoom(sp, 2)) UNFUSE();
        const bool holds = Compares(pc->comparison, memory[address], pc->a);
        stack[sp + 1] = TruthWord(holds);
        stack[sp + 2] = pc->a;
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(GlobalCompareConstBranch) : {
        if (!StackHasRoom(sp, 2)) UNFUSE();
        const bool holds = Compares(pc->comparison, memory[pc->e], pc->a);
        stack[sp + 1] = TruthWord(holds);
        stack[sp + 2] = pc->a;
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(IncrementLocal) : {
        std::int64_t address = 0;
        Word value;
        if (!FrameAddressFits(display[pc->e], pc->b, address) || !StackHasRoom(sp, 2) ||
            CheckedAdd(memory[address], pc->a, value) != Fault::None)
            UNFUSE();
        memory[address] = value;
        stack[sp + 1] = value;
        stack[sp + 2] = pc->d;
        DONE_FUSED();
    }
    HANDLER(IncrementGlobal) : {
        Word value;
        if (!StackHasRoom(sp, 2) || CheckedAdd(memory[pc->e], pc->a, value) != Fault::None) UNFUSE();
        memory[pc->e] = value;
        stack[sp + 1] = value;
        stack[sp + 2] = pc->d;
        DONE_FUSED();
    }
    HANDLER(ConstToLocal) : {
        std::int64_t address = 0;
        if (!FrameAddressFits(display[pc->e], pc->b, address) || !StackHasRoom(sp)) UNFUSE();
        memory[address] = pc->a;
        stack[sp + 1] = pc->a;
        DONE_FUSED();
    }
    HANDLER(ConstToGlobal) : {
        if (!StackHasRoom(sp)) UNFUSE();
        memory[pc->e] = pc->a;
        stack[sp + 1] = pc->a;
        DONE_FUSED();
    }
    HANDLER(AddLocalToGlobal) : {
        std::int64_t address = 0;
        Word sum;
        if (!FrameAddressFits(display[pc->e], pc->b, address) || !StackHasRoom(sp, 2) ||
            OnWords<Operator::Add>(memory[pc->a], memory[address], sum) != Fault::None)
            UNFUSE();
        stack[sp + 1] = sum;
        stack[sp + 2] = memory[address];  // the local as pushed, before the global is stored
        memory[pc->a] = sum;
        DONE_FUSED();
    }
    // A local or a reference parameter's value stored through a reference:
    // one block with both names.
    HANDLER(LocalToRef) :
    HANDLER(RefToRef) : {
        std::int64_t from = 0;
        std::int64_t to = 0;
        const bool readable = pc->op == DecodedOp::LocalToRef
                                  ? FrameAddressFits(display[pc->e], pc->b, from)
                                  : ReferenceTarget(memory, display[pc->e], pc->b, from) == Fault::None;
        if (!readable || !StackHasRoom(sp) || ReferenceTarget(memory, display[pc->a], pc->d, to) != Fault::None)
            UNFUSE();
        stack[sp + 1] = memory[from];
        memory[to] = memory[from];
        DONE_FUSED();
    }
    // A call, after `pushed` constants pushed as its last arguments (none
    // for CallMethod). Only when no part can fail and no line end on the
    // way is checked: the pushes, METH, HPCL, the frame's stores and PSHM,
    // each checked once (the heap top's range settled by the decoder).
#define CALL_HANDLER(pushed)                                                                           \
    {                                                                                                  \
        const Word* const frame = frameStores + pc->frame;                                             \
        const Word top = HeapTopSlot(s);                                                               \
        const int params = pc->CallParameters();                                                       \
        if (cycles + frame[DecodedProgram::kCallCycles] >= checkAt ||                                  \
            top < frame[DecodedProgram::kMinCallTop] || top > frame[DecodedProgram::kMaxCallTop] ||    \
            !StackHasRoom(sp, (pushed)) || !StackHolds(sp + (pushed), params) ||                       \
            !StackHasRoom(s.returnPointer) || !StackHasRoom(s.heapPointer) ||                          \
            (pc->CallPushesMethod() && !StackHasRoom(s.methodPointer)))                                \
            UNFUSE();                                                                                  \
        HeapCallUnchecked(s, pc->e, top + pc->b); /* first: the heap pointer is still at hand */       \
        PushReturnLineUnchecked(s, line);                                                              \
        if (pc->CallPushesMethod()) PushMethodUnchecked(s, pc->a);                                     \
        const Word* const offsets = frame + DecodedProgram::kFirstFrameStore;                          \
        if ((pushed) == 0 && params == 1) { /* the most common call: no loop */                        \
            memory[top + offsets[0]] = stack[sp--];                                                    \
        } else {                                                                                       \
            /* the constants go first, as the stores pop them; their pushes stay behind */            \
            const Word* const values = offsets + params;                                               \
            int k = 0;                                                                                 \
            for (; k < (pushed); ++k) memory[top + offsets[k]] = stack[sp + (pushed) - k] = values[k]; \
            for (; k < params; ++k) memory[top + offsets[k]] = stack[sp + (pushed) - k];               \
            sp += (pushed) - params;                                                                   \
        }                                                                                              \
        cycles += frame[DecodedProgram::kCallCycles];                                                  \
        line = pc->d;                                                                                  \
        pc = code + pc->c;                                                                             \
        NEXT();                                                                                        \
    }
    HANDLER(CallMethod) : CALL_HANDLER(0)
    HANDLER(CallWithConstants) : CALL_HANDLER(pc->count - 1)
#undef CALL_HANDLER
    HANDLER(ReturnFromMethod) : {
        // The line ends at the return: on after the calling line at once
        // (b: the line's cycles).
        const std::int64_t after = cycles + pc->b;
        if (after >= checkAt || !StackHolds(s.methodPointer) || !StackHolds(s.heapPointer) ||
            !StackHolds(s.returnPointer))
            UNFUSE();
        const std::int64_t next = std::int64_t{s.returnStack[static_cast<std::size_t>(s.returnPointer)]} + 1;
        if (next < 0 || next > lineCount) UNFUSE();
        PullMethodUnchecked(s);
        HeapReleaseUnchecked(s, pc->a);
        PopReturnLineUnchecked(s);  // the line `next` follows
        cycles = after;
        line = next;
        pc = code + lineStarts[line];
        NEXT();
    }
// Two loaded values into operator `op`: once `found` (the loads' checks)
// holds, `firstValue` and the word at address `second`; the second push
// stays behind above the result, as the instructions leave it.
#define LOADS_INTO_OPERATOR(op, found, firstValue, second)                                           \
    do {                                                                                             \
        Word value_;                                                                                 \
        if (!(found) || !StackHasRoom(sp, 2) ||                                                      \
            OnWords<op>((firstValue), memory[second], value_) != Fault::None)                        \
            UNFUSE();                                                                                \
        stack[++sp] = value_;                                                                        \
        stack[sp + 1] = memory[second];                                                              \
        DONE_FUSED();                                                                                \
    } while (0)
// LDIN a; op; then stored into `place`, once `found` (the store's check)
// holds; the constant's push stays behind above the popped result.
#define CONSTANT_OPERATOR_STORED(op, found, place)                                                   \
    do {                                                                                             \
        Word value_;                                                                                 \
        if (!StackHolds(sp) || !StackHasRoom(sp) || !(found) ||                                      \
            WithConstant<op>(stack[sp], pc->a, pc->DivisorMultiplier(), value_) != Fault::None)      \
            UNFUSE();                                                                                \
        place = value_;                                                                              \
        stack[sp + 1] = pc->a;                                                                       \
        stack[sp--] = value_;                                                                        \
        DONE_FUSED();                                                                                \
    } while (0)
// The six operations of one arithmetic operator `op`, named in full:
//   plain        pops b and a, pushes a op b
//   withConst    LDIN a; op
//   localConst   LDVV e b; LDIN a; op      globalConst  LDVG e; LDIN a; op
//   toLocal      op; STVV e b              toGlobal     op; STVG e
//   localLocal   LDVV a d; LDVV e b; op    globalLocal  LDVG a; LDVV e b; op
//   constToLocal LDIN a; op; STVV e b      constToGlobal LDIN a; op; STVG e
//   refRef       LDVR a d; LDVR e b; op
#define OPERATOR_HANDLERS(op, plain, withConst, localConst, globalConst, toLocal, toGlobal, localLocal, \
                          globalLocal, constToLocal, constToGlobal, refRef)                          \
    HANDLER(plain) : OPERATOR_INSTRUCTION(OnWords<op>, STEP())                                       \
    HANDLER(withConst) : {                                                                           \
        Word value;                                                                                  \
        if (!StackHolds(sp) || !StackHasRoom(sp) ||                                                  \
            WithConstant<op>(stack[sp], pc->a, pc->DivisorMultiplier(), value) != Fault::None)       \
            UNFUSE();                                                                                \
        stack[sp] = value;                                                                           \
        stack[sp + 1] = pc->a;                                                                       \
        DONE_FUSED();                                                                                \
    }                                                                                                \
    HANDLER(localConst) : {                                                                          \
        std::int64_t address = 0;                                                                    \
        Word value;                                                                                  \
        if (!FrameAddressFits(display[pc->e], pc->b, address) || !StackHasRoom(sp, 2) ||             \
            WithConstant<op>(memory[address], pc->a, pc->DivisorMultiplier(), value) !=              \
                Fault::None)                                                                         \
            UNFUSE();                                                                                \
        stack[++sp] = value;                                                                         \
        stack[sp + 1] = pc->a;                                                                       \
        DONE_FUSED();                                                                                \
    }                                                                                                \
    HANDLER(globalConst) : {                                                                         \
        Word value;                                                                                  \
        if (!StackHasRoom(sp, 2) ||                                                                  \
            WithConstant<op>(memory[pc->e], pc->a, pc->DivisorMultiplier(), value) != Fault::None)   \
            UNFUSE();                                                                                \
        stack[++sp] = value;                                                                         \
        stack[sp + 1] = pc->a;                                                                       \
        DONE_FUSED();                                                                                \
    }                                                                                                \
    HANDLER(toLocal) : {                                                                             \
        std::int64_t address = 0;                                                                    \
        Word value;                                                                                  \
        if (!StackHolds(sp, 2) || !FrameAddressFits(display[pc->e], pc->b, address) ||               \
            OnWords<op>(stack[sp - 1], stack[sp], value) != Fault::None)                             \
            UNFUSE();                                                                                \
        memory[address] = value;                                                                     \
        stack[sp - 1] = value;                                                                       \
        sp -= 2;                                                                                     \
        DONE_FUSED();                                                                                \
    }                                                                                                \
    HANDLER(toGlobal) : {                                                                            \
        Word value;                                                                                  \
        if (!StackHolds(sp, 2) || OnWords<op>(stack[sp - 1], stack[sp], value) != Fault::None) UNFUSE(); \
        memory[pc->e] = value;                                                                       \
        stack[sp - 1] = value;                                                                       \
        sp -= 2;                                                                                     \
        DONE_FUSED();                                                                                \
    }                                                                                                \
    HANDLER(localLocal) : {                                                                          \
        std::int64_t first = 0;                                                                      \
        std::int64_t second = 0;                                                                     \
        LOADS_INTO_OPERATOR(op,                                                                      \
                            FrameAddressFits(display[pc->a], pc->d, first) &&                        \
                                FrameAddressFits(display[pc->e], pc->b, second),                     \
                            memory[first], second);                                                  \
    }                                                                                                \
    HANDLER(globalLocal) : {                                                                         \
        std::int64_t second = 0;                                                                     \
        LOADS_INTO_OPERATOR(op, FrameAddressFits(display[pc->e], pc->b, second), memory[pc->a], second); \
    }                                                                                                \
    HANDLER(constToLocal) : {                                                                        \
        std::int64_t address = 0;                                                                    \
        CONSTANT_OPERATOR_STORED(op, FrameAddressFits(display[pc->e], pc->b, address), memory[address]); \
    }                                                                                                \
    HANDLER(constToGlobal) : CONSTANT_OPERATOR_STORED(op, true, memory[pc->e]);                      \
    HANDLER(refRef) : {                                                                              \
        std::int64_t first = 0;                                                                      \
        std::int64_t second = 0;                                                                     \
        LOADS_INTO_OPERATOR(op,                                                                      \
                            ReferenceTarget(memory, display[pc->a], pc->d, first) == Fault::None &&  \
                                ReferenceTarget(memory, display[pc->e], pc->b, second) == Fault::None, \
                            memory[first], second);                                                  \
    }
    OPERATOR_HANDLERS(Operator::Add, Add, AddConst, LocalAddConst, GlobalAddConst, AddToLocal, AddToGlobal,
                     LocalLocalAdd, GlobalLocalAdd,
                     AddConstToLocal, AddConstToGlobal, RefRefAdd)
    OPERATOR_HANDLERS(Operator::Sub, Sub, SubConst, LocalSubConst, GlobalSubConst, SubToLocal, SubToGlobal,
                     LocalLocalSub, GlobalLocalSub,
                     SubConstToLocal, SubConstToGlobal, RefRefSub)
    OPERATOR_HANDLERS(Operator::Mul, Mul, MulConst, LocalMulConst, GlobalMulConst, MulToLocal, MulToGlobal,
                     LocalLocalMul, GlobalLocalMul,
                     MulConstToLocal, MulConstToGlobal, RefRefMul)
    OPERATOR_HANDLERS(Operator::Div, Div, DivConst, LocalDivConst, GlobalDivConst, DivToLocal, DivToGlobal,
                     LocalLocalDiv, GlobalLocalDiv,
                     DivConstToLocal, DivConstToGlobal, RefRefDiv)
    OPERATOR_HANDLERS(Operator::Mod, Mod, ModConst, LocalModConst, GlobalModConst, ModToLocal, ModToGlobal,
                     LocalLocalMod, GlobalLocalMod,
                     ModConstToLocal, ModConstToGlobal, RefRefMod)
    OPERATOR_HANDLERS(Operator::And, And, AndConst, LocalAndConst, GlobalAndConst, AndToLocal, AndToGlobal,
                     LocalLocalAnd, GlobalLocalAnd,
                     AndConstToLocal, AndConstToGlobal, RefRefAnd)
    OPERATOR_HANDLERS(Operator::Or, Or, OrConst, LocalOrConst, GlobalOrConst, OrToLocal, OrToGlobal,
                     LocalLocalOr, GlobalLocalOr,
                     OrConstToLocal, OrConstToGlobal, RefRefOr)
    OPERATOR_HANDLERS(Operator::Xor, Xor, XorConst, LocalXorConst, GlobalXorConst, XorToLocal, XorToGlobal,
                     LocalLocalXor, GlobalLocalXor,
                     XorConstToLocal, XorConstToGlobal, RefRefXor)
#undef OPERATOR_HANDLERS
#undef LOADS_INTO_OPERATOR
#undef CONSTANT_OPERATOR_STORED
#if !VELKOR_THREADED_DISPATCH
    }
#endif

transfer:  // line is the target - 1; pc->c the target's entry, if inside the store
    if (pc->c >= 0 && cycles < checkAt) {
        ++line;
        pc = code + pc->c;
        NEXT();
    }
    goto line_end;

call_rule_broken:  // a call or frame rule ended otherwise than Done
    cycles += pc->through;
    if (IsOverflow(ruleEnd)) {  // the message, then the rest of the line is skipped
        s.stackPointer = sp;
        ReportOverflow(OverflowOf(ruleEnd), result);
        goto line_end;
    }
    fault = FaultOf(ruleEnd);
    goto blame_word;

failed:
    cycles += pc->through;
blame_word:
    // Its word, when the line reported is the one it stands in (ENDM, PLRJ
    // and HALT change the line before the rest of theirs runs).
    faultWord = decoded_.LineOf(static_cast<std::int32_t>(pc - code)) == line ? pc->endWord : 0;
report_fault:
    s.stackPointer = sp;
    ReportFault(fault, line, faultWord, result);
    line = lineCount;

line_end:  // line is the line just finished (or the target of a transfer - 1)
    if (const auto sliceEnd = SliceEndAfterLine(cycles, line, sp, lineCount, false))
        return LeaveSlice(*sliceEnd, sp, line, cycles);
    RECHECK();

enter_line:
    ++line;
    if (line >= 0 && line <= lineCount) {
        pc = code + decoded_.LineStart(line);
        NEXT();
    }
    if (line > lineCount && line <= kMaxPCodeLines) {  // empty lines above the program
        pc = code + decoded_.EmptyLine();
        NEXT();
    }
    fault = Fault::Range;  // a jump or return outside the store
    goto report_fault;

}

#undef FAIL
#undef CHECK
#undef PUSH
#undef NEED
#undef CALL_RULE
#undef OPERATOR_INSTRUCTION
#undef COMPARISON_INSTRUCTION
#undef RECHECK
#undef TRANSFER
#undef DONE_FUSED
#undef UNFUSE
#undef STEP
#undef HANDLER
#undef NEXT

}  // namespace velkor

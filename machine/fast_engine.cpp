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
#include <limits>

#include "machine/call_rules.h"
#include "machine/checked_math.h"
#include "machine/const_divisor.h"
#include "machine/turtle_machine.h"
#include "machine/engine_checks.h"

#if defined(__GNUC__) || defined(__clang__)
#define VELKOR_THREADED_DISPATCH 1
#endif

namespace velkor {

namespace {
inline Fault AddressFault(std::int64_t address) {
    return FitsWord(address) ? Fault::Range : Fault::Overflow;
}
constexpr std::int64_t kAlwaysCheck = std::numeric_limits<std::int64_t>::min();
}  // namespace

// name := D[a] + b of the current operation, checked as a memory address.
#define FRAME_ADDRESS(name, m, n)                                \
    const std::int64_t name = std::int64_t{display[m]} + (n);    \
    if (!MachineState::InMemory(name)) FAIL(AddressFault(name))
#define STACK_OVERFLOW(which)                \
    do {                                     \
        cycles += pc->through;               \
        s.stackPointer = sp;                 \
        ReportOverflow((which), result);     \
        goto line_end;                       \
    } while (0)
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
#define CHECKED_BINARY(function) CHECKED_BINARY_OPERATOR(function, STEP())
#define BINARY(expr) BINARY_OPERATOR(expr, STEP())
// LDIN k; an operator (withConstant, see operators.h): the push needs room
// and the operator two values.
#define CHECKED_CONST(withConstant)                                                 \
    {                                                                               \
        Word value;                                                                 \
        if (sp >= 1 && sp < kStackTop &&                                            \
            withConstant(stack[sp], pc->a, pc->DivisorMultiplier(), value) == Fault::None) { \
            stack[sp] = value;                                                      \
            stack[sp + 1] = pc->a;                                                  \
            DONE_FUSED();                                                           \
        }                                                                           \
        UNFUSE();                                                                   \
    }
#define BINARY_CONST(expr)                   \
    {                                        \
        if (sp >= 1 && sp < kStackTop) {     \
            const Word a = stack[sp];        \
            const Word b = pc->a;            \
            stack[sp] = (expr);              \
            stack[sp + 1] = b;               \
            DONE_FUSED();                    \
        }                                    \
        UNFUSE();                            \
    }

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
    const int lineCount = decoded_.lineCount();
    std::int64_t line = currentLine_;
    std::int64_t cycles = cycles_;  // at the start of the current line
    std::int64_t checkAt = 0;
    int sp = s.stackPointer;
    const DecodedInstruction* pc = code;
    Fault fault = Fault::None;
    int faultWord = 0;  // the failing operation's last word in its line (0: the line could not be entered)
    SliceEnd end = SliceEnd::End;
#if VELKOR_THREADED_DISPATCH
#define VELKOR_HANDLER_ADDRESS(name) &&op_##name,
    static const void* const kHandlers[] = {VELKOR_DECODED_OPS(VELKOR_HANDLER_ADDRESS)};
#undef VELKOR_HANDLER_ADDRESS
#endif

    RECHECK();
    if (resumeWord_ > 0) {  // the line a pause interrupted goes on after the pause
        const std::int32_t next = decoded_.After(pausedLine_, resumeWord_);
        resumeWord_ = 0;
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
        FRAME_ADDRESS(address, pc->a, pc->b);
        PUSH(memory[address]);
        STEP();
    }
    HANDLER(PushRef) : {
        FRAME_ADDRESS(holder, pc->a, pc->b);
        MEMORY_ADDRESS(address, memory[holder]);
        PUSH(memory[address]);
        STEP();
    }
    HANDLER(PushLocalAddr) : {
        Word address;
        CHECK(CheckedAdd(display[pc->a], pc->b, address));
        PUSH(address);
        STEP();
    }
    HANDLER(PopGlobal) : {
        POP(value);
        memory[pc->a] = value;
        STEP();
    }
    HANDLER(PopLocal) : {
        FRAME_ADDRESS(address, pc->a, pc->b);
        POP(value);
        memory[address] = value;
        STEP();
    }
    HANDLER(PopRef) : {
        FRAME_ADDRESS(holder, pc->a, pc->b);
        MEMORY_ADDRESS(address, memory[holder]);
        POP(value);
        memory[address] = value;
        STEP();
    }
    HANDLER(ZeroLocal) : {
        FRAME_ADDRESS(address, pc->a, pc->b);
        memory[address] = 0;
        STEP();
    }
    HANDLER(Jump) : TRANSFER();
    HANDLER(IfNot) : {
        POP(condition);
        if (condition == 0) TRANSFER();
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
        POP(returnLine);
        if (s.returnPointer < 1) FAIL(Fault::Range);
        --s.returnPointer;
        line = returnLine;
        STEP();
    }
    HANDLER(PushHeapTop) : {
        PUSH(s.heapStack[static_cast<std::size_t>(s.heapPointer)]);
        STEP();
    }
    HANDLER(PopHeapTop) : {
        POP(top);
        s.heapStack[static_cast<std::size_t>(s.heapPointer)] = top;
        STEP();
    }
    HANDLER(PushBase) : {
        PUSH(display[pc->a]);
        STEP();
    }
    HANDLER(PopBase) : {
        POP(base);
        display[pc->a] = base;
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
        const Fault canvasFault = ExecuteCanvasCommand(pc->a, canvasSp);
        sp = canvasSp;
        CHECK(canvasFault);
        if (pauseDue_ >= 0) {  // the slice ends; the next one resumes after this instruction
            cycles += pc->through;
            resumeWord_ = pc->endWord;
            pausedLine_ = decoded_.LineOf(static_cast<std::int32_t>(pc - code));
            end = SliceEnd::Pause;
            goto leave;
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
        const Word range = stack[sp];
        const std::uint32_t magnitude =
            range < 0 ? 0u - static_cast<std::uint32_t>(range) : static_cast<std::uint32_t>(range);
        stack[sp] = static_cast<Word>(random_.Draw(magnitude));
        STEP();
    }
    HANDLER(Not) : {
        NEED(1);
        stack[sp] = ~stack[sp];
        STEP();
    }
#define PLAIN_OPERATOR(name, onWords, withConstant, ...) HANDLER(name) : CHECKED_BINARY(onWords)
    VELKOR_OPERATORS(PLAIN_OPERATOR)
#undef PLAIN_OPERATOR
    HANDLER(Compare) : BINARY(Compares(a, b, pc->mask) ? Word{-1} : Word{0})
    HANDLER(StaticFault) : FAIL(pc->fault);
    HANDLER(EnterTrace) : {
        const TraceOutcome outcome = RunLoopTrace(decoded_.Trace(pc->a), memory, display, stack, sp, cycles, checkAt);
        cycles = outcome.cycles;
        if (outcome.exit == TraceExit::AtHead) STEP();  // the head line's own operations
        const TraceStep& at = *outcome.step;
        if (outcome.exit == TraceExit::Failed) {  // the line meets its fault itself
            cycles += at.cyclesBefore;
            line = at.line;
            pc = code + at.lineEntry;
            NEXT();
        }
        cycles += at.branchCyclesBefore;
        pc = code + at.branch;
        TRANSFER();
    }
    HANDLER(NextLine) : {
    next_line:
        cycles += pc->through;
        if (cycles >= checkAt) goto line_end;
        ++line;
        STEP();
    }
    HANDLER(NextLineJump) : {
    next_line_jump:
        cycles += pc->through;
        if (cycles >= checkAt) goto line_end;
        ++line;
        ++pc;  // the jump that is all of the next line
        TRANSFER();
    }
    HANDLER(LineEnd) : {
        cycles += pc->through;
        goto line_end;
    }
#define CONST_OPERATOR(name, onWords, withConstant, ...) HANDLER(name##Const) : CHECKED_CONST(withConstant)
    VELKOR_OPERATORS(CONST_OPERATOR)
#undef CONST_OPERATOR
    HANDLER(CompareConst) : BINARY_CONST(Compares(a, b, pc->mask) ? Word{-1} : Word{0})
    HANDLER(CompareBranch) : {
        if (sp < 2) UNFUSE();
        const Word b = stack[sp];
        const Word a = stack[sp - 1];
        const bool holds = Compares(a, b, pc->mask);
        stack[sp - 1] = holds ? -1 : 0;
        sp -= 2;
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(CompareConstBranch) : {
        if (sp < 1 || sp >= kStackTop) UNFUSE();
        const bool holds = Compares(stack[sp], pc->a, pc->mask);
        stack[sp + 1] = pc->a;
        stack[sp--] = holds ? -1 : 0;
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(LocalCompareConstBranch) : {
        const std::int64_t address = std::int64_t{display[pc->e]} + pc->b;
        if (!MachineState::InMemory(address) || sp > kStackTop - 2) UNFUSE();
        const bool holds = Compares(memory[address], pc->a, pc->mask);
        stack[sp + 1] = holds ? -1 : 0;
        stack[sp + 2] = pc->a;
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(GlobalCompareConstBranch) : {
        if (sp > kStackTop - 2) UNFUSE();
        const bool holds = Compares(memory[pc->e], pc->a, pc->mask);
        stack[sp + 1] = holds ? -1 : 0;
        stack[sp + 2] = pc->a;
        if (!holds) TRANSFER();
        DONE_FUSED();
    }
    HANDLER(IncrementLocal) : {
        const std::int64_t address = std::int64_t{display[pc->e]} + pc->b;
        Word value;
        if (!MachineState::InMemory(address) || sp > kStackTop - 2 ||
            CheckedAdd(memory[address], pc->a, value) != Fault::None)
            UNFUSE();
        memory[address] = value;
        stack[sp + 1] = value;
        stack[sp + 2] = pc->d;
        DONE_FUSED();
    }
    HANDLER(IncrementGlobal) : {
        Word value;
        if (sp > kStackTop - 2 || CheckedAdd(memory[pc->e], pc->a, value) != Fault::None) UNFUSE();
        memory[pc->e] = value;
        stack[sp + 1] = value;
        stack[sp + 2] = pc->d;
        DONE_FUSED();
    }
    HANDLER(ConstToLocal) : {
        const std::int64_t address = std::int64_t{display[pc->e]} + pc->b;
        if (!MachineState::InMemory(address) || sp >= kStackTop) UNFUSE();
        memory[address] = pc->a;
        stack[sp + 1] = pc->a;
        DONE_FUSED();
    }
    HANDLER(ConstToGlobal) : {
        if (sp >= kStackTop) UNFUSE();
        memory[pc->e] = pc->a;
        stack[sp + 1] = pc->a;
        DONE_FUSED();
    }
// function: the operator on two words; withConst: on a word and the operation's constant.
    HANDLER(CallMethod) : {
        // Only when no part can fail and no line end on the way is checked.
        const int params = pc->mask & 0x7f;
        const int pushes = pc->mask >> 7;
        const std::int64_t after = cycles + pc->through + 2 + params + pushes;
        if (after >= checkAt || sp < params || s.returnPointer >= kStackTop || !HeapCallFits(s, pc->b) ||
            (pushes != 0 && s.methodPointer >= kStackTop))
            UNFUSE();
        const Word top = s.heapStack[static_cast<std::size_t>(s.heapPointer)];
        const Word* const offsets = decoded_.FrameStores(pc->c);
        for (int k = 0; k < params; ++k)
            if (!MachineState::InMemory(std::int64_t{top} + offsets[k])) UNFUSE();
        PushReturnLine(s, line);
        HeapCall(s, pc->e, pc->b);
        for (int k = 0; k < params; ++k) memory[top + offsets[k]] = stack[sp--];
        if (pushes != 0) PushMethod(s, pc->a);
        cycles = after;
        line = pc->d;
        pc = code + decoded_.LineStart(line);
        NEXT();
    }
    HANDLER(ReturnFromMethod) : {
        // The line ends at the return: on after the calling line at once.
        const std::int64_t after = cycles + pc[pc->count + 1].through;
        if (after >= checkAt || s.methodPointer < 1 || s.heapPointer < 1 || s.returnPointer < 1) UNFUSE();
        const std::int64_t next = std::int64_t{s.returnStack[static_cast<std::size_t>(s.returnPointer)]} + 1;
        if (next < 0 || next > lineCount) UNFUSE();
        PullMethod(s);
        HeapRelease(s, pc->a);
        --s.returnPointer;
        cycles = after;
        line = next;
        pc = code + decoded_.LineStart(line);
        NEXT();
    }
#define LOCAL_CONST(group, function, withConst, ...)                                         \
    HANDLER(Local##group##Const) : {                                                          \
        const std::int64_t address = std::int64_t{display[pc->e]} + pc->b;                   \
        Word value;                                                                           \
        if (!MachineState::InMemory(address) || sp > kStackTop - 2 ||                         \
            withConst(memory[address], pc->a, pc->DivisorMultiplier(), value) != Fault::None) \
            UNFUSE();                                                                         \
        stack[++sp] = value;                                                                  \
        stack[sp + 1] = pc->a;                                                                \
        DONE_FUSED();                                                                         \
    }                                                                                         \
    HANDLER(Global##group##Const) : {                                                         \
        Word value;                                                                           \
        if (sp > kStackTop - 2 || withConst(memory[pc->e], pc->a, pc->DivisorMultiplier(), value) != Fault::None) \
            UNFUSE();                                                                         \
        stack[++sp] = value;                                                                  \
        stack[sp + 1] = pc->a;                                                                \
        DONE_FUSED();                                                                         \
    }                                                                                         \
    HANDLER(group##ToLocal) : {                                                               \
        const std::int64_t address = std::int64_t{display[pc->e]} + pc->b;                   \
        Word value;                                                                           \
        if (sp < 2 || !MachineState::InMemory(address) ||                                     \
            function(stack[sp - 1], stack[sp], value) != Fault::None)                         \
            UNFUSE();                                                                         \
        memory[address] = value;                                                              \
        stack[sp - 1] = value;                                                                \
        sp -= 2;                                                                              \
        DONE_FUSED();                                                                         \
    }                                                                                         \
    HANDLER(group##ToGlobal) : {                                                              \
        Word value;                                                                           \
        if (sp < 2 || function(stack[sp - 1], stack[sp], value) != Fault::None) UNFUSE();     \
        memory[pc->e] = value;                                                                \
        stack[sp - 1] = value;                                                                \
        sp -= 2;                                                                              \
        DONE_FUSED();                                                                         \
    }
    VELKOR_OPERATORS(LOCAL_CONST)
#undef LOCAL_CONST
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

failed:
    cycles += pc->through;
    // Its word, when the line reported is the one it stands in (ENDM, PLRJ
    // and HALT change the line before the rest of theirs runs).
    faultWord = decoded_.LineOf(static_cast<std::int32_t>(pc - code)) == line ? pc->endWord : 0;
report_fault:
    s.stackPointer = sp;
    ReportFault(fault, static_cast<int>(std::clamp<std::int64_t>(line, kWordMin, kWordMax)), faultWord, result);
    line = lineCount;

line_end:  // line is the line just finished (or the target of a transfer - 1)
    if (EveryLineShown(false) || cycles >= nextCheck_) {
        s.stackPointer = sp;
        if (const auto sliceEnd = LineEndCheck(cycles, line, false)) {
            end = *sliceEnd;
            goto leave;
        }
    }
    if (line >= lineCount || stopRequested_ || s.haltRequest) goto leave;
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

leave:
    s.stackPointer = sp;
    currentLine_ = line;
    cycles_ = cycles;
    return end;
}

#undef FAIL
#undef CHECK
#undef PUSH
#undef POP
#undef NEED
#undef FRAME_ADDRESS
#undef MEMORY_ADDRESS
#undef STACK_OVERFLOW
#undef CALL_RULE
#undef RECHECK
#undef TRANSFER
#undef DONE_FUSED
#undef UNFUSE
#undef STEP
#undef CHECKED_BINARY
#undef BINARY
#undef CHECKED_CONST
#undef BINARY_CONST
#undef BINARY_OPERATOR
#undef CHECKED_BINARY_OPERATOR
#undef HANDLER
#undef NEXT

}  // namespace velkor

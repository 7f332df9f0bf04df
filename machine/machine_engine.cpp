// The execution engine's hot loop: steps PCode line by line and word by
// word. Everything the loop touches per instruction is a local (program
// counter, stack pointer, cycle count) or a store of the machine. The loop
// is one slice of a run: it returns at the line end where a yield is due,
// right after a pause begins, and when the run is over; the next slice
// resumes where it returned. Host calls happen only there or inside
// instructions that draw or fail. Failures are plain values that jump to
// one exit, never exceptions.
#include <algorithm>

#include "machine/call_rules.h"
#include "machine/checked_math.h"
#include "machine/turtle_machine.h"
#include "machine/engine_checks.h"

namespace velkor {

namespace {

// The turtle and canvas instructions are one group of cases of the hot
// loop's switch, taken from the instruction table's classification.
#define VELKOR_CASE_IF_Canvas(name) case OpNumber::name:
#define VELKOR_CASE_IF_Engine(name)
#define VELKOR_CANVAS_CASE(name, opcode, mnemonic, operands, arguments, kind) VELKOR_CASE_IF_##kind(name)

// Lets the switch skip its range check: dispatch numbers come from the
// instruction table, whose rows the switch's cases cover (-Wswitch says so).
#if defined(__GNUC__) || defined(__clang__)
#define ASSUME_DISPATCH_NUMBER(n) \
    if (static_cast<int>(n) >= InstructionCount()) __builtin_unreachable()
#else
#define ASSUME_DISPATCH_NUMBER(n)
#endif

// Classifies an address sum that failed the quick range test.
inline Fault AddressFault(std::int64_t address) {
    return FitsWord(address) ? Fault::Range : Fault::Overflow;
}
}  // namespace

// The macros below read operands, pop and push with the checks every
// instruction needs, leaving the loop through `failed` on a fault.
#define OPERAND(name)                                       \
    if (wp >= kMaxLineWords) FAIL(Fault::Range);            \
    const Word name = words[++wp]
#define DISPLAY_INDEX(m) \
    if (!MachineState::InDisplay(m)) FAIL(Fault::Range)
// name := D[m] + n, checked as a memory address.
#define LOCAL_ADDRESS(name, m, n)                                         \
    DISPLAY_INDEX(m);                                                     \
    const std::int64_t name = std::int64_t{display[m]} + (n);             \
    if (!MachineState::InMemory(name)) FAIL(AddressFault(name))
// The two operands m, n name word n of method m's frame: name := D[m] + n.
#define FRAME_ADDRESS(name) \
    OPERAND(m);             \
    OPERAND(n);             \
    LOCAL_ADDRESS(name, m, n)
// A stack overflow: the message, then the rest of the line is skipped.
#define STACK_OVERFLOW(which)                      \
    do {                                     \
        s.stackPointer = sp;                 \
        ReportOverflow((which), result);     \
        goto line_end;                       \
    } while (0)
#define BINARY(result_expr) BINARY_OPERATOR(result_expr, break)
#define CHECKED_BINARY(function) CHECKED_BINARY_OPERATOR(function, break)
#define COMPARE(op) BINARY((a op b) ? Word{-1} : Word{0})

template <bool kTracing>
SliceEnd TurtleMachine::Execute(const PCodeStore& store, RunResult& result) {
    MachineState& s = state_;
    Word* const stack = s.stack.data();
    Word* const memory = s.memory.data();
    Word* const display = s.display.data();
    const Tpcodeline* const lines = &store.Line(0);
    const int lineCount = store.pcodeLineCount();
    std::int64_t line = currentLine_;
    std::int64_t cycles = cycles_;
    int sp = s.stackPointer;
    int wp = 0;
    Fault fault = Fault::None;
    SliceEnd end = SliceEnd::End;
    const Word* words = nullptr;
    int wordCount = 0;
    std::int64_t executing = line;  // whose words run: ENDM, PLRJ and HALT change line, not these

    if (resumeWord_ > 0) {  // the line a pause interrupted goes on after the pause
        wp = resumeWord_;
        resumeWord_ = 0;
        executing = pausedLine_;
        words = lines[executing].words.data();
        wordCount = std::clamp(lines[executing].wordCount, 0, kMaxLineWords);
        if (wp < wordCount) goto next_word;
        goto line_end;
    }
    for (;;) {
        ++line;
        wp = 0;
        if (static_cast<std::uint64_t>(line) > static_cast<std::uint64_t>(kMaxPCodeLines))
            FAIL(Fault::Range);  // a jump or return outside the store
        executing = line;
        words = lines[line].words.data();
        wordCount = std::clamp(lines[line].wordCount, 0, kMaxLineWords);
        {
            do {
            next_word:
                ++wp;
                ++cycles;
                if constexpr (kTracing) {
                    s.stackPointer = sp;
                    trace_.AddTraceRow(store, static_cast<int>(line), wp, s, settings_.pcodeHex);
                }
                const Word opcode = words[wp];
                const OpNumber number = DispatchNumber(opcode);
                ASSUME_DISPATCH_NUMBER(number);
                switch (number) {
                case OpNumber::LDIN: { OPERAND(m); PUSH(m); break; }
                case OpNumber::LDVG: {
                    OPERAND(m);
                    LOCAL_ADDRESS(address, 0, m);
                    PUSH(memory[address]);
                    break;
                }
                case OpNumber::LDVV:
                case OpNumber::LDAR: {  // the address a reference parameter holds is its value
                    FRAME_ADDRESS(address);
                    PUSH(memory[address]);
                    break;
                }
                case OpNumber::LDVR: {
                    FRAME_ADDRESS(holder);
                    MEMORY_ADDRESS(address, memory[holder]);
                    PUSH(memory[address]);
                    break;
                }
                case OpNumber::LDAG: { OPERAND(m); PUSH(m); break; }
                case OpNumber::LDAV: {
                    OPERAND(m);
                    OPERAND(n);
                    DISPLAY_INDEX(m);
                    Word address;
                    CHECK(CheckedAdd(display[m], n, address));
                    PUSH(address);
                    break;
                }
                case OpNumber::STVG: {
                    OPERAND(m);
                    LOCAL_ADDRESS(address, 0, m);
                    POP(value);
                    memory[address] = value;
                    break;
                }
                case OpNumber::STVV:
                case OpNumber::STAR: {
                    FRAME_ADDRESS(address);
                    POP(value);
                    memory[address] = value;
                    break;
                }
                case OpNumber::STVR: {
                    FRAME_ADDRESS(holder);
                    MEMORY_ADDRESS(address, memory[holder]);
                    POP(value);
                    memory[address] = value;
                    break;
                }
                case OpNumber::ZERO: {
                    FRAME_ADDRESS(address);
                    memory[address] = 0;
                    break;
                }
                case OpNumber::JUMP: {
                    OPERAND(m);
                    line = std::int64_t{m} - 1;
                    goto line_end;
                }
                case OpNumber::IFNO: {
                    OPERAND(m);
                    POP(condition);
                    if (condition == 0) {
                        line = std::int64_t{m} - 1;
                        goto line_end;
                    }
                    break;
                }
                case OpNumber::METH: {
                    OPERAND(m);
                    CALL_RULE(PushReturnLine(s, line));
                    line = std::int64_t{m} - 1;
                    goto line_end;
                }
                case OpNumber::ENDM: CALL_RULE(PopReturnLine(s, line)); break;
                case OpNumber::HPCL: {
                    OPERAND(m);
                    OPERAND(n);
                    DISPLAY_INDEX(m);
                    CALL_RULE(HeapCall(s, m, n));
                    break;
                }
                case OpNumber::HPRE: {
                    OPERAND(m);
                    DISPLAY_INDEX(m);
                    CALL_RULE(HeapRelease(s, m));
                    break;
                }
                case OpNumber::PSHM: {
                    OPERAND(m);
                    CALL_RULE(PushMethod(s, m));
                    break;
                }
                case OpNumber::PULM: CALL_RULE(PullMethod(s)); break;
                case OpNumber::HALT: line = lineCount; break;
                case OpNumber::LDRJ: PUSH(static_cast<Word>(line)); break;
                case OpNumber::PLRJ: {
                    POP(returnLine);
                    if (s.returnPointer < 1) FAIL(Fault::Range);
                    --s.returnPointer;
                    line = returnLine;
                    break;
                }
                case OpNumber::LDHT: PUSH(s.heapStack[static_cast<std::size_t>(s.heapPointer)]); break;
                case OpNumber::STHT: {
                    POP(top);
                    s.heapStack[static_cast<std::size_t>(s.heapPointer)] = top;
                    break;
                }
                case OpNumber::LDHB: {
                    OPERAND(m);
                    DISPLAY_INDEX(m);
                    PUSH(display[m]);
                    break;
                }
                case OpNumber::STHB: {
                    OPERAND(m);
                    DISPLAY_INDEX(m);
                    POP(base);
                    display[m] = base;
                    break;
                }
                case OpNumber::PNUP: s.penDown = false; break;
                case OpNumber::PNDN: s.penDown = true; break;
                case OpNumber::UDAT: s.update = true; break;
                case OpNumber::NDAT: s.update = false; break;
                VELKOR_INSTRUCTION_TABLE(VELKOR_CANVAS_CASE)
                {
                    // sp's address must not escape: the loop keeps it in a register.
                    int canvasSp = sp;
                    const Fault canvasFault = ExecuteCanvasCommand(opcode, canvasSp);
                    sp = canvasSp;
                    CHECK(canvasFault);
                    if (pauseDue_ >= 0) goto paused;
                    break;
                }
                case OpNumber::NEG: {
                    NEED(1);
                    CHECK(CheckedNeg(stack[sp], stack[sp]));
                    break;
                }
                case OpNumber::RAND: {
                    NEED(1);
                    const Word range = stack[sp];
                    const std::uint32_t magnitude = range < 0 ? 0u - static_cast<std::uint32_t>(range)
                                                              : static_cast<std::uint32_t>(range);
                    stack[sp] = static_cast<Word>(random_.Draw(magnitude));
                    break;
                }
                case OpNumber::NOT: {
                    NEED(1);
                    stack[sp] = ~stack[sp];
                    break;
                }
                case OpNumber::PLUS: CHECKED_BINARY(CheckedAdd)
                case OpNumber::SUBT: CHECKED_BINARY(CheckedSub)
                case OpNumber::MULT: CHECKED_BINARY(CheckedMul)
                case OpNumber::DIV: CHECKED_BINARY(CheckedDiv)
                case OpNumber::MOD: CHECKED_BINARY(CheckedRem)
                case OpNumber::AND: BINARY(a & b)
                case OpNumber::OR: BINARY(a | b)
                case OpNumber::XOR: BINARY(a ^ b)
                case OpNumber::EQUL: COMPARE(==)
                case OpNumber::NOEQ: COMPARE(!=)
                case OpNumber::LESS: COMPARE(<)
                case OpNumber::MORE: COMPARE(>)
                case OpNumber::LSEQ: COMPARE(<=)
                case OpNumber::MREQ: COMPARE(>=)
                case OpNumber::NUL: break;  // also every word that is no opcode
                }
            } while (wp < wordCount);
        }
        goto line_end;

    failed:
        s.stackPointer = sp;
        // The failing word's position, when the line reported is the one
        // it stands in (ENDM, PLRJ and HALT change the line first).
        ReportFault(fault, static_cast<int>(std::clamp<std::int64_t>(line, kWordMin, kWordMax)),
                    line == executing ? wp : 0, result);
        line = lineCount;

    line_end:
        if (EveryLineShown(kTracing) || cycles >= nextCheck_) {
            s.stackPointer = sp;
            if (const auto sliceEnd = LineEndCheck(cycles, line, kTracing)) {
                end = *sliceEnd;
                break;
            }
        }
        if (line >= lineCount || stopRequested_ || s.haltRequest) break;
    }
    goto leave;

paused:
    resumeWord_ = wp;
    pausedLine_ = executing;
    end = SliceEnd::Pause;

leave:
    s.stackPointer = sp;
    currentLine_ = line;
    cycles_ = cycles;
    return end;
}

template SliceEnd TurtleMachine::Execute<true>(const PCodeStore&, RunResult&);
template SliceEnd TurtleMachine::Execute<false>(const PCodeStore&, RunResult&);

#undef VELKOR_CASE_IF_Canvas
#undef VELKOR_CASE_IF_Engine
#undef VELKOR_CANVAS_CASE
#undef ASSUME_DISPATCH_NUMBER
#undef FAIL
#undef OPERAND
#undef PUSH
#undef POP
#undef NEED
#undef DISPLAY_INDEX
#undef LOCAL_ADDRESS
#undef FRAME_ADDRESS
#undef MEMORY_ADDRESS
#undef STACK_OVERFLOW
#undef CALL_RULE
#undef CHECK
#undef BINARY
#undef CHECKED_BINARY
#undef COMPARE
#undef BINARY_OPERATOR
#undef CHECKED_BINARY_OPERATOR

Fault TurtleMachine::Turn(Word angle, int sign) {
    Word& direction = state_.Turtle(TurtleAddress::Direction);
    Word turned;
    if (sign > 0) {
        VELKOR_TRY(CheckedAdd(direction, angle, turned));
    } else {
        Word shifted;
        VELKOR_TRY(CheckedAdd(direction, 360, shifted));
        VELKOR_TRY(CheckedSub(shifted, angle, turned));
    }
    direction = turned % 360;
    return Fault::None;
}

// The turtle and canvas instructions: pop their arguments (the last argument
// is on top) and call the canvas. Out of the hot loop, since each of them
// costs far more than a dispatch.
Fault TurtleMachine::ExecuteCanvasCommand(Word opcode, int& sp) {
    const Word* stack = state_.stack.data();
    auto pop = [&](Word& value) {
        if (sp < 1) return Fault::Range;
        value = stack[sp--];
        return Fault::None;
    };
    Word a = 0, b = 0, c = 0, d = 0;
    Word& x = state_.Turtle(TurtleAddress::X);
    Word& y = state_.Turtle(TurtleAddress::Y);
    switch (opcode) {
    case Op::HOME:
        VELKOR_TRY(canvas_.MoveTurtle(canvas_.system().centreX, canvas_.system().centreY));
        state_.Turtle(TurtleAddress::Direction) = 0;
        return Fault::None;
    case Op::RMBR: return canvas_.RememberTurtle();
    case Op::FWRD: VELKOR_TRY(pop(a)); return canvas_.Advance(a, 1);
    case Op::BACK: VELKOR_TRY(pop(a)); return canvas_.Advance(a, -1);
    case Op::LEFT: VELKOR_TRY(pop(a)); return Turn(a, -1);
    case Op::RGHT: VELKOR_TRY(pop(a)); return Turn(a, 1);
    case Op::SETX: VELKOR_TRY(pop(a)); return canvas_.MoveTurtle(a, y);
    case Op::SETY: VELKOR_TRY(pop(a)); return canvas_.MoveTurtle(x, a);
    case Op::THIK: return pop(state_.Turtle(TurtleAddress::Thickness));
    case Op::COLR: return pop(state_.Turtle(TurtleAddress::Colour));
    case Op::RNDC:
        VELKOR_TRY(pop(a));
        return CheckedAdd(static_cast<Word>(random_.Draw(static_cast<std::uint32_t>(a))), 1,
                          state_.Turtle(TurtleAddress::Colour));
    case Op::BLNK: VELKOR_TRY(pop(a)); canvas_.Blank(a); return Fault::None;
    case Op::WAIT:
        VELKOR_TRY(pop(a));
        if (a < 0) return Fault::Range;
        state_.stackPointer = sp;
        BeginPause(a);
        return Fault::None;
    case Op::CIRC: VELKOR_TRY(pop(a)); return canvas_.Ellipse(a, false);
    case Op::BLOT: VELKOR_TRY(pop(a)); return canvas_.Ellipse(a, true);
    case Op::POLY: VELKOR_TRY(pop(a)); return canvas_.PolyPoints(a, false);
    case Op::FILL: VELKOR_TRY(pop(a)); return canvas_.PolyPoints(a, true);
    case Op::FRGT: VELKOR_TRY(pop(a)); return canvas_.Forget(a);
    case Op::MVXY:
    case Op::DRXY: {
        VELKOR_TRY(pop(b));  // dy
        VELKOR_TRY(pop(a));  // dx
        Word toX, toY;
        VELKOR_TRY(CheckedAdd(x, a, toX));
        VELKOR_TRY(CheckedAdd(y, b, toY));
        return opcode == Op::MVXY ? canvas_.MoveTurtle(toX, toY) : canvas_.DrawTo(toX, toY);
    }
    case Op::TOXY:
        VELKOR_TRY(pop(b));
        VELKOR_TRY(pop(a));
        return canvas_.MoveTurtle(a, b);
    case Op::CANV:
        VELKOR_TRY(pop(d));  // y2
        VELKOR_TRY(pop(c));  // x2
        VELKOR_TRY(pop(b));  // y1
        VELKOR_TRY(pop(a));  // x1
        return canvas_.ChangeCoordinates(a, b, c, d);
    default: return Fault::Other;
    }
}

}  // namespace velkor

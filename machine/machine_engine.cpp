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
#include "machine/memory_rules.h"
#include "machine/operators.h"
#include "machine/turtle_machine.h"
#include "machine/engine_checks.h"

namespace velkor {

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

// Operand fetch: an instruction's operands are the words after it, up to
// the line's last word; an operand beyond it is a range fault.
#define NEED_OPERANDS(count)                                  \
    do {                                                      \
        if (wp + (count) > kMaxLineWords) FAIL(Fault::Range); \
    } while (0)
#define NEED_DISPLAY_INDEX(m)                                \
    do {                                                     \
        if (!MachineState::InDisplay(m)) FAIL(Fault::Range); \
    } while (0)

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
    CallRuleEnd ruleEnd = CallRuleEnd::Done;
    const Word* words = nullptr;
    int wordCount = 0;
    std::int64_t executing = line;  // whose words run: ENDM, PLRJ and HALT change line, not these

    if (TakePauseResume(executing, wp)) {  // the line a pause interrupted goes on after the pause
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
                case OpNumber::LDIN:
                case OpNumber::LDAG: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    PUSH(m);
                    break;
                }
                case OpNumber::LDVG: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    std::int64_t address;
                    CHECK(FrameAddress(display[0], m, address));
                    PUSH(memory[address]);
                    break;
                }
                case OpNumber::LDVV:
                case OpNumber::LDAR: {  // the address a reference parameter holds is its value
                    NEED_OPERANDS(2);
                    const Word m = words[++wp];
                    const Word n = words[++wp];
                    std::int64_t address;
                    CHECK(FrameWordAddress(display, m, n, address));
                    PUSH(memory[address]);
                    break;
                }
                case OpNumber::LDVR: {
                    NEED_OPERANDS(2);
                    const Word m = words[++wp];
                    const Word n = words[++wp];
                    NEED_DISPLAY_INDEX(m);
                    std::int64_t address;
                    CHECK(ReferenceTarget(memory, display[m], n, address));
                    PUSH(memory[address]);
                    break;
                }
                case OpNumber::LDAV: {
                    NEED_OPERANDS(2);
                    const Word m = words[++wp];
                    const Word n = words[++wp];
                    NEED_DISPLAY_INDEX(m);
                    Word address;
                    CHECK(FrameAddressValue(display[m], n, address));
                    PUSH(address);
                    break;
                }
                case OpNumber::STVG: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    std::int64_t address;
                    CHECK(FrameAddress(display[0], m, address));
                    NEED(1);
                    memory[address] = stack[sp--];
                    break;
                }
                case OpNumber::STVV:
                case OpNumber::STAR: {
                    NEED_OPERANDS(2);
                    const Word m = words[++wp];
                    const Word n = words[++wp];
                    std::int64_t address;
                    CHECK(FrameWordAddress(display, m, n, address));
                    NEED(1);
                    memory[address] = stack[sp--];
                    break;
                }
                case OpNumber::STVR: {
                    NEED_OPERANDS(2);
                    const Word m = words[++wp];
                    const Word n = words[++wp];
                    NEED_DISPLAY_INDEX(m);
                    std::int64_t address;
                    CHECK(ReferenceTarget(memory, display[m], n, address));
                    NEED(1);
                    memory[address] = stack[sp--];
                    break;
                }
                case OpNumber::ZERO: {
                    NEED_OPERANDS(2);
                    const Word m = words[++wp];
                    const Word n = words[++wp];
                    std::int64_t address;
                    CHECK(FrameWordAddress(display, m, n, address));
                    memory[address] = 0;
                    break;
                }
                case OpNumber::JUMP: {
                    NEED_OPERANDS(1);
                    line = std::int64_t{words[++wp]} - 1;
                    goto line_end;
                }
                case OpNumber::IFNO: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    NEED(1);
                    if (stack[sp--] == 0) {
                        line = std::int64_t{m} - 1;
                        goto line_end;
                    }
                    break;
                }
                case OpNumber::METH: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    CALL_RULE(PushReturnLine(s, line));
                    line = std::int64_t{m} - 1;
                    goto line_end;
                }
                case OpNumber::ENDM: CALL_RULE(PopReturnLine(s, line)); break;
                case OpNumber::HPCL: {
                    NEED_OPERANDS(2);
                    const Word m = words[++wp];
                    const Word n = words[++wp];
                    NEED_DISPLAY_INDEX(m);
                    CALL_RULE(HeapCall(s, m, n));
                    break;
                }
                case OpNumber::HPRE: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    NEED_DISPLAY_INDEX(m);
                    CALL_RULE(HeapRelease(s, m));
                    break;
                }
                case OpNumber::PSHM: {
                    NEED_OPERANDS(1);
                    CALL_RULE(PushMethod(s, words[++wp]));
                    break;
                }
                case OpNumber::PULM: CALL_RULE(PullMethod(s)); break;
                case OpNumber::HALT: line = lineCount; break;
                case OpNumber::LDRJ: PUSH(static_cast<Word>(line)); break;
                case OpNumber::PLRJ: {
                    NEED(1);
                    const Word returnLine = stack[sp--];
                    CALL_RULE(DropReturnLine(s));
                    line = returnLine;
                    break;
                }
                case OpNumber::LDHT: PUSH(HeapTopSlot(s)); break;
                case OpNumber::STHT: {
                    NEED(1);
                    HeapTopSlot(s) = stack[sp--];
                    break;
                }
                case OpNumber::LDHB: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    NEED_DISPLAY_INDEX(m);
                    PUSH(display[m]);
                    break;
                }
                case OpNumber::STHB: {
                    NEED_OPERANDS(1);
                    const Word m = words[++wp];
                    NEED_DISPLAY_INDEX(m);
                    NEED(1);
                    display[m] = stack[sp--];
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
                    const Fault canvasFault = ExecuteCanvasCommand(number, canvasSp);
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
                    stack[sp] = DrawRandom(random_, stack[sp]);
                    break;
                }
                case OpNumber::NOT: {
                    NEED(1);
                    stack[sp] = BitNot(stack[sp]);
                    break;
                }
                case OpNumber::PLUS: OPERATOR_INSTRUCTION(OnWords<Operator::Add>, break)
                case OpNumber::SUBT: OPERATOR_INSTRUCTION(OnWords<Operator::Sub>, break)
                case OpNumber::MULT: OPERATOR_INSTRUCTION(OnWords<Operator::Mul>, break)
                case OpNumber::DIV: OPERATOR_INSTRUCTION(OnWords<Operator::Div>, break)
                case OpNumber::MOD: OPERATOR_INSTRUCTION(OnWords<Operator::Mod>, break)
                case OpNumber::AND: OPERATOR_INSTRUCTION(OnWords<Operator::And>, break)
                case OpNumber::OR: OPERATOR_INSTRUCTION(OnWords<Operator::Or>, break)
                case OpNumber::XOR: OPERATOR_INSTRUCTION(OnWords<Operator::Xor>, break)
                case OpNumber::EQUL: COMPARISON_INSTRUCTION(Comparison::Equal, break)
                case OpNumber::NOEQ: COMPARISON_INSTRUCTION(Comparison::NotEqual, break)
                case OpNumber::LESS: COMPARISON_INSTRUCTION(Comparison::Less, break)
                case OpNumber::MORE: COMPARISON_INSTRUCTION(Comparison::More, break)
                case OpNumber::LSEQ: COMPARISON_INSTRUCTION(Comparison::LessEqual, break)
                case OpNumber::MREQ: COMPARISON_INSTRUCTION(Comparison::MoreEqual, break)
                case OpNumber::NUL: break;  // also every word that is no opcode
                }
            } while (wp < wordCount);
        }
        goto line_end;

    call_rule_broken:  // a call or frame rule ended otherwise than Done
        if (IsOverflow(ruleEnd)) {  // the message, then the rest of the line is skipped
            s.stackPointer = sp;
            ReportOverflow(OverflowOf(ruleEnd), result);
            goto line_end;
        }
        fault = FaultOf(ruleEnd);
    failed:
        s.stackPointer = sp;
        // The failing word's position, when the line reported is the one
        // it stands in (ENDM, PLRJ and HALT change the line first).
        ReportFault(fault, line, line == executing ? wp : 0, result);
        line = lineCount;

    line_end:
        if (const auto sliceEnd = SliceEndAfterLine(cycles, line, sp, lineCount, kTracing))
            return LeaveSlice(*sliceEnd, sp, line, cycles);
    }

paused:
    ResumeAfterPause(executing, wp);
    return LeaveSlice(SliceEnd::Pause, sp, line, cycles);
}

template SliceEnd TurtleMachine::Execute<true>(const PCodeStore&, RunResult&);
template SliceEnd TurtleMachine::Execute<false>(const PCodeStore&, RunResult&);

#undef VELKOR_CASE_IF_Canvas
#undef VELKOR_CASE_IF_Engine
#undef VELKOR_CANVAS_CASE
#undef ASSUME_DISPATCH_NUMBER
#undef NEED_OPERANDS
#undef NEED_DISPLAY_INDEX
#undef FAIL
#undef CHECK
#undef PUSH
#undef NEED
#undef CALL_RULE
#undef OPERATOR_INSTRUCTION
#undef COMPARISON_INSTRUCTION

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
// Every instruction the engines execute themselves: they never come here.
#define VELKOR_CASE_IF_Engine(name) case OpNumber::name:
#define VELKOR_CASE_IF_Canvas(name)
#define VELKOR_ENGINE_CASE(name, opcode, mnemonic, operands, arguments, kind) VELKOR_CASE_IF_##kind(name)

Fault TurtleMachine::ExecuteCanvasCommand(OpNumber number, int& sp) {
    const Word* stack = state_.stack.data();
    auto pop = [&](Word& value) {
        if (sp < 1) return Fault::Range;
        value = stack[sp--];
        return Fault::None;
    };
    Word a = 0, b = 0, c = 0, d = 0;
    Word& x = state_.Turtle(TurtleAddress::X);
    Word& y = state_.Turtle(TurtleAddress::Y);
    switch (number) {
    case OpNumber::HOME:
        VELKOR_TRY(canvas_.MoveTurtle(canvas_.system().centreX, canvas_.system().centreY));
        state_.Turtle(TurtleAddress::Direction) = 0;
        return Fault::None;
    case OpNumber::RMBR: return canvas_.RememberTurtle();
    case OpNumber::FWRD: VELKOR_TRY(pop(a)); return canvas_.Advance(a, 1);
    case OpNumber::BACK: VELKOR_TRY(pop(a)); return canvas_.Advance(a, -1);
    case OpNumber::LEFT: VELKOR_TRY(pop(a)); return Turn(a, -1);
    case OpNumber::RGHT: VELKOR_TRY(pop(a)); return Turn(a, 1);
    case OpNumber::SETX: VELKOR_TRY(pop(a)); return canvas_.MoveTurtle(a, y);
    case OpNumber::SETY: VELKOR_TRY(pop(a)); return canvas_.MoveTurtle(x, a);
    case OpNumber::THIK: return pop(state_.Turtle(TurtleAddress::Thickness));
    case OpNumber::COLR: return pop(state_.Turtle(TurtleAddress::Colour));
    case OpNumber::RNDC:
        VELKOR_TRY(pop(a));
        return CheckedAdd(static_cast<Word>(random_.Draw(static_cast<std::uint32_t>(a))), 1,
                          state_.Turtle(TurtleAddress::Colour));
    case OpNumber::BLNK: VELKOR_TRY(pop(a)); canvas_.Blank(a); return Fault::None;
    case OpNumber::WAIT:
        VELKOR_TRY(pop(a));
        if (a < 0) return Fault::Range;
        state_.stackPointer = sp;
        BeginPause(a);
        return Fault::None;
    case OpNumber::CIRC: VELKOR_TRY(pop(a)); return canvas_.Ellipse(a, false);
    case OpNumber::BLOT: VELKOR_TRY(pop(a)); return canvas_.Ellipse(a, true);
    case OpNumber::POLY: VELKOR_TRY(pop(a)); return canvas_.PolyPoints(a, false);
    case OpNumber::FILL: VELKOR_TRY(pop(a)); return canvas_.PolyPoints(a, true);
    case OpNumber::FRGT: VELKOR_TRY(pop(a)); return canvas_.Forget(a);
    case OpNumber::MVXY:
    case OpNumber::DRXY: {
        VELKOR_TRY(pop(b));  // dy
        VELKOR_TRY(pop(a));  // dx
        Word toX, toY;
        VELKOR_TRY(CheckedAdd(x, a, toX));
        VELKOR_TRY(CheckedAdd(y, b, toY));
        return number == OpNumber::MVXY ? canvas_.MoveTurtle(toX, toY) : canvas_.DrawTo(toX, toY);
    }
    case OpNumber::TOXY:
        VELKOR_TRY(pop(b));
        VELKOR_TRY(pop(a));
        return canvas_.MoveTurtle(a, b);
    case OpNumber::CANV:
        VELKOR_TRY(pop(d));  // y2
        VELKOR_TRY(pop(c));  // x2
        VELKOR_TRY(pop(b));  // y1
        VELKOR_TRY(pop(a));  // x1
        return canvas_.ChangeCoordinates(a, b, c, d);
    VELKOR_INSTRUCTION_TABLE(VELKOR_ENGINE_CASE)
        break;
    }
    return Fault::Other;  // not a turtle or canvas instruction
}

#undef VELKOR_CASE_IF_Engine
#undef VELKOR_CASE_IF_Canvas
#undef VELKOR_ENGINE_CASE

}  // namespace velkor

#include "machine/decoded_program.h"

#include <algorithm>
#include <array>
#include <limits>

#include "machine/call_rules.h"
#include "machine/const_divisor.h"
#include "machine/machine_state.h"

namespace velkor {

namespace {

using D = DecodedOp;

// The operator of a plain arithmetic operation (Add ... Xor).
bool IsArithmetic(D op, Operator& which) { return OperatorInGroup(op, D::Add, which); }
bool IsArithmetic(D op) {
    Operator which;
    return IsArithmetic(op, which);
}
// The member of a group of fused operations (first: its Add member) for a
// plain arithmetic operation.
D SameOperator(D first, D plain) {
    Operator which = Operator::Add;
    IsArithmetic(plain, which);
    return InGroup(first, which);
}

bool DividesByConst(D op) {
    return op == D::DivConst || op == D::ModConst || op == D::LocalDivConst || op == D::LocalModConst ||
           op == D::GlobalDivConst || op == D::GlobalModConst || op == D::DivConstToLocal ||
           op == D::ModConstToLocal || op == D::DivConstToGlobal || op == D::ModConstToGlobal;
}

// Whether an operation may leave its line for line d (c: d's first operation).
bool Transfers(D op) {
    return op == D::Jump || op == D::IfNot || op == D::Call || op == D::CallMethod || op == D::CallWithConstants ||
           op == D::CompareBranch ||
           op == D::CompareConstBranch || op == D::LocalCompareConstBranch || op == D::GlobalCompareConstBranch;
}

bool IsVariableStore(D op) { return op == D::PopLocal || op == D::PopGlobal; }

bool IsVariableLoad(D op) { return op == D::PushLocal || op == D::PushGlobal; }

// The store of the same variable a load reads.
bool StoresSameVariable(const DecodedInstruction& load, const DecodedInstruction& store) {
    if (load.op == D::PushLocal) return store.op == D::PopLocal && store.a == load.a && store.b == load.b;
    return store.op == D::PopGlobal && store.a == load.a;
}

// Whether an instruction ends its line whatever happens (the rest of the
// line can never run).
bool LeavesLine(D op) { return op == D::Jump || op == D::Call || op == D::StaticFault; }

// Whether an instruction may change the current line without leaving it.
bool SetsLine(D op) { return op == D::Return || op == D::PullLine || op == D::Halt; }

// Whether any instruction of the store may change display entry 0, which
// would make global addresses depend on the run. Looks at every word pair,
// so operands that merely look like such instructions count too.
bool GlobalsMayMove(const PCodeStore& store) {
    for (int line = 0; line <= store.pcodeLineCount(); ++line) {
        const Tpcodeline& l = store.Line(line);
        const int last = std::min(std::max(l.wordCount, 1), kMaxLineWords - 1);  // opcodes lie in 1..wordCount
        for (int w = 1; w <= last; ++w) {
            const Word word = l.words[static_cast<std::size_t>(w)];
            if ((word == Op::STHB || word == Op::HPCL || word == Op::HPRE) &&
                l.words[static_cast<std::size_t>(w + 1)] == 0)
                return true;
        }
    }
    return false;
}

// The turtle and canvas instructions, from the instruction table's
// classification: each becomes a Canvas operation.
#define VELKOR_CASE_IF_Canvas(name) case OpNumber::name:
#define VELKOR_CASE_IF_Engine(name)
#define VELKOR_CANVAS_CASE(name, opcode, mnemonic, operands, arguments, kind) VELKOR_CASE_IF_##kind(name)

// The plain operation of one PCode instruction whose operands are m and n.
// NUL (every word that is no opcode too) has no operation: it counts a
// cycle and does nothing; Plain returns a NextLine operation for it, which
// the caller leaves out.
DecodedInstruction Plain(OpNumber number, Word m, Word n, bool staticGlobals) {
    DecodedInstruction d;
    auto fault = [&] {
        d.op = D::StaticFault;
        d.fault = Fault::Range;
        return d;
    };
    auto op = [&](D o, Word a = 0, Word b = 0) {
        d.op = o;
        d.a = a;
        d.b = b;
        return d;
    };
    const bool display = MachineState::InDisplay(m);
    const bool global = MachineState::InMemory(m);
    switch (number) {
    case OpNumber::LDIN:
    case OpNumber::LDAG: return op(D::PushConst, m);
    case OpNumber::LDVG:
        if (!staticGlobals) return op(D::PushLocal, 0, m);
        return global ? op(D::PushGlobal, m) : fault();
    case OpNumber::LDVV:
    case OpNumber::LDAR: return display ? op(D::PushLocal, m, n) : fault();
    case OpNumber::LDVR: return display ? op(D::PushRef, m, n) : fault();
    case OpNumber::LDAV: return display ? op(D::PushLocalAddr, m, n) : fault();
    case OpNumber::STVG:
        if (!staticGlobals) return op(D::PopLocal, 0, m);
        return global ? op(D::PopGlobal, m) : fault();
    case OpNumber::STVV:
    case OpNumber::STAR: return display ? op(D::PopLocal, m, n) : fault();
    case OpNumber::STVR: return display ? op(D::PopRef, m, n) : fault();
    case OpNumber::ZERO: return display ? op(D::ZeroLocal, m, n) : fault();
    case OpNumber::JUMP: return op(D::Jump, m);
    case OpNumber::IFNO: return op(D::IfNot, m);
    case OpNumber::METH: return op(D::Call, m);
    case OpNumber::ENDM: return op(D::Return);
    case OpNumber::HPCL: return display ? op(D::HeapCall, m, n) : fault();
    case OpNumber::HPRE: return display ? op(D::HeapRelease, m) : fault();
    case OpNumber::PSHM: return op(D::PushMethod, m);
    case OpNumber::PULM: return op(D::PullMethod);
    case OpNumber::HALT: return op(D::Halt);
    case OpNumber::LDRJ: return op(D::PushLine);
    case OpNumber::PLRJ: return op(D::PullLine);
    case OpNumber::LDHT: return op(D::PushHeapTop);
    case OpNumber::STHT: return op(D::PopHeapTop);
    case OpNumber::LDHB: return display ? op(D::PushBase, m) : fault();
    case OpNumber::STHB: return display ? op(D::PopBase, m) : fault();
    case OpNumber::PNUP: return op(D::PenUp);
    case OpNumber::PNDN: return op(D::PenDown);
    case OpNumber::UDAT: return op(D::UpdateOn);
    case OpNumber::NDAT: return op(D::UpdateOff);
    case OpNumber::NEG: return op(D::Negate);
    case OpNumber::RAND: return op(D::Random);
    case OpNumber::NOT: return op(D::Not);
    case OpNumber::PLUS: return op(D::Add);
    case OpNumber::SUBT: return op(D::Sub);
    case OpNumber::MULT: return op(D::Mul);
    case OpNumber::DIV: return op(D::Div);
    case OpNumber::MOD: return op(D::Mod);
    case OpNumber::AND: return op(D::And);
    case OpNumber::OR: return op(D::Or);
    case OpNumber::XOR: return op(D::Xor);
    case OpNumber::EQUL:
    case OpNumber::NOEQ:
    case OpNumber::LESS:
    case OpNumber::MORE:
    case OpNumber::LSEQ:
    case OpNumber::MREQ:
        d.op = D::Compare;
        d.comparison = ComparisonOf(number);
        return d;
    VELKOR_INSTRUCTION_TABLE(VELKOR_CANVAS_CASE)
        return op(D::Canvas, static_cast<Word>(number));
    case OpNumber::NUL: return op(D::NextLine);
    }
    return op(D::NextLine);  // not reached: the switch covers every instruction
}

#undef VELKOR_CASE_IF_Canvas
#undef VELKOR_CASE_IF_Engine
#undef VELKOR_CANVAS_CASE

// Appends the fused operation for the plain operations at plain[i], if a
// pattern starts there, followed by the plain copies it stands for.
// Returns how many plain operations it consumed (0: no pattern).
int Fuse(const DecodedInstruction* plain, int available, std::vector<DecodedInstruction>& out) {
    auto at = [&](int k) { return k < available ? plain[k].op : D::NextLine; };
    DecodedInstruction f = plain[0];
    int count = 0;
    if (at(0) == D::PushGlobal && at(1) == D::PushLocal && at(2) == D::Add && at(3) == D::PopGlobal &&
        plain[3].a == plain[0].a) {
        f.op = D::AddLocalToGlobal;
        f.a = plain[0].a;
        f.e = plain[1].a;
        f.b = plain[1].b;
        count = 4;
    } else if ((at(0) == D::PushLocal || at(0) == D::PushRef) && at(1) == D::PopRef) {
        f.op = at(0) == D::PushLocal ? D::LocalToRef : D::RefToRef;
        f.e = plain[0].a;
        f.b = plain[0].b;
        f.a = plain[1].a;
        f.d = plain[1].b;
        count = 2;
    } else if (IsVariableLoad(at(0)) && at(1) == D::PushConst && at(2) == D::Compare && at(3) == D::IfNot) {
        f.op = at(0) == D::PushLocal ? D::LocalCompareConstBranch : D::GlobalCompareConstBranch;
        f.e = plain[0].a;
        f.b = plain[0].b;
        f.a = plain[1].a;
        f.comparison = plain[2].comparison;
        f.d = plain[3].a;
        count = 4;
    } else if (IsVariableLoad(at(0)) && at(1) == D::PushConst && (at(2) == D::Add || at(2) == D::Sub) &&
               available > 3 && StoresSameVariable(plain[0], plain[3]) &&
               !(at(2) == D::Sub && plain[1].a == std::numeric_limits<Word>::min())) {
        // x - k overflows exactly when x + (-k) does.
        f.op = at(0) == D::PushLocal ? D::IncrementLocal : D::IncrementGlobal;
        f.e = plain[0].a;
        f.b = plain[0].b;
        f.a = at(2) == D::Add ? plain[1].a : -plain[1].a;
        f.d = plain[1].a;  // the constant as pushed
        count = 4;
    } else if (IsVariableLoad(at(0)) && at(1) == D::PushConst && IsArithmetic(at(2))) {
        f.op = SameOperator(at(0) == D::PushLocal ? D::LocalAddConst : D::GlobalAddConst, at(2));
        f.e = plain[0].a;
        f.b = plain[0].b;
        f.a = plain[1].a;
        count = 3;
    } else if (IsVariableLoad(at(0)) && at(1) == D::PushLocal && IsArithmetic(at(2)) && !IsVariableStore(at(3))) {
        // (a stored result keeps the operator fused with its store, which
        // loop plans take as one step)
        f.op = SameOperator(at(0) == D::PushLocal ? D::LocalLocalAdd : D::GlobalLocalAdd, at(2));
        f.a = plain[0].a;
        f.d = plain[0].b;
        f.e = plain[1].a;
        f.b = plain[1].b;
        count = 3;
    } else if (IsArithmetic(at(0)) && IsVariableStore(at(1))) {
        f.op = SameOperator(at(1) == D::PopLocal ? D::AddToLocal : D::AddToGlobal, at(0));
        f.e = plain[1].a;
        f.b = plain[1].b;
        count = 2;
    } else if (at(0) == D::PushConst && at(1) == D::Compare && at(2) == D::IfNot) {
        f.op = D::CompareConstBranch;
        f.comparison = plain[1].comparison;
        f.d = plain[2].a;
        count = 3;
    } else if (at(0) == D::Compare && at(1) == D::IfNot) {
        f.op = D::CompareBranch;
        f.d = plain[1].a;
        count = 2;
    } else if (at(0) == D::PushRef && at(1) == D::PushRef && IsArithmetic(at(2))) {
        f.op = SameOperator(D::RefRefAdd, at(2));
        f.a = plain[0].a;
        f.d = plain[0].b;
        f.e = plain[1].a;
        f.b = plain[1].b;
        count = 3;
    } else if (at(0) == D::PushConst && IsArithmetic(at(1)) && IsVariableStore(at(2))) {
        f.op = SameOperator(at(2) == D::PopLocal ? D::AddConstToLocal : D::AddConstToGlobal, at(1));
        f.e = plain[2].a;
        f.b = plain[2].b;
        count = 3;
    } else if (at(0) == D::PushConst && IsArithmetic(at(1))) {
        f.op = SameOperator(D::AddConst, at(1));
        count = 2;
    } else if (at(0) == D::PushConst && at(1) == D::Compare) {
        f.op = D::CompareConst;
        f.comparison = plain[1].comparison;
        count = 2;
    } else if (at(0) == D::PullMethod && at(1) == D::HeapRelease && at(2) == D::Return && available == 3) {
        f.op = D::ReturnFromMethod;
        f.a = plain[1].a;
        count = 3;
    } else if (at(0) == D::PushConst && (at(1) == D::PopLocal || at(1) == D::PopGlobal)) {
        f.op = at(1) == D::PopLocal ? D::ConstToLocal : D::ConstToGlobal;
        f.e = plain[1].a;
        f.b = plain[1].b;
        count = 2;
    }
    if (count == 0) return 0;
    // Words that are no instruction (or NULL) between the parts count
    // cycles of their own: such a sequence stays plain.
    for (int k = 1; k < count; ++k)
        if (plain[k].before != plain[k - 1].before + 1) return 0;
    if (DividesByConst(f.op)) f.SetDivisorMultiplier(DivisorMultiplier(f.a));
    const DecodedInstruction& last = plain[count - 1];
    f.count = static_cast<std::uint8_t>(count);
    f.endWord = last.endWord;
    out.push_back(f);
    out.insert(out.end(), plain, plain + count);
    return count;
}

}  // namespace

void DecodedProgram::Decode(const PCodeStore& store) {
    store_ = &store;
    frameStores_.clear();
    lineCount_ = std::clamp(store.pcodeLineCount(), 0, kMaxPCodeLines);
    staticGlobals_ = !GlobalsMayMove(store);
    code_.clear();
    lineStart_.assign(static_cast<std::size_t>(lineCount_) + 1, 0);
    for (int line = 0; line <= lineCount_; ++line) {
        lineStart_[static_cast<std::size_t>(line)] = static_cast<std::int32_t>(code_.size());
        DecodeLine(store.Line(line), line, line == lineCount_);
    }
    emptyLine_ = static_cast<std::int32_t>(code_.size());
    DecodedInstruction empty;
    empty.op = D::LineEnd;
    empty.before = 1;  // its one NULL
    empty.count = 0;
    code_.push_back(empty);
    // A line that falls into a line holding only a jump takes the jump at
    // once (the jump line still has its own entry and line end).
    for (std::size_t i = 0; i + 1 < code_.size(); ++i) {
        if (code_[i].op != D::NextLine || code_[i + 1].op != D::Jump || code_[i + 1].before != 0) continue;
        code_[i].op = D::NextLineJump;
        for (std::size_t k = i; k-- > 0 && code_[k].op != D::NextLine && code_[k].op != D::LineEnd;)
            if (code_[k].endsLine == 1) code_[k].endsLine = 2;
    }
    for (DecodedInstruction& d : code_) {
        d.through = static_cast<std::uint8_t>(d.before + d.count);
        if (d.op == D::Jump || d.op == D::IfNot || d.op == D::Call) d.d = d.a;
        SettleBranchTarget(d);
    }
    // A return ends its line: it counts the line end's cycles (that end
    // follows its plain copy).
    for (std::size_t i = 0; i < code_.size(); ++i)
        if (code_[i].op == D::ReturnFromMethod) code_[i].b = code_[i + code_[i].count + 1].through;
    if (AddLoopPlans())  // the lines' first operations have moved
        for (DecodedInstruction& d : code_) SettleBranchTarget(d);
    store_ = nullptr;
}

// A call of a method whose entry lines are exactly what the compiler emits
// (HPCL m n; a line of STVV or STAR m k, one per parameter; JUMP B; and at
// B possibly PSHM) becomes one operation followed by the plain call. Every
// line of the entry must hold just these words, so that each instruction
// is one cycle. The last `constants` operations of code_ (at most one per
// parameter of them) are constants pushed just before the call: they join
// it as its last arguments, and their plain copies come after it.
bool DecodedProgram::FuseMethodCall(const DecodedInstruction& call, int constants) {
    auto line = [&](std::int64_t number) -> const Tpcodeline* {
        return number >= 0 && number <= lineCount_ ? &store_->Line(static_cast<int>(number)) : nullptr;
    };
    auto word = [](const Tpcodeline& l, int w) { return l.words[static_cast<std::size_t>(w)]; };
    const Tpcodeline* heap = line(call.a);
    if (heap == nullptr || heap->wordCount != 3 || word(*heap, 1) != Op::HPCL || !MachineState::InDisplay(word(*heap, 2)))
        return false;
    const Word m = word(*heap, 2);
    std::int64_t next = std::int64_t{call.a} + 1;
    const Tpcodeline* stores = line(next);
    if (stores == nullptr) return false;
    static_assert(kMaxLineWords / 3 <= DecodedInstruction::kMaxCallParameters);
    std::array<Word, kMaxLineWords / 3> offsets{};
    int params = 0;
    if (word(*stores, 1) == Op::STVV || word(*stores, 1) == Op::STAR) {
        if (stores->wordCount % 3 != 0 || stores->wordCount < 3 || stores->wordCount > kMaxLineWords) return false;
        params = stores->wordCount / 3;
        for (int k = 0; k < params; ++k) {
            const Word op = word(*stores, 3 * k + 1);
            if ((op != Op::STVV && op != Op::STAR) || word(*stores, 3 * k + 2) != m) return false;
            offsets[static_cast<std::size_t>(k)] = word(*stores, 3 * k + 3);
        }
        ++next;
    }
    const Tpcodeline* jump = line(next);
    std::int64_t landing = jump != nullptr ? std::int64_t{word(*jump, 2)} : -1;
    const Tpcodeline* body = line(landing);
    if (jump == nullptr || jump->wordCount != 2 || word(*jump, 1) != Op::JUMP || body == nullptr) return false;
    const bool pushes = body->wordCount == 2 && word(*body, 1) == Op::PSHM;
    if (pushes) ++landing;
    const std::size_t first = frameStores_.size();
    if (landing > lineCount_ || first + DecodedProgram::kFirstFrameStore + 2 * static_cast<std::size_t>(params) >
                                    std::numeric_limits<std::uint16_t>::max())
        return false;
    const Word* const taken = offsets.data();
    std::int64_t minTop = 0;
    std::int64_t maxTop = 0;
    HeapCallTopRange(word(*heap, 3), params > 0, params > 0 ? *std::min_element(taken, taken + params) : 0,
                     params > 0 ? *std::max_element(taken, taken + params) : 0, minTop, maxTop);
    if (minTop > maxTop) return false;  // never fits: the plain call meets the fault
    constants = std::min(constants, params);
    const auto pushed = code_.end() - constants;
    DecodedInstruction fused = call;
    fused.op = constants > 0 ? D::CallWithConstants : D::CallMethod;
    if (constants > 0) {
        fused.before = pushed->before;
        fused.count = static_cast<std::uint8_t>(constants + 1);
    }
    // METH, HPCL, the stores' line (if any), JUMP and PSHM (if any) run.
    const int cycles = fused.before + fused.count + 2 + params + (pushes ? 1 : 0);
    frameStores_.push_back(static_cast<Word>(minTop));
    frameStores_.push_back(static_cast<Word>(maxTop));
    frameStores_.push_back(cycles);
    frameStores_.insert(frameStores_.end(), taken, taken + params);
    for (auto k = code_.end(); k != pushed;) frameStores_.push_back((--k)->a);  // the constants, as popped
    fused.a = pushes ? word(*body, 2) : 0;
    fused.b = word(*heap, 3);
    fused.frame = static_cast<std::uint16_t>(first);
    fused.d = static_cast<Word>(landing);
    fused.e = m;
    fused.SetCallShape(params, pushes);
    code_.insert(pushed, fused);  // before the constants' plain copies
    return true;
}

// Jump targets inside the store enter their line directly.
void DecodedProgram::SettleBranchTarget(DecodedInstruction& d) const {
    if (Transfers(d.op)) d.c = d.d >= 0 && d.d <= lineCount_ ? lineStart_[static_cast<std::size_t>(d.d)] : -1;
}

// Lays out the loops whose lines are plain arithmetic as plans, each
// entered by an EnterLoopPlan operation put first in its head line. The head
// of a loop is the line a jump at or below it goes back to.
bool DecodedProgram::AddLoopPlans() {
    plans_.clear();
    std::vector<std::int32_t> planOfLine;  // per line: the plan, -1 none, -2 tried
    LoopPlan scratch;
    for (int line = 0; line <= lineCount_; ++line) {
        // A line ends at its jump, so a jump is its last operation.
        const std::int32_t last = EndOfLine(line) - 1;
        if (last < lineStart_[static_cast<std::size_t>(line)]) continue;
        const DecodedInstruction& jump = code_[static_cast<std::size_t>(last)];
        if (jump.op != D::Jump || jump.a < 0 || jump.a > line) continue;
        if (planOfLine.empty()) planOfLine.assign(static_cast<std::size_t>(lineCount_) + 1, -1);
        std::int32_t& planned = planOfLine[static_cast<std::size_t>(jump.a)];
        if (planned != -1) continue;
        planned = -2;
        // A line that is only a jump is taken at once by the line before it.
        if (code_[static_cast<std::size_t>(lineStart_[static_cast<std::size_t>(jump.a)])].op == D::Jump) continue;
        if (!BuildLoopPlan(code_.data(), lineStart_, lineCount_, frameStores_.data(), jump.a, scratch)) continue;
        planned = static_cast<std::int32_t>(plans_.size());
        plans_.push_back(scratch);
    }
    if (plans_.empty()) return false;

    std::vector<DecodedInstruction> code;
    code.reserve(code_.size() + plans_.size());
    std::vector<std::int32_t> moved(code_.size());  // new index of each operation
    for (int line = 0; line <= lineCount_; ++line) {
        const std::int32_t end = EndOfLine(line);
        const std::int32_t start = lineStart_[static_cast<std::size_t>(line)];
        lineStart_[static_cast<std::size_t>(line)] = static_cast<std::int32_t>(code.size());
        if (const std::int32_t planned = planOfLine[static_cast<std::size_t>(line)]; planned >= 0) {
            DecodedInstruction enter;
            enter.op = D::EnterLoopPlan;
            enter.count = 0;
            enter.through = 0;
            enter.a = planned;
            code.push_back(enter);
        }
        for (std::int32_t i = start; i < end; ++i) {
            moved[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(code.size());
            code.push_back(code_[static_cast<std::size_t>(i)]);
        }
    }
    const auto empty = static_cast<std::size_t>(emptyLine_);
    emptyLine_ = static_cast<std::int32_t>(code.size());
    code.insert(code.end(), code_.begin() + static_cast<std::ptrdiff_t>(empty), code_.end());
    code_ = std::move(code);
    // A plan leaves at a line's own operations, past the line's EnterLoopPlan.
    for (LoopPlan& plan : plans_) {
        for (PlanStep& step : plan.steps) {
            const auto line = static_cast<std::size_t>(step.line);
            step.lineEntry = lineStart_[line] + (planOfLine[line] >= 0 ? 1 : 0);
            step.branch = moved[static_cast<std::size_t>(step.branch)];
        }
    }
    return true;
}

// The index just past a line's operations.
std::int32_t DecodedProgram::EndOfLine(int line) const {
    return line < lineCount_ ? lineStart_[static_cast<std::size_t>(line) + 1] : emptyLine_;
}

// Walks the words of a line as the reference engine does (an instruction's
// operands are the words after it, up to word 50; the walk goes on while
// words are left), then fuses.
void DecodedProgram::DecodeLine(const Tpcodeline& pcodeLine, int line, bool lastLine) {
    (void)line;
    std::array<DecodedInstruction, kMaxLineWords>& plain = plain_;
    int plainCount = 0;
    const Word* words = pcodeLine.words.data();
    const int wordCount = std::clamp(pcodeLine.wordCount, 0, kMaxLineWords);
    int wp = 0;
    int executed = 0;
    bool leaves = false;
    bool setsLine = false;
    do {
        ++wp;
        const int before = executed++;
        const Word opcode = words[wp];
        const InstructionInfo& info = LookupInstruction(opcode);
        const OpNumber number = DispatchNumber(opcode);
        if (number == OpNumber::NUL) continue;  // also every word that is no opcode: counts a cycle, does nothing
        Word operands[2] = {0, 0};
        const int opcodeWord = wp;  // an instruction cut off fails at its own word
        bool cut = false;
        for (int k = 0; k < info.operandCount; ++k) {
            if (wp >= kMaxLineWords) {
                cut = true;
                break;
            }
            operands[k] = words[++wp];
        }
        DecodedInstruction d;
        if (cut) {
            d.op = D::StaticFault;
            d.fault = Fault::Range;
        } else {
            d = Plain(number, operands[0], operands[1], staticGlobals_);
        }
        d.before = static_cast<std::uint8_t>(before);
        d.count = 1;
        d.endWord = static_cast<std::uint8_t>(cut ? opcodeWord : wp);
        plain[static_cast<std::size_t>(plainCount++)] = d;
        setsLine = setsLine || SetsLine(d.op);
        if (LeavesLine(d.op)) {
            leaves = true;
            break;
        }
    } while (wp < wordCount);

    int lastFused = -1;  // index of the line's last operation if it is fused
    int constants = 0;   // the plain constants pushed last, one after the other
    for (int i = 0; i < plainCount;) {
        const auto at = static_cast<int>(code_.size());
        const DecodedInstruction& op = plain[static_cast<std::size_t>(i)];
        if (op.op == D::Call && constants > 0 && code_.back().before + 1 != op.before) constants = 0;
        if (op.op == D::Call && FuseMethodCall(op, constants)) {
            code_.push_back(op);  // its plain copy
            ++i;
            lastFused = -1;
            constants = 0;
            continue;
        }
        const int fused = Fuse(&op, plainCount - i, code_);
        if (fused > 0) {
            i += fused;
            lastFused = i == plainCount ? at : -1;
            constants = 0;
            continue;
        }
        const bool follows = constants > 0 && code_.back().before + 1 == op.before;
        constants = op.op != D::PushConst ? 0 : follows ? constants + 1 : 1;
        code_.push_back(op);
        ++i;
        lastFused = -1;
    }
    if (leaves) return;
    if (lastFused >= 0 && !(setsLine || lastLine)) code_[static_cast<std::size_t>(lastFused)].endsLine = 1;
    DecodedInstruction end;
    end.op = setsLine || lastLine ? D::LineEnd : D::NextLine;
    end.before = static_cast<std::uint8_t>(executed);
    end.count = 0;
    end.endWord = static_cast<std::uint8_t>(wp);
    code_.push_back(end);
}

std::int32_t DecodedProgram::After(std::int64_t line, int endWord) const {
    if (line < 0 || line > lineCount_) return -1;
    const std::size_t end = line < lineCount_ ? static_cast<std::size_t>(lineStart_[static_cast<std::size_t>(line) + 1])
                                              : static_cast<std::size_t>(emptyLine_);
    for (std::size_t i = static_cast<std::size_t>(lineStart_[static_cast<std::size_t>(line)]); i < end; ++i) {
        const DecodedInstruction& d = code_[i];
        if (d.op == D::Canvas && d.endWord == endWord) return static_cast<std::int32_t>(i + 1);
    }
    return -1;
}

std::int64_t DecodedProgram::LineOf(std::int32_t index) const {
    if (index >= emptyLine_) return lineCount_ + 1;  // stands for every line above the program
    return std::upper_bound(lineStart_.begin(), lineStart_.end(), index) - lineStart_.begin() - 1;
}

}  // namespace velkor

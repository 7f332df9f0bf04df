#include "machine/loop_trace.h"

#include <algorithm>
#include <array>

#include "machine/const_divisor.h"
#include "machine/decoded_program.h"

namespace velkor {

namespace {

using D = DecodedOp;

constexpr std::size_t kMaxSteps = 64;
constexpr std::size_t kUnrolledSteps = 16;  // a pass of a short loop goes round until about this many
constexpr std::size_t kMaxVariables = 32;
constexpr int kMaxSlot = 200;  // a pass addresses top[1] to top[kMaxSlot]

// The arithmetic operator of a decoded operation within its group (laid
// out Add, Sub, Mul, Div, Mod, And, Or, Xor), as an offset 0 to 7.
int ArithmeticOf(D op, D first) { return static_cast<int>(op) - static_cast<int>(first); }
bool InArithmeticGroup(D op, D first) { return op >= first && ArithmeticOf(op, first) < 8; }
TraceOp TraceArithmetic(TraceOp first, int offset) {
    return static_cast<TraceOp>(static_cast<int>(first) + offset);
}

// Offsets of operators in the order of VELKOR_OPERATORS.
constexpr int kDiv = 3;
constexpr int kMod = 4;

// Whether an operator can fail: the checked ones (Add to Mod), except
// division and remainder by a constant that has a multiplier.
bool CanFail(int offset, bool byConstWithMultiplier) {
    const bool divides = offset == kDiv || offset == kMod;
    return offset <= kMod && !(divides && byConstWithMultiplier);
}

// Lays out one pass of the loop, line by line.
class TraceBuilder {
public:
    TraceBuilder(const DecodedInstruction* code, const std::vector<std::int32_t>& lineStart, int lineCount,
                 LoopTrace& trace)
        : code_(code), lineStart_(lineStart), lineCount_(lineCount), trace_(trace) {}

    bool Build(int head) {
        // Keeps the vectors' storage: the decoder tries many loops with one trace.
        trace_.head = head;
        trace_.steps.clear();
        trace_.variables.clear();
        trace_.passCycles = 0;
        trace_.deepestSlot = 0;
        std::array<std::int64_t, kMaxSteps> visited;  // a pass of more lines is refused; read up to lines
        std::size_t lines = 0;
        std::int64_t line = head;
        do {
            if (line < 0 || line > lineCount_ || lines == visited.size() ||
                std::find(visited.begin(), visited.begin() + static_cast<std::ptrdiff_t>(lines), line) !=
                    visited.begin() + static_cast<std::ptrdiff_t>(lines))
                return false;
            visited[lines++] = line;
            if (!Line(line)) return false;
            line = next_;
        } while (line != head);
        trace_.passCycles = pass_;
        FuseLoads();
        FuseCountingTests();
        Unroll();
        TraceStep end;
        end.op = TraceOp::PassEnd;
        steps().push_back(end);
        return true;
    }

private:
    // Lays out one line; sets next_ to the line the pass goes on with.
    bool Line(std::int64_t line) {
        line_ = static_cast<std::int32_t>(line);
        lineCycles_ = pass_;
        depth_ = 0;
        stored_ = false;
        for (std::int32_t i = lineStart_[static_cast<std::size_t>(line)];;) {
            const DecodedInstruction& op = code_[i];
            switch (op.op) {
            case D::NextLine: return EndLine(op.through, line + 1);
            case D::NextLineJump: {
                const DecodedInstruction& jump = code_[i + 1];  // all of the next line
                if (!EndLine(op.through, jump.a)) return false;
                pass_ += jump.through;
                return true;
            }
            case D::Jump: return EndLine(op.through, op.a);
            default: break;
            }
            if (!Step(op, i) || steps().size() > kMaxSteps || depth_ > kMaxSlot) return false;
            i += IsFused(op.op) ? op.count + 1 : 1;  // a fused operation is followed by its plain copy
        }
    }

    bool EndLine(int through, std::int64_t next) {
        if (depth_ != 0) return false;  // every line must leave the stack as it found it
        pass_ += through;
        next_ = next;
        return true;
    }

    static bool IsFused(D op) { return op >= D::AddConst; }

    static TraceOp LoadCompareConstBranch(std::uint8_t mask) {
        switch (mask) {
        case CompareMask(Op::LESS): return TraceOp::LoadLessConstBranch;
        case CompareMask(Op::EQUL): return TraceOp::LoadEqualConstBranch;
        case CompareMask(Op::MORE): return TraceOp::LoadMoreConstBranch;
        case CompareMask(Op::NOEQ): return TraceOp::LoadNotEqualConstBranch;
        case CompareMask(Op::LSEQ): return TraceOp::LoadLessEqualConstBranch;
        default: return TraceOp::LoadMoreEqualConstBranch;
        }
    }

    // A step that pushes one value at top[k] (leaving at most its constant
    // above it) and touches nothing else.
    static bool Pushes(TraceOp op) {
        return op == TraceOp::Const || op == TraceOp::Load ||
               (op >= TraceOp::LoadAddConst && op <= TraceOp::LoadXorConst) ||
               op == TraceOp::LoadDivByMultiplier || op == TraceOp::LoadModByMultiplier;
    }

    // for (...; v cmp c; v = v + k): the step of the counting variable and
    // the test of the next line become one step. It fails as the increment
    // does (at the increment's line) and branches as the test does.
    void FuseCountingTests() {
        auto& s = steps();
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const TraceStep& step = s[i];
            const TraceStep& test = s[i + 1];
            if (step.op != TraceOp::Increment || test.v != step.v || test.op < TraceOp::LoadLessConstBranch ||
                test.op > TraceOp::LoadMoreEqualConstBranch)
                continue;
            TraceStep fused = step;
            fused.op = static_cast<TraceOp>(static_cast<int>(TraceOp::IncrementLessConstBranch) +
                                            static_cast<int>(test.op) - static_cast<int>(TraceOp::LoadLessConstBranch));
            fused.mask = test.mask;
            fused.c2 = test.c;
            fused.k2 = test.k;
            fused.branch = test.branch;
            fused.branchCyclesBefore = test.branchCyclesBefore;
            s[i] = fused;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }

    // Short loops go round two to four times in one pass of the trace, which
    // cuts the pass ends' share of the work. Each round's steps count the
    // earlier rounds' cycles before them.
    void Unroll() {
        auto& s = steps();
        const std::size_t round = s.size();
        const std::size_t rounds = std::clamp<std::size_t>(kUnrolledSteps / std::max<std::size_t>(round, 1), 1, 4);
        const std::int32_t roundCycles = trace_.passCycles;
        for (std::size_t r = 1; r < rounds; ++r) {
            for (std::size_t i = 0; i < round; ++i) {
                TraceStep again = s[i];
                again.cyclesBefore += static_cast<std::int32_t>(r) * roundCycles;
                again.branchCyclesBefore += static_cast<std::int32_t>(r) * roundCycles;
                s.push_back(again);
            }
        }
        trace_.passCycles = static_cast<std::int32_t>(rounds) * roundCycles;
    }

    // x := y op e, with e one pushing step: the load of y, e and the operator
    // become e and one step that reads y itself. The load and e touch
    // different slots and no variable's value, so they may change places;
    // all three belong to one line, so a failing step still leaves the
    // trace at that line's start.
    void FuseLoads() {
        auto& s = steps();
        for (std::size_t i = 0; i + 2 < s.size(); ++i) {
            const TraceStep& load = s[i];
            const TraceStep& operand = s[i + 1];
            const TraceStep& use = s[i + 2];
            if (load.op != TraceOp::Load || !Pushes(operand.op) || operand.k != load.k + 1 || use.k != load.k ||
                use.line != load.line)
                continue;
            TraceStep fused = use;
            if (use.op >= TraceOp::Add && use.op <= TraceOp::Xor)
                fused.op = TraceArithmetic(TraceOp::LoadAdd, static_cast<int>(use.op) - static_cast<int>(TraceOp::Add));
            else if (use.op >= TraceOp::AddStore && use.op <= TraceOp::XorStore)
                fused.op = TraceArithmetic(TraceOp::LoadAddStore,
                                           static_cast<int>(use.op) - static_cast<int>(TraceOp::AddStore));
            else
                continue;
            fused.u = load.v;
            s[i] = operand;
            s[i + 1] = fused;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        }
    }

    std::vector<TraceStep>& steps() { return trace_.steps; }

    // The step of one decoded operation (plain or fused) at index i.
    bool Step(const DecodedInstruction& op, std::int32_t i) {
        const D o = op.op;
        if (InArithmeticGroup(o, D::Add)) return Binary(TraceArithmetic(TraceOp::Add, ArithmeticOf(o, D::Add)),
                                                        CanFail(ArithmeticOf(o, D::Add), false));
        if (InArithmeticGroup(o, D::AddConst) && o <= D::XorConst) {
            const int offset = ArithmeticOf(o, D::AddConst);
            return WithConst(TraceArithmetic(TraceOp::AddConst, offset), op, offset);
        }
        if (InArithmeticGroup(o, D::LocalAddConst) || InArithmeticGroup(o, D::GlobalAddConst)) {
            const bool local = InArithmeticGroup(o, D::LocalAddConst);
            const int offset = ArithmeticOf(o, local ? D::LocalAddConst : D::GlobalAddConst);
            TraceStep s = Make(TraceArithmetic(TraceOp::LoadAddConst, offset), depth_ + 1);
            if (!FusedVariable(local, op, s)) return false;
            const bool canFail = SetConstant(s, op, offset, true);
            ++depth_;
            return Add(s, canFail, depth_ + 1);
        }
        if (InArithmeticGroup(o, D::AddToLocal) || InArithmeticGroup(o, D::AddToGlobal)) {
            const bool local = InArithmeticGroup(o, D::AddToLocal);
            const int offset = ArithmeticOf(o, local ? D::AddToLocal : D::AddToGlobal);
            if (depth_ < 2) return false;
            TraceStep s = Make(TraceArithmetic(TraceOp::AddStore, offset), depth_ - 1);
            if (!FusedVariable(local, op, s)) return false;
            depth_ -= 2;
            return Add(s, CanFail(offset, false), depth_ + 1) && Stores();
        }
        switch (o) {
        case D::PushConst: {
            TraceStep s = Make(TraceOp::Const, ++depth_);
            s.c = op.a;
            return Add(s, false, depth_);
        }
        case D::PushGlobal:
        case D::PushLocal: {
            TraceStep s = Make(TraceOp::Load, ++depth_);
            return Variable(o == D::PushLocal, op.a, o == D::PushLocal ? op.b : op.a, s) && Add(s, false, depth_);
        }
        case D::PopGlobal:
        case D::PopLocal: {
            if (depth_ < 1) return false;
            TraceStep s = Make(TraceOp::Store, depth_--);
            return Variable(o == D::PopLocal, op.a, o == D::PopLocal ? op.b : op.a, s) && Add(s, false, 0) &&
                   Stores();
        }
        case D::Negate:
        case D::Not:
            if (depth_ < 1) return false;
            return Add(Make(o == D::Negate ? TraceOp::Negate : TraceOp::Not, depth_), o == D::Negate, depth_);
        case D::Compare: {
            if (depth_ < 2) return false;
            TraceStep s = Make(TraceOp::Compare, --depth_);
            s.mask = op.mask;
            return Add(s, false, depth_);
        }
        case D::CompareConst: {
            if (depth_ < 1) return false;
            TraceStep s = Make(TraceOp::CompareConst, depth_);
            s.mask = op.mask;
            s.c = op.a;
            return Add(s, false, depth_ + 1);
        }
        case D::IfNot: {
            if (depth_ < 1) return false;
            TraceStep s = Make(TraceOp::BranchUnless, depth_--);
            return Add(Branch(s, i), false, 0);
        }
        case D::CompareBranch: {
            if (depth_ < 2) return false;
            TraceStep s = Make(TraceOp::CompareBranch, depth_ - 1);
            s.mask = op.mask;
            depth_ -= 2;
            return Add(Branch(s, i), false, 0);
        }
        case D::CompareConstBranch: {
            if (depth_ < 1) return false;
            TraceStep s = Make(TraceOp::CompareConstBranch, depth_);
            s.mask = op.mask;
            s.c = op.a;
            depth_ -= 1;
            return Add(Branch(s, i), false, s.k + 1);
        }
        case D::LocalCompareConstBranch:
        case D::GlobalCompareConstBranch: {
            TraceStep s = Make(LoadCompareConstBranch(op.mask), depth_ + 1);
            s.mask = op.mask;
            s.c = op.a;
            return FusedVariable(o == D::LocalCompareConstBranch, op, s) && Add(Branch(s, i), false, s.k + 1);
        }
        case D::IncrementLocal:
        case D::IncrementGlobal: {
            TraceStep s = Make(TraceOp::Increment, depth_ + 1);
            s.c = op.a;
            s.pushed = op.d;
            return FusedVariable(o == D::IncrementLocal, op, s) && Add(s, true, s.k + 1) && Stores();
        }
        case D::ConstToLocal:
        case D::ConstToGlobal: {
            TraceStep s = Make(TraceOp::ConstStore, depth_ + 1);
            s.c = op.a;
            return FusedVariable(o == D::ConstToLocal, op, s) && Add(s, false, s.k) && Stores();
        }
        default: return false;  // calls, drawing, the heap, pauses: not in a trace
        }
    }

    // Sets the constant of an operator step (loads: the step reads a
    // variable too) and says whether the step can fail. Division and
    // remainder by a constant that has a multiplier cannot: they get steps
    // of their own, without the checks.
    static bool SetConstant(TraceStep& s, const DecodedInstruction& op, int offset, bool loads) {
        static constexpr TraceOp kByMultiplier[2][2] = {
            {TraceOp::DivByMultiplier, TraceOp::ModByMultiplier},
            {TraceOp::LoadDivByMultiplier, TraceOp::LoadModByMultiplier}};
        s.c = op.a;
        s.multiplier = offset == kDiv || offset == kMod ? op.DivisorMultiplier() : 0;
        if (s.multiplier != 0) s.op = kByMultiplier[loads ? 1 : 0][offset - kDiv];
        return CanFail(offset, s.multiplier != 0);
    }

    bool WithConst(TraceOp traceOp, const DecodedInstruction& op, int offset) {
        if (depth_ < 1) return false;
        TraceStep s = Make(traceOp, depth_);
        const bool canFail = SetConstant(s, op, offset, false);
        return Add(s, canFail, depth_ + 1);
    }

    bool Binary(TraceOp traceOp, bool canFail) {
        if (depth_ < 2) return false;
        --depth_;
        return Add(Make(traceOp, depth_), canFail, depth_ + 1);
    }

    TraceStep Make(TraceOp op, int k) const {
        TraceStep s;
        s.op = op;
        s.k = static_cast<std::uint8_t>(std::clamp(k, 0, 255));
        s.line = line_;
        s.cyclesBefore = lineCycles_;
        return s;
    }

    TraceStep Branch(TraceStep s, std::int32_t i) const {
        s.branch = i;
        s.branchCyclesBefore = lineCycles_;
        return s;
    }

    // The variable of a fused operation: memory[display[e] + b], or the
    // global memory[e].
    bool FusedVariable(bool local, const DecodedInstruction& op, TraceStep& s) {
        return Variable(local, op.e, local ? op.b : op.e, s);
    }

    // Names the variable memory[display[e] + b] (or global memory[b]).
    bool Variable(bool local, Word e, Word b, TraceStep& s) {
        const TraceVariable wanted{!local, local ? e : 0, b};
        auto& vars = trace_.variables;
        auto found = std::find_if(vars.begin(), vars.end(), [&](const TraceVariable& v) {
            return v.global == wanted.global && v.e == wanted.e && v.b == wanted.b;
        });
        if (found == vars.end()) {
            if (vars.size() >= kMaxVariables) return false;
            vars.push_back(wanted);
            found = vars.end() - 1;
        }
        s.v = static_cast<std::uint8_t>(found - vars.begin());
        return true;
    }

    // A step that can fail may not come after a store in its line: leaving
    // the trace at the line's start must find memory as the line found it.
    bool Add(const TraceStep& s, bool canFail, int deepest) {
        if (canFail && stored_) return false;
        if (s.k < 1 || deepest > kMaxSlot) return false;
        trace_.deepestSlot = std::max({trace_.deepestSlot, deepest, static_cast<int>(s.k)});
        steps().push_back(s);
        return true;
    }

    bool Stores() {
        stored_ = true;
        return true;
    }

    const DecodedInstruction* code_;
    const std::vector<std::int32_t>& lineStart_;
    int lineCount_;
    LoopTrace& trace_;
    std::int32_t pass_ = 0;        // cycles of the pass so far
    std::int32_t lineCycles_ = 0;  // ... before the current line
    std::int32_t line_ = 0;
    std::int64_t next_ = 0;
    int depth_ = 0;  // the evaluation stack's depth within the line
    bool stored_ = false;
};

}  // namespace

bool BuildLoopTrace(const DecodedInstruction* code, const std::vector<std::int32_t>& lineStart, int lineCount,
                    int head, LoopTrace& trace) {
    TraceBuilder builder(code, lineStart, lineCount, trace);
    return builder.Build(head);
}

}  // namespace velkor

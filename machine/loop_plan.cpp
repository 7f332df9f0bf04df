#include "machine/loop_plan.h"

#include <algorithm>
#include <array>

#include "machine/const_divisor.h"
#include "machine/decoded_instruction.h"
#include "machine/decoded_program.h"

namespace velkor {

namespace {

using D = DecodedOp;

constexpr std::size_t kMaxSteps = 64;
constexpr std::size_t kUnrolledSteps = 16;  // a pass of a short loop goes round until about this many
constexpr std::size_t kMaxSideSteps = 64;  // the steps of all side paths of a round
constexpr std::size_t kMaxSideLines = 16;  // the lines of one side path
constexpr int kMaxSlot = 200;  // a pass addresses top[1] to top[kMaxSlot]


// Lays out one pass of the loop, line by line.
class PlanBuilder {
public:
    PlanBuilder(const DecodedInstruction* code, const std::vector<std::int32_t>& lineStart, int lineCount,
                 const Word* frameStores, LoopPlan& plan)
        : code_(code), lineStart_(lineStart), lineCount_(lineCount), frameStores_(frameStores), plan_(plan) {}

    bool Build(int head) {
        // Keeps the vectors' storage: the decoder tries many loops with one plan.
        plan_.head = head;
        plan_.steps.clear();
        plan_.variables.clear();
        plan_.calls.clear();
        plan_.places.clear();
        plan_.passCycles = 0;
        plan_.passBound = 0;
        plan_.deepestSlot = 0;
        round_.clear();
        side_.clear();
        targets_.fill(Target::Leaves);
        call_ = -1;
        inSide_ = false;
        std::int64_t line = head;
        do {
            if (line < 0 || line > lineCount_ || round_.size() == kMaxSteps || Position(line, call_) >= 0)
                return false;
            round_.push_back({static_cast<std::int32_t>(line), pass_, call_});
            if (!Line(line)) return false;
            line = next_;
        } while (line != head || call_ >= 0);
        plan_.passCycles = pass_;
        FuseLoads();
        FuseCountingTests();
        const std::int32_t sideCycles = LayOutBranches();
        Unroll(sideCycles);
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
            case D::CallMethod:
            case D::CallWithConstants: return Call(op);
            case D::ReturnFromMethod: return Return(op, code_[i + op.count + 1]);
            default: break;
            }
            if (PlannedByItsParts(op.op)) {  // its plain copy follows
                ++i;
                continue;
            }
            if (!Step(op, i) || steps().size() > stepLimit_ || depth_ > kMaxSlot) return false;
            i += IsFused(op.op) ? op.count + 1 : 1;  // a fused operation is followed by its plain copy
        }
    }

    bool EndLine(int through, std::int64_t next) {
        if (depth_ != 0) return false;  // every line must leave the stack as it found it
        pass_ += through;
        next_ = next;
        return true;
    }

    // A call from the round's own lines (not from a method it calls, nor
    // from a side path) whose arguments are all the line has pushed, the
    // last of them perhaps constants the call pushes itself
    // (CallWithConstants): the Call step, then the stores of the arguments
    // into the method's frame (popped from the top down: a constant's store
    // also writes its stack slot, as its push would), which the method's
    // lines follow. The call's line and the lines of the method's entry end
    // on the way, in the cycles the decoder counted for the call.
    bool Call(const DecodedInstruction& op) {
        const int params = op.CallParameters();
        const int constants = op.op == D::CallWithConstants ? op.count - 1 : 0;
        if (inSide_ || call_ >= 0 || !op.CallPushesMethod() || constants > params || depth_ != params - constants ||
            plan_.calls.size() >= kMaxPlanCalls)
            return false;
        call_ = static_cast<int>(plan_.calls.size());
        plan_.calls.push_back({op.e, op.b, op.a, line_, 0});
        PlanStep call = Make(PlanOp::Call, 1);
        call.v = static_cast<std::uint8_t>(call_);
        if (!Add(call, false, 0)) return false;
        const Word* const record = frameStores_ + op.frame;
        const Word* const offsets = record + DecodedProgram::kFirstFrameStore;
        const Word* const values = offsets + params;  // the constants, as popped
        for (int k = 0; k < params; ++k) {
            const bool constant = k < constants;
            PlanStep store = Make(constant ? PlanOp::ConstStore : PlanOp::Store, constant ? params - k : depth_--);
            if (constant) store.c = values[k];
            if (!Variable(true, op.e, offsets[k], store) || !Add(store, false, constant ? store.k : 0)) return false;
        }
        return EndLine(record[DecodedProgram::kCallCycles], op.d);
    }

    // The return of the method the round has called (PULM; HPRE m; ENDM,
    // `end` its line's end): on after the calling line.
    bool Return(const DecodedInstruction& op, const DecodedInstruction& end) {
        if (inSide_ || call_ < 0 || end.op != D::LineEnd) return false;
        const PlanCall& call = plan_.calls[static_cast<std::size_t>(call_)];
        if (op.a != call.m) return false;
        PlanStep back = Make(PlanOp::Return, 1);
        back.v = static_cast<std::uint8_t>(call_);
        if (!Add(back, false, 0) || !EndLine(end.through, std::int64_t{call.line} + 1)) return false;
        call_ = -1;
        return true;
    }

    // Fused operations that a plan lays out as the plain operations they
    // stand for, whose steps the plan fuses in its own way.
    static bool PlannedByItsParts(D op) {
        Operator which;
        return op == D::AddLocalToGlobal || OperatorInGroup(op, D::LocalLocalAdd, which) ||
               OperatorInGroup(op, D::GlobalLocalAdd, which);
    }

    static bool IsLoadCompareConstBranch(const PlanStep& step) {
        return step.comparison != Comparison::None &&
               step.op == ForComparison(PlanOp::LoadLessConstBranch, step.comparison);
    }

    // A step that pushes one value at top[k] (leaving at most its constant
    // above it) and touches nothing else.
    static bool Pushes(PlanOp op) {
        Operator which;
        return op == PlanOp::Const || op == PlanOp::Load || OperatorInGroup(op, PlanOp::LoadAddConst, which) ||
               op == PlanOp::LoadDivByMultiplier || op == PlanOp::LoadModByMultiplier;
    }

    // for (...; v cmp c; v = v + k): the step of the counting variable and
    // the test of the next line become one step. It fails as the increment
    // does (at the increment's line) and branches as the test does.
    void FuseCountingTests() {
        auto& s = steps();
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const PlanStep& step = s[i];
            const PlanStep& test = s[i + 1];
            if (step.op != PlanOp::Increment || test.v != step.v || !IsLoadCompareConstBranch(test) ||
                BranchesTo(test.line))
                continue;
            PlanStep fused = step;
            fused.op = ForComparison(PlanOp::IncrementLessConstBranch, test.comparison);
            fused.comparison = test.comparison;
            fused.c2 = test.c;
            fused.k2 = test.k;
            fused.branch = test.branch;
            fused.branchCyclesBefore = test.branchCyclesBefore;
            fused.branchLine = test.branchLine;
            fused.targetLine = test.targetLine;
            s[i] = fused;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }

    // Whether the line at a position of the round is the test of a
    // counting step (whose step stands at its increment's line before it,
    // so that a path joining there would miss the test).
    // (Only a counting step branches at another line than its own.)
    bool CountingTestAt(int position) const {
        return std::any_of(plan_.steps.begin(), plan_.steps.end(), [&](const PlanStep& s) {
            return s.branchLine >= 0 && s.branchLine != s.line &&
                   Position(s.branchLine, round_[static_cast<std::size_t>(s.at)].call) == position;
        });
    }

    // Whether a branch of the round goes to the line.
    bool BranchesTo(std::int32_t line) const {
        return std::any_of(plan_.steps.begin(), plan_.steps.end(),
                           [&](const PlanStep& s) { return s.targetLine == line; });
    }

    // The position of a line in the round, run outside calls (call -1) or
    // inside the round's call numbered call, or -1.
    int Position(std::int64_t line, int call) const {
        for (std::size_t i = 0; i < round_.size(); ++i)
            if (round_[i].line == line && round_[i].call == call) return static_cast<int>(i);
        return -1;
    }

    // Where a branch or a side path goes on: the position of the line in
    // the round (inside the same call as the branch), the round's end for
    // the head line (the next round begins there), or -1.
    int TargetPosition(std::int64_t line, int call) const {
        return line == plan_.head && call < 0 ? static_cast<int>(round_.size()) : Position(line, call);
    }
    // The round's cycles before the line at a position (or at its end).
    std::int32_t CyclesAt(int position) const {
        return position == static_cast<int>(round_.size()) ? plan_.passCycles
                                                           : round_[static_cast<std::size_t>(position)].cycles;
    }

    // The first step of the round at or after the line at a position (the
    // round's size if none: the next round, or the pass's end).
    std::int32_t FirstStepFrom(int position) const {
        const auto& s = plan_.steps;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i].at >= position) return static_cast<std::int32_t>(i);
        return static_cast<std::int32_t>(s.size());
    }

    // Taken branches of the round stay in the plan where they can: a
    // branch forward in the round skips to its target line's steps; a
    // branch to lines the round does not run gets a side path of those
    // lines, up to a line of the round after the branch. Returns the side
    // paths' cycles. Side paths are kept in side_; their own branches leave.
    std::int32_t LayOutBranches() {
        std::int32_t sideCycles = 0;
        const std::size_t round = steps().size();
        for (std::size_t i = 0; i < round; ++i) {
            if (steps()[i].targetLine < 0) continue;
            const PlanStep branch = steps()[i];
            // (a counting test's step stands at its increment's line, inside the same call)
            const int call = round_[static_cast<std::size_t>(branch.at)].call;
            const int from = Position(branch.branchLine, call);
            const std::int32_t taken = branch.branchCyclesBefore + code_[branch.branch].through;
            if (const int to = TargetPosition(branch.targetLine, call); to >= 0) {
                if (to <= from) continue;
                steps()[i].target = FirstStepFrom(to);
                steps()[i].shift = taken - CyclesAt(to);
                targets_[i] = Target::InRound;
                continue;
            }
            const std::int32_t start = static_cast<std::int32_t>(side_.size());
            std::int32_t end = 0;
            int join = -1;
            if (!SidePath(branch.targetLine, taken, from, call, end, join)) continue;
            PlanStep back;
            back.op = PlanOp::Goto;
            back.target = FirstStepFrom(join);
            back.shift = end - CyclesAt(join);
            back.line = branch.branchLine;
            back.cyclesBefore = end;
            side_.push_back(back);
            steps()[i].target = start;
            steps()[i].shift = 0;
            targets_[i] = Target::Side;
            sideCycles += end - taken;
        }
        return sideCycles;
    }

    // Lays out the lines from `line` on, which the pass reaches at `cycles`
    // inside the round's call numbered call (-1: outside calls), until a
    // line of the round after position `after` inside the same call; appends
    // their steps to side_ and sets the cycles at its end and the joining
    // line's position. A side path makes no call and no return. Leaves
    // everything as it was and returns false if a line cannot be planned.
    bool SidePath(std::int64_t line, std::int32_t cycles, int after, int call, std::int32_t& end, int& join) {
        const std::size_t round = steps().size();
        const std::size_t variables = plan_.variables.size();
        const int deepest = plan_.deepestSlot;
        stepLimit_ = round + kMaxSideSteps;
        pass_ = cycles;
        call_ = call;
        inSide_ = true;
        std::size_t lines = 0;
        bool laidOut = true;
        while ((join = TargetPosition(line, call)) < 0) {
            if (line < 0 || line > lineCount_ || ++lines > kMaxSideLines || !Line(line)) {
                laidOut = false;
                break;
            }
            line = next_;
        }
        laidOut = laidOut && join > after && !CountingTestAt(join) &&
                  side_.size() + (steps().size() - round) + 1 <= kMaxSideSteps;
        if (laidOut) {
            for (std::size_t i = round; i < steps().size(); ++i) {
                side_.push_back(steps()[i]);
                side_.back().targetLine = -1;  // a side path's branches leave the plan
            }
            end = pass_;
        } else {
            plan_.variables.resize(variables);
            plan_.deepestSlot = deepest;
        }
        steps().resize(round);
        stepLimit_ = kMaxSteps;
        call_ = -1;
        inSide_ = false;
        return laidOut;
    }

    // Short loops go round two to four times in one pass of the plan, which
    // cuts the pass ends' share of the work. Each round's steps count the
    // earlier rounds' cycles before them. The pass's end follows the rounds,
    // then each round's copy of the side paths.
    void Unroll(std::int32_t sideCycles) {
        auto& s = steps();
        const std::vector<PlanStep> one(s.begin(), s.end());
        const std::size_t round = one.size();
        const std::size_t rounds = std::clamp<std::size_t>(kUnrolledSteps / std::max<std::size_t>(round, 1), 1, 4);
        const std::int32_t roundCycles = plan_.passCycles;
        const auto sideBase = static_cast<std::int32_t>(rounds * round + 1);
        const auto sideSize = static_cast<std::int32_t>(side_.size());
        const auto roundSize = static_cast<std::int32_t>(round);
        s.clear();
        for (std::size_t r = 0; r < rounds; ++r) {
            const auto shiftCycles = static_cast<std::int32_t>(r) * roundCycles;
            for (std::size_t i = 0; i < round; ++i) {
                PlanStep again = one[i];
                again.cyclesBefore += shiftCycles;
                again.branchCyclesBefore += shiftCycles;
                if (targets_[i] == Target::InRound) again.target += static_cast<std::int32_t>(r) * roundSize;
                if (targets_[i] == Target::Side) again.target += sideBase + static_cast<std::int32_t>(r) * sideSize;
                s.push_back(again);
            }
        }
        PlanStep end;
        end.op = PlanOp::PassEnd;
        s.push_back(end);
        for (std::size_t r = 0; r < rounds; ++r) {
            for (PlanStep again : side_) {
                again.cyclesBefore += static_cast<std::int32_t>(r) * roundCycles;
                again.branchCyclesBefore += static_cast<std::int32_t>(r) * roundCycles;
                if (again.op == PlanOp::Goto) again.target += static_cast<std::int32_t>(r) * roundSize;
                s.push_back(again);
            }
        }
        plan_.passCycles = static_cast<std::int32_t>(rounds) * roundCycles;
        plan_.passBound = static_cast<std::int32_t>(rounds) * (roundCycles + sideCycles);
    }

    // x := y op e, with e one pushing step: the load of y, e and the operator
    // become e and one step that reads y itself. The load and e touch
    // different slots and no variable's value, so they may change places;
    // all three belong to one line, so a failing step still leaves the
    // plan at that line's start.
    void FuseLoads() {
        auto& s = steps();
        for (std::size_t i = 0; i + 2 < s.size(); ++i) {
            const PlanStep& load = s[i];
            const PlanStep& operand = s[i + 1];
            const PlanStep& use = s[i + 2];
            if (load.op != PlanOp::Load || !Pushes(operand.op) || operand.k != load.k + 1 || use.k != load.k ||
                use.line != load.line)
                continue;
            PlanStep fused = use;
            Operator which;
            if (OperatorInGroup(use.op, PlanOp::Add, which))
                fused.op = InGroup(PlanOp::LoadAdd, which);
            else if (OperatorInGroup(use.op, PlanOp::AddStore, which))
                fused.op = InGroup(PlanOp::LoadAddStore, which);
            else
                continue;
            fused.u = load.v;
            s[i] = operand;
            s[i + 1] = fused;
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        }
    }

    std::vector<PlanStep>& steps() { return plan_.steps; }

    // The step of one decoded operation (plain or fused) at index i.
    bool Step(const DecodedInstruction& op, std::int32_t i) {
        const D o = op.op;
        Operator which;
        if (OperatorInGroup(o, D::Add, which)) return Binary(InGroup(PlanOp::Add, which), CanFail(which, false));
        if (OperatorInGroup(o, D::AddConst, which)) return WithConst(InGroup(PlanOp::AddConst, which), op, which);
        if (const bool local = OperatorInGroup(o, D::LocalAddConst, which);
            local || OperatorInGroup(o, D::GlobalAddConst, which)) {
            PlanStep s = Make(InGroup(PlanOp::LoadAddConst, which), depth_ + 1);
            if (!FusedVariable(local, op, s)) return false;
            const bool canFail = SetConstant(s, op, which, true);
            ++depth_;
            return Add(s, canFail, depth_ + 1);
        }
        if (const bool local = OperatorInGroup(o, D::AddToLocal, which);
            local || OperatorInGroup(o, D::AddToGlobal, which)) {
            if (depth_ < 2) return false;
            PlanStep s = Make(InGroup(PlanOp::AddStore, which), depth_ - 1);
            if (!FusedVariable(local, op, s)) return false;
            depth_ -= 2;
            return Add(s, CanFail(which, false), depth_ + 1) && Stores();
        }
        if (const bool local = OperatorInGroup(o, D::AddConstToLocal, which);
            local || OperatorInGroup(o, D::AddConstToGlobal, which)) {  // the operator's step, then the store's
            if (!WithConst(InGroup(PlanOp::AddConst, which), op, which) || depth_ < 1) return false;
            PlanStep s = Make(PlanOp::Store, depth_--);
            return FusedVariable(local, op, s) && Add(s, false, 0) && Stores();
        }
        switch (o) {
        case D::PushConst: {
            PlanStep s = Make(PlanOp::Const, ++depth_);
            s.c = op.a;
            return Add(s, false, depth_);
        }
        case D::PushGlobal:
        case D::PushLocal: {
            PlanStep s = Make(PlanOp::Load, ++depth_);
            return Variable(o == D::PushLocal, op.a, o == D::PushLocal ? op.b : op.a, s) && Add(s, false, depth_);
        }
        case D::PopGlobal:
        case D::PopLocal: {
            if (depth_ < 1) return false;
            PlanStep s = Make(PlanOp::Store, depth_--);
            return Variable(o == D::PopLocal, op.a, o == D::PopLocal ? op.b : op.a, s) && Add(s, false, 0) &&
                   Stores();
        }
        case D::Negate:
        case D::Not:
            if (depth_ < 1) return false;
            return Add(Make(o == D::Negate ? PlanOp::Negate : PlanOp::Not, depth_), o == D::Negate, depth_);
        case D::Compare: {
            if (depth_ < 2) return false;
            PlanStep s = Make(PlanOp::Compare, --depth_);
            s.comparison = op.comparison;
            return Add(s, false, depth_);
        }
        case D::CompareConst: {
            if (depth_ < 1) return false;
            PlanStep s = Make(PlanOp::CompareConst, depth_);
            s.comparison = op.comparison;
            s.c = op.a;
            return Add(s, false, depth_ + 1);
        }
        case D::IfNot: {
            if (depth_ < 1) return false;
            PlanStep s = Make(PlanOp::BranchUnless, depth_--);
            return Add(Branch(s, i), false, 0);
        }
        case D::CompareBranch: {
            if (depth_ < 2) return false;
            PlanStep s = Make(PlanOp::CompareBranch, depth_ - 1);
            s.comparison = op.comparison;
            depth_ -= 2;
            return Add(Branch(s, i), false, 0);
        }
        case D::CompareConstBranch: {
            if (depth_ < 1) return false;
            PlanStep s = Make(PlanOp::CompareConstBranch, depth_);
            s.comparison = op.comparison;
            s.c = op.a;
            depth_ -= 1;
            return Add(Branch(s, i), false, s.k + 1);
        }
        case D::LocalCompareConstBranch:
        case D::GlobalCompareConstBranch: {
            PlanStep s = Make(ForComparison(PlanOp::LoadLessConstBranch, op.comparison), depth_ + 1);
            s.comparison = op.comparison;
            s.c = op.a;
            return FusedVariable(o == D::LocalCompareConstBranch, op, s) && Add(Branch(s, i), false, s.k + 1);
        }
        case D::IncrementLocal:
        case D::IncrementGlobal: {
            PlanStep s = Make(PlanOp::Increment, depth_ + 1);
            s.c = op.a;
            s.pushed = op.d;
            return FusedVariable(o == D::IncrementLocal, op, s) && Add(s, true, s.k + 1) && Stores();
        }
        case D::ConstToLocal:
        case D::ConstToGlobal: {
            PlanStep s = Make(PlanOp::ConstStore, depth_ + 1);
            s.c = op.a;
            return FusedVariable(o == D::ConstToLocal, op, s) && Add(s, false, s.k) && Stores();
        }
        default: return false;  // calls, drawing, the heap, pauses: not in a plan
        }
    }

    // Sets the constant of an operator step (loads: the step reads a
    // variable too) and says whether the step can fail. Division and
    // remainder by a constant that has a multiplier cannot: they get steps
    // of their own, without the checks.
    static bool SetConstant(PlanStep& s, const DecodedInstruction& op, Operator which, bool loads) {
        s.c = op.a;
        s.multiplier = Divides(which) ? op.DivisorMultiplier() : 0;
        if (s.multiplier != 0) {
            const bool div = which == Operator::Div;
            s.op = loads ? (div ? PlanOp::LoadDivByMultiplier : PlanOp::LoadModByMultiplier)
                         : (div ? PlanOp::DivByMultiplier : PlanOp::ModByMultiplier);
        }
        return CanFail(which, s.multiplier != 0);
    }

    bool WithConst(PlanOp planOp, const DecodedInstruction& op, Operator which) {
        if (depth_ < 1) return false;
        PlanStep s = Make(planOp, depth_);
        const bool canFail = SetConstant(s, op, which, false);
        return Add(s, canFail, depth_ + 1);
    }

    bool Binary(PlanOp planOp, bool canFail) {
        if (depth_ < 2) return false;
        --depth_;
        return Add(Make(planOp, depth_), canFail, depth_ + 1);
    }

    PlanStep Make(PlanOp op, int k) const {
        PlanStep s;
        s.op = op;
        s.k = static_cast<std::uint8_t>(std::clamp(k, 0, 255));
        s.line = line_;
        s.cyclesBefore = lineCycles_;
        s.at = static_cast<std::int16_t>(round_.size() - 1);
        return s;
    }

    PlanStep Branch(PlanStep s, std::int32_t i) const {
        s.branch = i;
        s.branchCyclesBefore = lineCycles_;
        s.branchLine = line_;
        const DecodedInstruction& op = code_[i];
        const Word target = op.op == D::IfNot ? op.a : op.d;
        s.targetLine = target >= 0 && target <= lineCount_ ? target : -1;
        return s;
    }

    // The variable of a fused operation: memory[display[e] + b], or the
    // global memory[e].
    bool FusedVariable(bool local, const DecodedInstruction& op, PlanStep& s) {
        return Variable(local, op.e, local ? op.b : op.e, s);
    }

    // Names the variable memory[display[e] + b] (or global memory[b]); in
    // a method the round calls, its own frame's variables lie at the heap
    // top the plan is entered with.
    bool Variable(bool local, Word e, Word b, PlanStep& s) {
        const bool frame = local && call_ >= 0 && plan_.calls[static_cast<std::size_t>(call_)].m == e;
        const PlanVariable wanted{!local, frame, local ? e : 0, b};
        auto& vars = plan_.variables;
        auto found = std::find_if(vars.begin(), vars.end(), [&](const PlanVariable& v) {
            return v.global == wanted.global && v.frame == wanted.frame && v.e == wanted.e && v.b == wanted.b;
        });
        if (found == vars.end()) {
            if (vars.size() >= kMaxPlanVariables) return false;
            vars.push_back(wanted);
            found = vars.end() - 1;
        }
        s.v = static_cast<std::uint8_t>(found - vars.begin());
        return true;
    }

    // A step that can fail may not come after a store in its line: leaving
    // the plan at the line's start must find memory as the line found it.
    bool Add(const PlanStep& s, bool canFail, int deepest) {
        if (canFail && stored_) return false;
        if (s.k < 1 || deepest > kMaxSlot) return false;
        plan_.deepestSlot = std::max({plan_.deepestSlot, deepest, static_cast<int>(s.k)});
        steps().push_back(s);
        return true;
    }

    bool Stores() {
        stored_ = true;
        return true;
    }

    // Where a round's taken branch goes on.
    enum class Target : std::uint8_t { Leaves, InRound, Side };
    struct RoundLine {
        std::int32_t line = 0;
        std::int32_t cycles = 0;  // the round's cycles before it
        int call = -1;            // the round's call it runs inside, -1 none
    };

    const DecodedInstruction* code_;
    const std::vector<std::int32_t>& lineStart_;
    int lineCount_;
    const Word* frameStores_;
    LoopPlan& plan_;
    std::int32_t pass_ = 0;        // cycles of the pass so far
    std::int32_t lineCycles_ = 0;  // ... before the current line
    std::int32_t line_ = 0;
    std::int64_t next_ = 0;
    int depth_ = 0;  // the evaluation stack's depth within the line
    bool stored_ = false;
    int call_ = -1;        // the round's call the line runs inside, -1 none
    bool inSide_ = false;  // laying out a side path
    std::size_t stepLimit_ = kMaxSteps;
    std::vector<RoundLine> round_;  // the round's lines in the order it runs them
    std::vector<PlanStep> side_;   // the side paths of one round
    std::array<Target, kMaxSteps + 1> targets_{};  // of the round's steps
};

}  // namespace

bool BuildLoopPlan(const DecodedInstruction* code, const std::vector<std::int32_t>& lineStart, int lineCount,
                    const Word* frameStores, int head, LoopPlan& plan) {
    PlanBuilder builder(code, lineStart, lineCount, frameStores, plan);
    return builder.Build(head);
}

}  // namespace velkor

#pragma once
// The PCode store decoded once per run for the fast engine: each PCode
// instruction becomes an operation whose operands and static checks
// (operand present, display index, global address, jump target) are settled
// here, and the sequences the compiler emits most become one fused
// operation. Lines keep their own entries, so a jump, call or return lands
// on a line start exactly as in the store, and a fusion never crosses a line
// boundary.
//
// A fused operation is followed by the plain operations it stands for. It
// does its work only when none of its parts can fail; otherwise it steps
// into that plain copy, which meets the fault exactly where the reference
// engine would (same instruction, same stack, same cycle count).
#include <array>
#include <cstdint>
#include <vector>

#include "machine/decoded_instruction.h"
#include "machine/loop_plan.h"
#include "pcode/pcode_store.h"

namespace velkor {

class DecodedProgram {
public:
    // Decodes lines 0 to pcodeLineCount of the store. The store must stay
    // unchanged while the decoded form is used.
    void Decode(const PCodeStore& store);

    int lineCount() const { return lineCount_; }
    const DecodedInstruction* code() const { return code_.data(); }
    // Index of the first operation of a line in 0..lineCount.
    std::int32_t LineStart(std::int64_t line) const { return lineStart_[static_cast<std::size_t>(line)]; }
    const std::int32_t* LineStarts() const { return lineStart_.data(); }
    // Index of the one-NULL line that stands for every line above
    // lineCount (they are empty in the store).
    std::int32_t EmptyLine() const { return emptyLine_; }
    // Index of the operation that follows the one ending at word endWord of
    // a line (the instruction after a pause); -1 if there is none.
    std::int32_t After(std::int64_t line, int endWord) const;
    // The line an operation belongs to.
    std::int64_t LineOf(std::int32_t index) const;
    // The loop plans, named by their EnterLoopPlan operations.
    const LoopPlan& Plan(Word index) const { return plans_[static_cast<std::size_t>(index)]; }
    LoopPlan& Plan(Word index) { return plans_[static_cast<std::size_t>(index)]; }
    std::size_t PlanCount() const { return plans_.size(); }
    // The record of a call operation (CallMethod, CallWithConstants): the
    // range of heap tops at which none of its parts can fail (see
    // HeapCallTopRange), the cycles from its line's start to the called
    // method's first line, then the frame offsets in the order it pops its
    // arguments, then the constants it pushes, in the order it pops them.
    const Word* FrameStores(std::uint16_t frame) const { return frameStores_.data() + frame; }
    static constexpr int kMinCallTop = 0;
    static constexpr int kMaxCallTop = 1;
    static constexpr int kCallCycles = 2;
    static constexpr int kFirstFrameStore = 3;

private:
    void DecodeLine(const Tpcodeline& pcodeLine, int line, bool lastLine);
    bool AddLoopPlans();
    bool FuseMethodCall(const DecodedInstruction& call, int constants);
    void SettleBranchTarget(DecodedInstruction& d) const;
    std::int32_t EndOfLine(int line) const;

    std::array<DecodedInstruction, kMaxLineWords> plain_;  // one line's plain operations
    std::vector<DecodedInstruction> code_;
    std::vector<std::int32_t> lineStart_;
    std::vector<LoopPlan> plans_;
    std::vector<Word> frameStores_;
    const PCodeStore* store_ = nullptr;  // while decoding
    std::int32_t emptyLine_ = 0;
    int lineCount_ = 0;
    bool staticGlobals_ = true;  // display entry 0 stays 0 during the run
};

}  // namespace velkor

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

#include "machine/faults.h"
#include "machine/loop_trace.h"
#include "machine/operators.h"
#include "pcode/pcode_store.h"

namespace velkor {

// X(name): every operation the fast engine executes.
#define VELKOR_DECODED_OPS(X)                                                    \
    /* plain operations, one per PCode instruction */                           \
    X(PushConst)      /* a */                                                   \
    X(PushGlobal)     /* memory[a], a checked */                                \
    X(PushLocal)      /* memory[display[a] + b] */                              \
    X(PushRef)        /* memory[memory[display[a] + b]] */                      \
    X(PushLocalAddr)  /* display[a] + b */                                      \
    X(PopGlobal)      /* memory[a] := pop */                                    \
    X(PopLocal)       /* memory[display[a] + b] := pop */                       \
    X(PopRef)         /* memory[memory[display[a] + b]] := pop */               \
    X(ZeroLocal)      /* memory[display[a] + b] := 0 */                         \
    X(Jump)           /* line a; c is the decoded index of line a or -1 */      \
    X(IfNot)          /* pop; if 0, line a (c as for Jump) */                   \
    X(Call)           /* call line a */                                         \
    X(Return)         /* ENDM */                                                \
    X(HeapCall)       /* HPCL a b */                                            \
    X(HeapRelease)    /* HPRE a */                                              \
    X(PushMethod)     /* PSHM a */                                              \
    X(PullMethod)     /* PULM */                                                \
    X(Halt)                                                                     \
    X(PushLine)       /* LDRJ */                                                \
    X(PullLine)       /* PLRJ */                                                \
    X(PushHeapTop)    /* LDHT */                                                \
    X(PopHeapTop)     /* STHT */                                                \
    X(PushBase)       /* LDHB a */                                              \
    X(PopBase)        /* STHB a */                                              \
    X(PenUp)                                                                    \
    X(PenDown)                                                                  \
    X(UpdateOn)                                                                 \
    X(UpdateOff)                                                                \
    X(Canvas)         /* the turtle or canvas instruction with opcode a */      \
    X(Negate)                                                                   \
    X(Random)                                                                   \
    X(Not)                                                                      \
    VELKOR_OPERATORS(VELKOR_OPERATOR_NAME, X, , ) /* Add to Xor */              \
    X(Compare)        /* mask: the comparison, see CompareMask */               \
    X(StaticFault)    /* a fault settled at decode time (fault) */              \
    X(EnterTrace)     /* the loop trace a, first in its head line */            \
    /* line ends */                                                             \
    X(NextLine)       /* falls into the next line, whose entry follows */       \
    X(LineEnd)        /* the line number may have changed: look it up */       \
    X(NextLineJump)   /* falls into a next line that holds only a jump */     \
    /* fused operations (count = the instructions they stand for) */            \
    /* LDIN a; op */                                                            \
    VELKOR_OPERATORS(VELKOR_OPERATOR_NAME, X, , Const)                          \
    X(CompareConst)   /* LDIN a; compare */                                     \
    X(CompareBranch)  /* compare; IFNO line d (c its index) */                  \
    X(CompareConstBranch) /* LDIN a; compare; IFNO line d */                    \
    X(LocalCompareConstBranch)  /* LDVV e b; LDIN a; compare; IFNO line d */    \
    X(GlobalCompareConstBranch) /* LDVG e; LDIN a; compare; IFNO line d */      \
    X(IncrementLocal)  /* LDVV e b; LDIN a; PLUS|SUBT; STVV e b */             \
    X(IncrementGlobal) /* LDVG e; LDIN a; PLUS|SUBT; STVG e */                 \
    X(ConstToLocal)    /* LDIN a; STVV e b */                                   \
    X(ConstToGlobal)   /* LDIN a; STVG e */                                     \
    /* METH to a method's entry lines (HPCL e b; STVV e ... (mask & 127 of */   \
    /* them, offsets at FrameStores(c)); JUMP; PSHM a if mask & 128), on at */  \
    /* line d: the call and the lines of the entry as one operation */          \
    X(CallMethod)                                                               \
    X(ReturnFromMethod) /* PULM; HPRE a; ENDM, ending the line */               \
    /* LDVV e b; LDIN a; op */                                                  \
    VELKOR_OPERATORS(VELKOR_OPERATOR_NAME, X, Local, Const)                     \
    /* LDVG e; LDIN a; op */                                                    \
    VELKOR_OPERATORS(VELKOR_OPERATOR_NAME, X, Global, Const)                    \
    /* op; STVV e b */                                                          \
    VELKOR_OPERATORS(VELKOR_OPERATOR_NAME, X, , ToLocal)                        \
    /* op; STVG e */                                                            \
    VELKOR_OPERATORS(VELKOR_OPERATOR_NAME, X, , ToGlobal)

enum class DecodedOp : std::uint8_t {
#define VELKOR_DECODED_OP_NAME(name) name,
    VELKOR_DECODED_OPS(VELKOR_DECODED_OP_NAME)
#undef VELKOR_DECODED_OP_NAME
};

// A comparison as a bit mask over the three orderings of a and b: bit 0
// "a < b", bit 1 "a == b", bit 2 "a > b".
constexpr std::uint8_t CompareMask(Word opcode) {
    switch (opcode) {
    case Op::LESS: return 0b001;
    case Op::EQUL: return 0b010;
    case Op::MORE: return 0b100;
    case Op::NOEQ: return 0b101;
    case Op::LSEQ: return 0b011;
    case Op::MREQ: return 0b110;
    default: return 0;
    }
}
inline bool Compares(Word a, Word b, std::uint8_t mask) {
    const int ordering = (a > b) + (a >= b);  // 0 less, 1 equal, 2 greater
    return (mask >> ordering) & 1;
}

// 32 bytes, so that the engine steps and jumps through the code by shifts.
struct alignas(32) DecodedInstruction {
    DecodedOp op = DecodedOp::NextLine;
    std::uint8_t before = 0;  // instructions of the line before this one
    std::uint8_t count = 1;   // instructions this one stands for
    std::uint8_t through = 1; // before + count: the line's cycles when it ends the line
    std::uint8_t endWord = 0; // word position of its last word in the line
    std::uint8_t mask = 0;    // the comparison of Compare operations
    // Of a fused operation that ends its line: 0 no, else the line end that
    // follows (1 NextLine, 2 NextLineJump).
    std::uint8_t endsLine = 0;
    Fault fault = Fault::None;  // of StaticFault
    Word a = 0, b = 0, c = 0, d = 0, e = 0;

    // Of an operation dividing by its constant a (DivConst, ModConst and
    // their Local and Global forms): the divisor's multiplier (see
    // const_divisor.h), kept in c and d, which these operations do not use
    // otherwise; 0 when the divisor has none.
    std::uint64_t DivisorMultiplier() const {
        return static_cast<std::uint32_t>(c) | std::uint64_t{static_cast<std::uint32_t>(d)} << 32;
    }
    void SetDivisorMultiplier(std::uint64_t multiplier) {
        c = static_cast<Word>(static_cast<std::uint32_t>(multiplier));
        d = static_cast<Word>(static_cast<std::uint32_t>(multiplier >> 32));
    }
};
static_assert(sizeof(DecodedInstruction) == 32);

class DecodedProgram {
public:
    // Decodes lines 0 to pcodeLineCount of the store. The store must stay
    // unchanged while the decoded form is used.
    void Decode(const PCodeStore& store);

    int lineCount() const { return lineCount_; }
    const DecodedInstruction* code() const { return code_.data(); }
    // Index of the first operation of a line in 0..lineCount.
    std::int32_t LineStart(std::int64_t line) const { return lineStart_[static_cast<std::size_t>(line)]; }
    // Index of the one-NULL line that stands for every line above
    // lineCount (they are empty in the store).
    std::int32_t EmptyLine() const { return emptyLine_; }
    // Index of the operation that follows the one ending at word endWord of
    // a line (the instruction after a pause); -1 if there is none.
    std::int32_t After(std::int64_t line, int endWord) const;
    // The line an operation belongs to.
    std::int64_t LineOf(std::int32_t index) const;
    // The loop traces, named by their EnterTrace operations.
    const LoopTrace& Trace(Word index) const { return traces_[static_cast<std::size_t>(index)]; }
    LoopTrace& Trace(Word index) { return traces_[static_cast<std::size_t>(index)]; }
    std::size_t TraceCount() const { return traces_.size(); }
    // The frame offsets a CallMethod operation stores its arguments at, in
    // the order it pops them.
    const Word* FrameStores(Word index) const { return frameStores_.data() + index; }

private:
    void DecodeLine(const Tpcodeline& pcodeLine, int line, bool lastLine);
    bool AddLoopTraces();
    bool FuseMethodCall(const DecodedInstruction& call);
    void SettleBranchTarget(DecodedInstruction& d) const;
    std::int32_t EndOfLine(int line) const;

    std::array<DecodedInstruction, kMaxLineWords> plain_;  // one line's plain operations
    std::vector<DecodedInstruction> code_;
    std::vector<std::int32_t> lineStart_;
    std::vector<LoopTrace> traces_;
    std::vector<Word> frameStores_;
    const PCodeStore* store_ = nullptr;  // while decoding
    std::int32_t emptyLine_ = 0;
    int lineCount_ = 0;
    bool staticGlobals_ = true;  // display entry 0 stays 0 during the run
};

}  // namespace velkor

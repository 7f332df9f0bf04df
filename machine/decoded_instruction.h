#pragma once
// The operations of the decoded program (see decoded_program.h), which the
// fast engine executes and the loop plans are laid out from.
#include <array>
#include <cstdint>

#include "machine/faults.h"
#include "machine/operators.h"
#include "machine/value_rules.h"
#include "pcode/instructions.h"

namespace velkor {

// X(name): every operation the fast engine executes, each name in full.
// The arithmetic groups are laid out in the order of Operator (checked
// below), which the decoder and the loop plans rely on.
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
    X(Canvas)         /* the turtle or canvas instruction numbered a (OpNumber) */ \
    X(Negate)                                                                   \
    X(Random)                                                                   \
    X(Not)                                                                      \
    /* pop b and a, push a op b */                                              \
    X(Add) X(Sub) X(Mul) X(Div) X(Mod) X(And) X(Or) X(Xor)                      \
    X(Compare)        /* comparison: see value_rules.h */                       \
    X(StaticFault)    /* a fault settled at decode time (fault) */              \
    X(EnterLoopPlan)     /* the loop plan a, first in its head line */            \
    /* line ends */                                                             \
    X(NextLine)       /* falls into the next line, whose entry follows */       \
    X(LineEnd)        /* the line number may have changed: look it up */       \
    X(NextLineJump)   /* falls into a next line that holds only a jump */     \
    /* fused operations (count = the instructions they stand for); every */     \
    /* operation from AddConst on is fused */                                   \
    /* LDIN a; op */                                                            \
    X(AddConst) X(SubConst) X(MulConst) X(DivConst)                             \
    X(ModConst) X(AndConst) X(OrConst) X(XorConst)                              \
    X(CompareConst)   /* LDIN a; compare */                                     \
    X(CompareBranch)  /* compare; IFNO line d (c its index) */                  \
    X(CompareConstBranch) /* LDIN a; compare; IFNO line d */                    \
    X(LocalCompareConstBranch)  /* LDVV e b; LDIN a; compare; IFNO line d */    \
    X(GlobalCompareConstBranch) /* LDVG e; LDIN a; compare; IFNO line d */      \
    X(IncrementLocal)  /* LDVV e b; LDIN a; PLUS|SUBT; STVV e b */             \
    X(IncrementGlobal) /* LDVG e; LDIN a; PLUS|SUBT; STVG e */                 \
    X(ConstToLocal)    /* LDIN a; STVV e b */                                   \
    X(ConstToGlobal)   /* LDIN a; STVG e */                                     \
    X(AddLocalToGlobal) /* LDVG a; LDVV e b; PLUS; STVG a: a global sums a local */ \
    X(LocalToRef)      /* LDVV e b; STVR a d */                                 \
    X(RefToRef)        /* LDVR e b; STVR a d */                                 \
    /* METH to a method's entry lines (HPCL e b; STVV e ... (CallParameters */  \
    /* of them, offsets at FrameStores(frame)); JUMP; PSHM a if */              \
    /* CallPushesMethod), on at line d (c its index): the call and the lines */ \
    /* of the entry as one operation */                                         \
    X(CallMethod)                                                               \
    /* LDIN c ... (count - 1 constants, the last arguments); then as */         \
    /* CallMethod: the constants stored in the frame without the stack */       \
    X(CallWithConstants)                                                        \
    X(ReturnFromMethod) /* PULM; HPRE a; ENDM, ending the line (of b cycles) */ \
    /* LDVV e b; LDIN a; op */                                                  \
    X(LocalAddConst) X(LocalSubConst) X(LocalMulConst) X(LocalDivConst)         \
    X(LocalModConst) X(LocalAndConst) X(LocalOrConst) X(LocalXorConst)          \
    /* LDVG e; LDIN a; op */                                                    \
    X(GlobalAddConst) X(GlobalSubConst) X(GlobalMulConst) X(GlobalDivConst)     \
    X(GlobalModConst) X(GlobalAndConst) X(GlobalOrConst) X(GlobalXorConst)      \
    /* LDVV a d; LDVV e b; op */                                                \
    X(LocalLocalAdd) X(LocalLocalSub) X(LocalLocalMul) X(LocalLocalDiv)         \
    X(LocalLocalMod) X(LocalLocalAnd) X(LocalLocalOr) X(LocalLocalXor)          \
    /* LDVG a; LDVV e b; op */                                                  \
    X(GlobalLocalAdd) X(GlobalLocalSub) X(GlobalLocalMul) X(GlobalLocalDiv)     \
    X(GlobalLocalMod) X(GlobalLocalAnd) X(GlobalLocalOr) X(GlobalLocalXor)      \
    /* op; STVV e b */                                                          \
    X(AddToLocal) X(SubToLocal) X(MulToLocal) X(DivToLocal)                     \
    X(ModToLocal) X(AndToLocal) X(OrToLocal) X(XorToLocal)                      \
    /* op; STVG e */                                                            \
    X(AddToGlobal) X(SubToGlobal) X(MulToGlobal) X(DivToGlobal)                 \
    X(ModToGlobal) X(AndToGlobal) X(OrToGlobal) X(XorToGlobal)                  \
    /* LDIN a; op; STVV e b */                                                  \
    X(AddConstToLocal) X(SubConstToLocal) X(MulConstToLocal) X(DivConstToLocal) \
    X(ModConstToLocal) X(AndConstToLocal) X(OrConstToLocal) X(XorConstToLocal)  \
    /* LDIN a; op; STVG e */                                                    \
    X(AddConstToGlobal) X(SubConstToGlobal) X(MulConstToGlobal)                 \
    X(DivConstToGlobal) X(ModConstToGlobal) X(AndConstToGlobal)                 \
    X(OrConstToGlobal) X(XorConstToGlobal)                                      \
    /* LDVR a d; LDVR e b; op: two reference parameters' values */              \
    X(RefRefAdd) X(RefRefSub) X(RefRefMul) X(RefRefDiv)                         \
    X(RefRefMod) X(RefRefAnd) X(RefRefOr) X(RefRefXor)

enum class DecodedOp : std::uint8_t {
#define VELKOR_DECODED_OP_NAME(name) name,
    VELKOR_DECODED_OPS(VELKOR_DECODED_OP_NAME)
#undef VELKOR_DECODED_OP_NAME
};

#define VELKOR_DECODED_OP_ONE(name) +1
constexpr std::size_t kDecodedOpCount = 0 VELKOR_DECODED_OPS(VELKOR_DECODED_OP_ONE);
#undef VELKOR_DECODED_OP_ONE

// The orders the decoder, the engine and the loop plans rely on: each
// arithmetic group in the order of Operator, and every fused operation
// (and no plain one) from AddConst on.
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::Add, DecodedOp::Sub, DecodedOp::Mul, DecodedOp::Div,
                                             DecodedOp::Mod, DecodedOp::And, DecodedOp::Or, DecodedOp::Xor}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::AddConst, DecodedOp::SubConst, DecodedOp::MulConst,
                                             DecodedOp::DivConst, DecodedOp::ModConst, DecodedOp::AndConst,
                                             DecodedOp::OrConst, DecodedOp::XorConst}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::LocalAddConst, DecodedOp::LocalSubConst,
                                             DecodedOp::LocalMulConst, DecodedOp::LocalDivConst,
                                             DecodedOp::LocalModConst, DecodedOp::LocalAndConst,
                                             DecodedOp::LocalOrConst, DecodedOp::LocalXorConst}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::GlobalAddConst, DecodedOp::GlobalSubConst,
                                             DecodedOp::GlobalMulConst, DecodedOp::GlobalDivConst,
                                             DecodedOp::GlobalModConst, DecodedOp::GlobalAndConst,
                                             DecodedOp::GlobalOrConst, DecodedOp::GlobalXorConst}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::LocalLocalAdd, DecodedOp::LocalLocalSub,
                                             DecodedOp::LocalLocalMul, DecodedOp::LocalLocalDiv,
                                             DecodedOp::LocalLocalMod, DecodedOp::LocalLocalAnd,
                                             DecodedOp::LocalLocalOr, DecodedOp::LocalLocalXor}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::GlobalLocalAdd, DecodedOp::GlobalLocalSub,
                                             DecodedOp::GlobalLocalMul, DecodedOp::GlobalLocalDiv,
                                             DecodedOp::GlobalLocalMod, DecodedOp::GlobalLocalAnd,
                                             DecodedOp::GlobalLocalOr, DecodedOp::GlobalLocalXor}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::AddToLocal, DecodedOp::SubToLocal, DecodedOp::MulToLocal,
                                             DecodedOp::DivToLocal, DecodedOp::ModToLocal, DecodedOp::AndToLocal,
                                             DecodedOp::OrToLocal, DecodedOp::XorToLocal}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::AddToGlobal, DecodedOp::SubToGlobal,
                                             DecodedOp::MulToGlobal, DecodedOp::DivToGlobal,
                                             DecodedOp::ModToGlobal, DecodedOp::AndToGlobal,
                                             DecodedOp::OrToGlobal, DecodedOp::XorToGlobal}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::AddConstToLocal, DecodedOp::SubConstToLocal,
                                             DecodedOp::MulConstToLocal, DecodedOp::DivConstToLocal,
                                             DecodedOp::ModConstToLocal, DecodedOp::AndConstToLocal,
                                             DecodedOp::OrConstToLocal, DecodedOp::XorConstToLocal}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::AddConstToGlobal, DecodedOp::SubConstToGlobal,
                                             DecodedOp::MulConstToGlobal, DecodedOp::DivConstToGlobal,
                                             DecodedOp::ModConstToGlobal, DecodedOp::AndConstToGlobal,
                                             DecodedOp::OrConstToGlobal, DecodedOp::XorConstToGlobal}));
static_assert(LaidOutAsOperators<DecodedOp>({DecodedOp::RefRefAdd, DecodedOp::RefRefSub, DecodedOp::RefRefMul,
                                             DecodedOp::RefRefDiv, DecodedOp::RefRefMod, DecodedOp::RefRefAnd,
                                             DecodedOp::RefRefOr, DecodedOp::RefRefXor}));
// The plain operations and the line ends come before the first fused one.
constexpr DecodedOp kFirstFusedOp = DecodedOp::AddConst;
static_assert(static_cast<int>(DecodedOp::NextLineJump) + 1 == static_cast<int>(kFirstFusedOp));
static_assert(DecodedOp::NextLineJump < kFirstFusedOp && DecodedOp::LineEnd < kFirstFusedOp &&
              DecodedOp::NextLine < kFirstFusedOp && DecodedOp::EnterLoopPlan < kFirstFusedOp &&
              DecodedOp::XorToGlobal > kFirstFusedOp && DecodedOp::CallMethod > kFirstFusedOp &&
              DecodedOp::AddLocalToGlobal > kFirstFusedOp && DecodedOp::LocalToRef > kFirstFusedOp &&
              DecodedOp::RefToRef > kFirstFusedOp && DecodedOp::CallWithConstants > kFirstFusedOp);
constexpr bool IsFused(DecodedOp op) { return op >= kFirstFusedOp; }

// 32 bytes, so that the engine steps and jumps through the code by shifts.
struct alignas(32) DecodedInstruction {
    DecodedOp op = DecodedOp::NextLine;
    std::uint8_t before = 0;  // instructions of the line before this one
    std::uint8_t count = 1;   // instructions this one stands for
    std::uint8_t through = 1; // before + count: the line's cycles when it ends the line
    std::uint8_t endWord = 0; // word position of its last word in the line
    Comparison comparison = Comparison::None;  // of the comparing operations
    std::uint8_t callShape = 0;  // CallMethod: its parameter count and push flag (below)
    // Of a fused operation that ends its line: 0 no, else the line end that
    // follows (1 NextLine, 2 NextLineJump).
    std::uint8_t endsLine = 0;
    Fault fault = Fault::None;  // of StaticFault
    std::uint16_t frame = 0;    // CallMethod: its record of frame stores (DecodedProgram::FrameStores)
    Word a = 0, b = 0, c = 0, d = 0, e = 0;

    // Of an operation dividing by its constant a (DivConst, ModConst and
    // their Local, Global, ToLocal and ToGlobal forms): the divisor's multiplier (see
    // const_divisor.h), kept in c and d, which these operations do not use
    // otherwise; 0 when the divisor has none.
    std::uint64_t DivisorMultiplier() const {
        return static_cast<std::uint32_t>(c) | std::uint64_t{static_cast<std::uint32_t>(d)} << 32;
    }
    // Of CallMethod: the parameters its entry stores, and whether it pushes
    // the method's number (PSHM).
    static constexpr std::uint8_t kCallPushesMethod = 0x80;
    static constexpr int kMaxCallParameters = kCallPushesMethod - 1;
    int CallParameters() const { return callShape & kMaxCallParameters; }
    bool CallPushesMethod() const { return (callShape & kCallPushesMethod) != 0; }
    void SetCallShape(int parameters, bool pushesMethod) {
        callShape = static_cast<std::uint8_t>(parameters | (pushesMethod ? kCallPushesMethod : 0));
    }

    void SetDivisorMultiplier(std::uint64_t multiplier) {
        c = static_cast<Word>(static_cast<std::uint32_t>(multiplier));
        d = static_cast<Word>(static_cast<std::uint32_t>(multiplier >> 32));
    }
};
static_assert(sizeof(DecodedInstruction) == 32);

}  // namespace velkor

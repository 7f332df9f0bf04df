// The effect of every instruction, as a table of small programs: each case
// runs one PCode line on a fresh machine and checks the evaluation stack it
// leaves and the run-time message, if any.
#include <functional>
#include <string>

#include "machine/checked_math.h"
#include "tests/machine/machine_fixture.h"

namespace velkor::test {
namespace {

struct InstructionCase {
    const char* name;
    // Opcodes and their operands as one flat run of words; each opcode takes as many following
    // words as its operands.
    std::vector<Word> code;               // PCode line 1
    // Compared in full when no message is expected, unless a check is given and this is empty.
    // After an error it is compared only when non-empty, so an empty list there means the stack is
    // not checked.
    std::vector<Word> stack;              // expected stack, bottom first
    std::string message = "";             // expected run-time message
    // Runs on the mutable state before the program. Cases such as LoadLocal and
    // LoadThroughReference expect the run to read the display and memory values placed here.
    std::function<void(MachineState&)> setup = nullptr;
    // Runs after the stack and message comparisons, for effects the stack cannot show, such as
    // stores into memory, turtle fields or the method stack.
    std::function<void(const MachineState&)> check = nullptr;
};

// Lets the test framework print a case by its name instead of dumping its raw contents in failure
// output.
void PrintTo(const InstructionCase& c, std::ostream* os) { *os << c.name; }

// The word range's extremes, used at the overflow edges: negating kMin, kMax + 1, kMin - 1, and
// kMin / -1 all report "Numerical overflow".
constexpr Word kMin = static_cast<Word>(kWordMin);
constexpr Word kMax = static_cast<Word>(kWordMax);

// A full line whose last word is LDIN: its operand would be word 51.
std::vector<Word> LineEndingInCutInstruction() {
    // All words but the last are NUL, so execution reaches the final LDIN without changing the
    // stack; the case then expects a range error and no stack check.
    std::vector<Word> code(kMaxLineWords - 1, Op::NUL);
    // LDIN needs one operand word, which here would lie past the line's last word.
    code.push_back(Op::LDIN);
    // Its length is exactly kMaxLineWords, so it still fits a single store line.
    return code;
}

// 24 pushes, then a jump back to the same line: the 1001st push fails.
std::vector<Word> EndlessPushes() {
    // Each pass of the line pushes 24 values; after 41 passes the stack holds 984, and the 17th
    // push of pass 42 is the 1001st.
    std::vector<Word> code;
    // Pushes 0 to 23, so each LDIN has its own operand and the words total 48.
    for (Word i = 0; i < 24; ++i) code.insert(code.end(), {Op::LDIN, i});
    // JUMP 1 targets this same line, making the loop endless until the push fails. The 50 words
    // still fit one line.
    code.insert(code.end(), {Op::JUMP, 1});
    // The case's check expects stackPointer to stay at kStackTop, so the failed push must not move
    // it.
    return code;
}

// The table's rows show the machine's conventions. Turtle X, Y, direction, thickness and colour
// live at memory 1 to 5, and X and Y start at 500. Comparisons push -1 for true and 0 for false. A
// failing arithmetic instruction leaves its operands on the stack, as {kMax, 1} shows. MOD takes
// the dividend's sign: 7 MOD -2 is 1 and -7 MOD 2 is -1. Turning wraps once by 360 but may stay
// negative: LEFT 500 gives 0 - 500 + 360 = -140. FWRD 100 at 45 degrees moves 70.71, rounded to
// 71, giving 571 and 429.
const InstructionCase kCases[] = {
    {"NullDoesNothing", {Op::NUL}, {}},
    {"UnknownOpcodeIsSkipped", {0x01, Op::LDIN, 4}, {4}},
    {"UnknownLargeWordIsSkipped", {123456, Op::LDIN, 4}, {4}},
    {"LoadImmediate", {Op::LDIN, -7}, {-7}},
    {"LoadGlobal", {Op::LDVG, 6}, {42}, "", [](MachineState& s) { s.memory[6] = 42; }},
    {"LoadGlobalTurtleX", {Op::LDVG, 1}, {500}},
    {"LoadLocal", {Op::LDVV, 3, 2}, {9}, "",
     [](MachineState& s) { s.display[3] = 100; s.memory[102] = 9; }},
    {"LoadThroughReference", {Op::LDVR, 3, 1}, {77}, "",
     [](MachineState& s) { s.display[3] = 100; s.memory[101] = 7; s.memory[7] = 77; }},
    {"LoadReferenceOutOfMemory", {Op::LDVR, 3, 1}, {}, "Numerical range error",
     [](MachineState& s) { s.display[3] = 100; s.memory[101] = 10001; }},
    {"LoadGlobalAddress", {Op::LDAG, 12}, {12}},
    {"LoadLocalAddress", {Op::LDAV, 3, 4}, {104}, "", [](MachineState& s) { s.display[3] = 100; }},
    {"LoadLocalAddressOverflows", {Op::LDAV, 3, 1}, {}, "Numerical overflow",
     [](MachineState& s) { s.display[3] = kMax; }},
    {"LoadAddressFromReference", {Op::LDAR, 3, 1}, {55}, "",
     [](MachineState& s) { s.display[3] = 100; s.memory[101] = 55; }},
    {"StoreGlobal", {Op::LDIN, 5, Op::STVG, 7}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[7], 5); }},
    {"StoreLocal", {Op::LDIN, 5, Op::STVV, 3, 2}, {}, "",
     [](MachineState& s) { s.display[3] = 200; },
     [](const MachineState& s) { EXPECT_EQ(s.memory[202], 5); }},
    {"StoreAddress", {Op::LDIN, 8, Op::STAR, 3, 2}, {}, "",
     [](MachineState& s) { s.display[3] = 200; },
     [](const MachineState& s) { EXPECT_EQ(s.memory[202], 8); }},
    {"StoreThroughReference", {Op::LDIN, 5, Op::STVR, 3, 1}, {}, "",
     [](MachineState& s) { s.display[3] = 200; s.memory[201] = 9; },
     [](const MachineState& s) { EXPECT_EQ(s.memory[9], 5); }},
    {"ZeroLocal", {Op::ZERO, 3, 1}, {}, "",
     [](MachineState& s) { s.display[3] = 200; s.memory[201] = 9; },
     [](const MachineState& s) { EXPECT_EQ(s.memory[201], 0); }},
    {"AddressAboveMemory", {Op::LDVG, 10001}, {}, "Numerical range error"},
    {"AddressBelowMemory", {Op::LDVG, -1}, {}, "Numerical range error"},
    {"AddressSumOverflows", {Op::LDVV, 3, 1}, {}, "Numerical overflow",
     [](MachineState& s) { s.display[3] = kMax; }},
    {"DisplayIndexAbove255", {Op::LDVV, 256, 1}, {}, "Numerical range error"},
    {"DisplayIndexNegative", {Op::LDHB, -1}, {}, "Numerical range error"},
    {"PopFromEmptyStack", {Op::STVG, 6}, {}, "Numerical range error"},
    {"BinaryOnOneValue", {Op::LDIN, 1, Op::PLUS}, {1}, "Numerical range error"},
    {"OperandBeyondLineEnd", LineEndingInCutInstruction(), {}, "Numerical range error"},
    {"Negate", {Op::LDIN, 5, Op::NEG}, {-5}},
    {"NegateMinimumOverflows", {Op::LDIN, kMin, Op::NEG}, {kMin}, "Numerical overflow"},
    {"NotComplements", {Op::LDIN, -1, Op::NOT, Op::LDIN, 0, Op::NOT, Op::LDIN, 5, Op::NOT},
     {0, -1, -6}},
    {"Plus", {Op::LDIN, 2, Op::LDIN, 3, Op::PLUS}, {5}},
    {"PlusOverflows", {Op::LDIN, kMax, Op::LDIN, 1, Op::PLUS}, {kMax, 1}, "Numerical overflow"},
    {"Minus", {Op::LDIN, 2, Op::LDIN, 3, Op::SUBT}, {-1}},
    {"MinusOverflows", {Op::LDIN, kMin, Op::LDIN, 1, Op::SUBT}, {kMin, 1}, "Numerical overflow"},
    {"Times", {Op::LDIN, -4, Op::LDIN, 3, Op::MULT}, {-12}},
    {"TimesOverflows", {Op::LDIN, 65536, Op::LDIN, 32768, Op::MULT}, {65536, 32768},
     "Numerical overflow"},
    {"DivideTruncates", {Op::LDIN, 7, Op::LDIN, -2, Op::DIV}, {-3}},
    {"DivideByZero", {Op::LDIN, 7, Op::LDIN, 0, Op::DIV}, {7, 0}, "Division by zero"},
    {"DivideMinimumByMinusOne", {Op::LDIN, kMin, Op::LDIN, -1, Op::DIV}, {kMin, -1},
     "Numerical overflow"},
    {"RemainderSignOfDividend", {Op::LDIN, 7, Op::LDIN, -2, Op::MOD, Op::LDIN, -7, Op::LDIN, 2, Op::MOD},
     {1, -1}},
    {"RemainderByZero", {Op::LDIN, 7, Op::LDIN, 0, Op::MOD}, {7, 0}, "Division by zero"},
    {"RemainderMinimumByMinusOne", {Op::LDIN, kMin, Op::LDIN, -1, Op::MOD}, {kMin, -1},
     "Numerical overflow"},
    {"RemainderByMinusOne", {Op::LDIN, 7, Op::LDIN, -1, Op::MOD}, {0}},
    {"BitwiseAnd", {Op::LDIN, 12, Op::LDIN, 10, Op::AND}, {8}},
    {"BitwiseOr", {Op::LDIN, 12, Op::LDIN, 10, Op::OR}, {14}},
    {"BitwiseXor", {Op::LDIN, 12, Op::LDIN, 10, Op::XOR}, {6}},
    {"Comparisons",
     {Op::LDIN, 1, Op::LDIN, 2, Op::EQUL, Op::LDIN, 1, Op::LDIN, 2, Op::NOEQ,
      Op::LDIN, 1, Op::LDIN, 2, Op::LESS, Op::LDIN, 1, Op::LDIN, 2, Op::MORE,
      Op::LDIN, 2, Op::LDIN, 2, Op::LSEQ, Op::LDIN, 1, Op::LDIN, 2, Op::MREQ},
     {0, -1, -1, 0, -1, 0}},
    {"IfnoFallsThroughOnNonZero", {Op::LDIN, 5, Op::IFNO, 9, Op::LDIN, 1}, {1}},
    {"IfnoFallsThroughOnTrue", {Op::LDIN, -1, Op::IFNO, 9, Op::LDIN, 1}, {1}},
    {"IfnoJumpsOnZeroSkippingRest", {Op::LDIN, 0, Op::IFNO, 9, Op::LDIN, 1}, {}},
    {"JumpSkipsRestOfLine", {Op::JUMP, 9, Op::LDIN, 1}, {}},
    {"HaltFinishesItsLine", {Op::HALT, Op::LDIN, 1}, {1}},
    {"LoadReturnLine", {Op::LDRJ}, {1}},
    {"LoadHeapTop", {Op::LDHT}, {5}},
    {"StoreHeapTop", {Op::LDIN, 300, Op::STHT, Op::LDHT}, {300}},
    {"DisplayEntryRoundTrip", {Op::LDIN, 300, Op::STHB, 4, Op::LDHB, 4}, {300}},
    {"PushMethodRegister", {Op::PSHM, 3}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.methodPointer, 1); EXPECT_EQ(s.methodStack[1], 3); }},
    {"PullMethodRegister", {Op::PSHM, 3, Op::PULM}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.methodPointer, 0); }},
    {"PullEmptyMethodRegister", {Op::PULM}, {}, "Numerical range error"},
    {"ReturnWithoutCall", {Op::ENDM}, {}, "Numerical range error"},
    {"HeapAllocateAndRelease", {Op::HPCL, 2, 3, Op::LDHT, Op::LDHB, 2, Op::HPRE, 2, Op::LDHT, Op::LDHB, 2},
     {8, 5, 5, 77}, "", [](MachineState& s) { s.display[2] = 77; }},
    {"HeapReleaseWithoutAllocation", {Op::HPRE, 2}, {}, "Numerical range error"},
    {"HeapAllocationOverflowsWord", {Op::HPCL, 2, kMax}, {}, "Numerical overflow"},
    {"PushBeyondThousandValues", EndlessPushes(), {}, "Numerical range error", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.stackPointer, kStackTop); }},
    {"RandomIsBelowRange", {Op::LDIN, 6, Op::RAND}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_GE(s.stack[1], 0); EXPECT_LT(s.stack[1], 6); }},
    {"RandomOfZeroIsZero", {Op::LDIN, 0, Op::RAND}, {0}},
    {"RandomOfNegativeUsesMagnitude", {Op::LDIN, -6, Op::RAND}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_GE(s.stack[1], 0); EXPECT_LT(s.stack[1], 6); }},
    {"RandomOfMinimumWord", {Op::LDIN, kMin, Op::RAND}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_GE(s.stack[1], 0); }},
    {"PenFlags", {Op::PNUP, Op::NDAT}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_FALSE(s.penDown); EXPECT_FALSE(s.update); }},
    {"PenFlagsBack", {Op::PNUP, Op::NDAT, Op::PNDN, Op::UDAT}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_TRUE(s.penDown); EXPECT_TRUE(s.update); }},
    {"LeftWraps", {Op::LDIN, 90, Op::LEFT}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[3], 270); }},
    {"LeftCanGoNegative", {Op::LDIN, 500, Op::LEFT}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[3], -140); }},
    {"RightNegative", {Op::LDIN, -90, Op::RGHT}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[3], -90); }},
    {"RightWraps", {Op::LDIN, 400, Op::RGHT}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[3], 40); }},
    {"RightOverflows", {Op::LDIN, 10, Op::RGHT, Op::LDIN, kMax, Op::RGHT}, {}, "Numerical overflow"},
    {"Thickness", {Op::LDIN, 7, Op::THIK}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[4], 7); }},
    {"Colour", {Op::LDIN, 255, Op::COLR}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[5], 255); }},
    {"RandomColourOfZeroIsOne", {Op::LDIN, 0, Op::RNDC}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[5], 1); }},
    {"RandomColourInRange", {Op::LDIN, 6, Op::RNDC}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_GE(s.memory[5], 1); EXPECT_LE(s.memory[5], 6); }},
    {"PauseNegative", {Op::LDIN, -1, Op::WAIT}, {}, "Numerical range error"},
    {"SetXy", {Op::LDIN, 10, Op::LDIN, 20, Op::TOXY}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[1], 10); EXPECT_EQ(s.memory[2], 20); }},
    {"SetXAndY", {Op::LDIN, 10, Op::SETX, Op::LDIN, 20, Op::SETY}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[1], 10); EXPECT_EQ(s.memory[2], 20); }},
    {"MoveXy", {Op::LDIN, 10, Op::LDIN, -20, Op::MVXY}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[1], 510); EXPECT_EQ(s.memory[2], 480); }},
    {"DrawXy", {Op::LDIN, 10, Op::LDIN, -20, Op::DRXY}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[1], 510); EXPECT_EQ(s.memory[2], 480); }},
    {"MoveXyOverflows", {Op::LDIN, kMax, Op::LDIN, 0, Op::MVXY}, {}, "Numerical overflow"},
    {"Home", {Op::LDIN, 10, Op::LDIN, 20, Op::TOXY, Op::LDIN, 45, Op::RGHT, Op::HOME}, {}, "",
     nullptr,
     [](const MachineState& s) {
         // After TOXY 10, 20 and RGHT 45, HOME must bring X back to the 500 that LoadGlobalTurtleX
         // reads on a fresh machine.
         EXPECT_EQ(s.memory[1], 500);
         // Y returns to 500, the same start from which MoveXy reaches 480.
         EXPECT_EQ(s.memory[2], 500);
         // HOME also resets the direction set by RGHT 45 to 0.
         EXPECT_EQ(s.memory[3], 0);
     }},
    {"ForwardMovesUp", {Op::LDIN, 100, Op::FWRD}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[1], 500); EXPECT_EQ(s.memory[2], 400); }},
    {"BackMovesDown", {Op::LDIN, 100, Op::BACK}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[1], 500); EXPECT_EQ(s.memory[2], 600); }},
    {"ForwardAt45Rounds", {Op::LDIN, 45, Op::RGHT, Op::LDIN, 100, Op::FWRD}, {}, "", nullptr,
     [](const MachineState& s) { EXPECT_EQ(s.memory[1], 571); EXPECT_EQ(s.memory[2], 429); }},
    {"ForwardBeyondWordRange", {Op::LDIN, kMax, Op::STVG, 2, Op::LDIN, kMax, Op::BACK}, {}, "Numerical overflow"},
    {"CircleOnTurtleFarAway", {Op::LDIN, 5000000, Op::STVG, 1, Op::LDIN, 1, Op::CIRC}, {}, "Numerical overflow"},
    {"ForgetThenRemember", {Op::LDIN, 1002, Op::FRGT, Op::RMBR}, {}, "Numerical range error"},
    {"PolylineTooLong", {Op::LDIN, 1001, Op::POLY}, {}, "Numerical range error"},
    {"PolygonNothingForZero", {Op::LDIN, 0, Op::FILL}, {}},
    {"CanvasOnTooFewValues", {Op::LDIN, 0, Op::LDIN, 0, Op::LDIN, 0, Op::CANV}, {}, "Numerical range error"},
    {"CanvasTooNarrowChangesNothing", {Op::LDIN, 0, Op::LDIN, 0, Op::LDIN, 1, Op::LDIN, 1000, Op::CANV}, {}, "",
     nullptr, [](const MachineState& s) { EXPECT_EQ(s.memory[1], 500); }},
};

// Each parameter gets a new fixture, so every case starts on a fresh machine, host and surface,
// with the engine chosen by the environment.
class InstructionEffects : public MachineTest,
                           public ::testing::WithParamInterface<InstructionCase> {};

// Runs one table row and checks the expected outcome, either a clean run or exactly one run-time
// error.
TEST_P(InstructionEffects, LeaveExpectedStackAndMessage) {
    // The row for this instantiation, taken from kCases.
    const InstructionCase& c = GetParam();
    // Must come before Run so the program sees the prepared state.
    if (c.setup) c.setup(machine_.mutableState());
    RunResult result = Run({c.code});
    // An empty message selects the clean-run expectations; any other text selects the single-error
    // ones.
    if (c.message.empty()) {
        // The streamed text is evaluated only when the expectation fails, that is when errors
        // exist, so front() is never called on an empty list.
        EXPECT_TRUE(host_.errors().empty()) << host_.errors().front().message;
        // Skipped when a check is given and no stack is listed. RandomIsBelowRange leaves an
        // unpredictable value, so it lists nothing and checks the range itself.
        if (!c.check || !c.stack.empty()) {
            // Stack() lists slots 1 through stackPointer, bottom first, matching the row's order.
            EXPECT_EQ(Stack(), c.stack);
        }
    } else {
        // ASSERT stops the test on a wrong count, so the [0] accesses below always have an
        // element.
        ASSERT_EQ(host_.errors().size(), 1u);
        // The text must match exactly, for example "Numerical range error" or "Division by zero".
        EXPECT_EQ(host_.errors()[0].message, c.message);
        EXPECT_EQ(host_.errors()[0].pcodeLine, 1);
        // The error must end the run rather than be reported while execution continues.
        EXPECT_EQ(result.end, RunEnd::RunTimeError);
        // Rows such as PushBeyondThousandValues list no stack and skip this comparison.
        if (!c.stack.empty()) {
            EXPECT_EQ(Stack(), c.stack);
        }
    }
    // Applies in both branches, so error cases like PushBeyondThousandValues can still inspect the
    // state left at the failure.
    if (c.check) c.check(machine_.state());
}

// Names each instance after its row, so the rows' names must be distinct and valid test-name
// characters.
INSTANTIATE_TEST_SUITE_P(Table, InstructionEffects, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkor::test

// The fast engine against the reference engine: hand-built stores for the
// corners where fusion could hide a fault, then seeded random stores shaped
// like the compiler's code (with random yield, stop and halt points), then
// random programs compiled from source. Every run must leave identical
// records (see engine_comparison.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "compiler/compile_source.h"
#include "machine/call_rules.h"
#include "machine/memory_rules.h"
#include "machine/pcode_builder.h"
#include "tests/machine/engine_comparison.h"

namespace velkor::test {
namespace {

constexpr Word kMin = std::numeric_limits<Word>::min();
constexpr Word kMax = std::numeric_limits<Word>::max();

void ExpectSameRuns(const std::vector<std::vector<Word>>& lines, ProgramEntry entry = {1, 7},
                    RunScript script = {}) {
    auto store = BuildPCodeStore(lines);
    ASSERT_NE(store, nullptr);
    EnginePair engines;
    const std::string fast = engines.fast.Run(*store, entry, script);
    const std::string reference = engines.reference.Run(*store, entry, script);
    EXPECT_EQ(fast, reference);
}

// The same under a few update intervals and cycle limits, so that yields
// and the limit now and then fall inside a loop plan's passes; `what` names
// the case in failures.
void ExpectSameRunsUnderYieldsAndLimits(const std::vector<std::vector<Word>>& lines, ProgramEntry entry,
                                        const std::string& what) {
    for (const Word interval : {1073741823, 7, 23}) {
        for (const std::int64_t limit : {std::int64_t{1000000}, std::int64_t{12345}}) {
            RunScript script;
            script.updateInterval = interval;
            script.cycleLimit = limit;
            SCOPED_TRACE(what + " interval " + std::to_string(interval) + " limit " + std::to_string(limit));
            ExpectSameRuns(lines, entry, script);
        }
    }
}

// Whether a step of one of the decoded program's loop plans is as wanted.
template <class Wanted>
bool SomePlanHasAStep(const DecodedProgram& decoded, Wanted wanted) {
    for (std::size_t p = 0; p < decoded.PlanCount(); ++p) {
        const auto& steps = decoded.Plan(static_cast<Word>(p)).steps;
        if (std::any_of(steps.begin(), steps.end(), wanted)) return true;
    }
    return false;
}
bool StaysInside(const PlanStep& step) { return step.target >= 0; }
bool Calls(const PlanStep& step) { return step.op == PlanOp::Call; }

// for (i = 1; i <= 1000; i = i + 1) s = s + i % 7, with i and s globals.
const std::vector<std::vector<Word>> kCountingLoop = {
    {Op::NDAT, Op::LDIN, 0, Op::STVG, 6, Op::LDIN, 0, Op::STVG, 7, Op::JUMP, 3},
    {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
    {Op::LDVG, 6, Op::LDIN, 1000, Op::LSEQ, Op::IFNO, 6},
    {Op::LDVG, 7, Op::LDVG, 6, Op::LDIN, 7, Op::MOD, Op::PLUS, Op::STVG, 7},
    {Op::JUMP, 2},
    {Op::HALT}};

// Pushes a values (a loop of one unbalanced line), then runs a loop whose
// pass needs three slots of the evaluation stack.
std::vector<std::vector<Word>> LoopOnAStackOf(Word values) {
    return {{Op::NDAT},
            {Op::LDIN, 5, Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::LDVG, 6, Op::LDIN, values, Op::LESS,
             Op::IFNO, 3, Op::JUMP, 2},
            {Op::LDVG, 7, Op::LDIN, 1, Op::PLUS, Op::STVG, 7},
            {Op::LDVG, 7, Op::LDIN, 100, Op::LESS, Op::IFNO, 6},
            {Op::LDVG, 8, Op::LDVG, 7, Op::LDIN, 3, Op::MOD, Op::PLUS, Op::STVG, 8},
            {Op::JUMP, 3},
            {Op::HALT}};
}

// Fills the evaluation stack up to `room` free slots (frame 1 at 100, its
// word 1 holding 9 and word 2 the address of global 8), then runs the line.
std::vector<std::vector<Word>> OnAStackWithRoomFor(int room, std::vector<Word> line) {
    constexpr Word kPushedByTheLoop = 998;  // the loop's own line needs two more slots
    std::vector<Word> filled;
    for (int k = room; k < kStackTop - kPushedByTheLoop; ++k) filled.insert(filled.end(), {Op::LDIN, 0});
    filled.insert(filled.end(), line.begin(), line.end());
    return {{Op::NDAT, Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 9, Op::STVV, 1, 1, Op::LDIN, 8, Op::STVV, 1, 2},
            {Op::LDIN, 5, Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::LDVG, 6, Op::LDIN, kPushedByTheLoop,
             Op::LESS, Op::IFNO, 3, Op::JUMP, 2},
            filled,
            {Op::HALT}};
}
// A global sums a local, which needs two slots.
const std::vector<Word> kGlobalSumOfALocal = {Op::LDVG, 7, Op::LDVV, 1, 1, Op::PLUS, Op::STVG, 7};

// Each case is a store in which a fused sequence or a loop plan meets
// something that it must not hide: a line a jump, call or return lands on, a
// fault in the middle of the sequence or of a pass, a full stack, a changed
// display entry, a yield or the cycle limit inside a loop.
struct FusionCase {
    const char* name;
    std::vector<std::vector<Word>> lines;
    Word updateInterval = 300000;
    bool planned = false;  // the store has a loop that runs as a loop plan
    std::int64_t cycleLimit = 20000;
};

void PrintTo(const FusionCase& c, std::ostream* os) { *os << c.name; }

const FusionCase kFusionCases[] = {
    // Lines 2 and 3 would read as one increment; the jump lands on line 3,
    // whose first instructions then find one value too few on the stack.
    {"JumpIntoSecondHalfOfASplitIncrement",
     {{Op::LDIN, 5, Op::STVG, 6, Op::JUMP, 3},
      {Op::LDVG, 6, Op::LDIN, 1},
      {Op::PLUS, Op::STVG, 6},
      {Op::HALT}}},
    // The same split with a value on the stack: line 3 adds to it.
    {"JumpIntoSecondHalfWithAValueOnTheStack",
     {{Op::LDIN, 40, Op::LDIN, 2, Op::JUMP, 3},
      {Op::LDVG, 6, Op::LDIN, 1},
      {Op::PLUS, Op::STVG, 6},
      {Op::HALT}}},
    // A compare-and-branch split over two lines, entered at both halves.
    {"CompareAndBranchSplitOverTwoLines",
     {{Op::LDIN, 3, Op::STVG, 6, Op::LDIN, 0, Op::JUMP, 4},
      {Op::LDVG, 6, Op::LDIN, 1, Op::SUBT, Op::STVG, 6, Op::LDVG, 6, Op::LDIN, 0},
      {Op::MORE, Op::IFNO, 5, Op::JUMP, 2},
      {Op::IFNO, 2, Op::JUMP, 2},
      {Op::HALT}}},
    // A return lands on the line after the call, which continues a sequence.
    {"ReturnIntoTheMiddleOfASequence",
     {{Op::LDVG, 6, Op::LDIN, 9, Op::METH, 4},
      {Op::PLUS, Op::STVG, 6, Op::HALT},
      {},
      {Op::LDIN, 1, Op::STVG, 7, Op::ENDM}}},
    // PLRJ returns to a line taken from the evaluation stack.
    {"ComputedReturnLine",
     {{Op::LDIN, 1, Op::LDIN, 2, Op::METH, 3}, {Op::STVG, 6, Op::HALT}, {Op::PLRJ}}},
    {"OverflowInTheMiddleOfAnIncrement",
     {{Op::LDIN, kMax, Op::STVG, 6}, {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6}}},
    {"SubtractingTheSmallestWord",
     {{Op::LDIN, -1, Op::STVG, 6}, {Op::LDVG, 6, Op::LDIN, kMin, Op::SUBT, Op::STVG, 6}}},
    {"DivisionByZeroAfterAConstant", {{Op::LDIN, 7, Op::LDIN, 0, Op::DIV, Op::LDIN, 1}}},
    {"ConstantOperatorOnAnEmptyStack", {{Op::LDIN, 7, Op::MOD, Op::LDIN, 1}}},
    {"CompareBranchWithOneValue", {{Op::LDIN, 7, Op::LESS, Op::IFNO, 1}}},
    {"LocalOutsideMemory", {{Op::LDIN, 10000, Op::STHB, 1, Op::LDVV, 1, 1, Op::LDIN, 3, Op::LESS, Op::IFNO, 1}}},
    {"LocalIncrementOutsideMemory",
     {{Op::LDIN, kMax, Op::STHB, 1, Op::LDVV, 1, 1, Op::LDIN, 3, Op::PLUS, Op::STVV, 1, 1}}},
    {"ConstantToLocalOutsideMemory", {{Op::LDIN, 9999, Op::STHB, 2, Op::LDIN, 3, Op::STVV, 2, 5}}},
    // The evaluation stack full to the last slots before a fused sequence.
    {"FusedSequencesOnAFullStack",
     {{Op::NDAT, Op::LDIN, 1, Op::LDIN, 1, Op::LDIN, 1, Op::LDIN, 1, Op::LDIN, 1, Op::LDIN, 1, Op::LDIN, 1,
       Op::LDIN, 1, Op::LDIN, 1, Op::LDIN, 1, Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6,
       Op::LDVG, 6, Op::LDIN, 500, Op::LESS, Op::IFNO, 1, Op::JUMP, 1}}},
    // Display entry 0 moves, so globals are no longer fixed addresses.
    {"GlobalsAfterDisplayZeroMoves",
     {{Op::LDIN, 20, Op::STHB, 0, Op::LDIN, 4, Op::STVG, 6, Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
      {Op::LDIN, 9995, Op::STHB, 0, Op::LDVG, 6, Op::LDIN, 1, Op::LESS, Op::IFNO, 1}}},
    // An operand cut off at the end of a full line.
    {"OperandCutAtWordFifty",
     {[] {
         std::vector<Word> line(kMaxLineWords - 1, Op::NUL);
         line.push_back(Op::LDIN);
         return line;
     }()}},
    // Two operands due after word 49, one there: the instruction fails at its own word.
    {"SecondOperandCutAtWordFortyNine",
     {[] {
         std::vector<Word> line(kMaxLineWords - 4, Op::NUL);
         for (const Word word : {Word{Op::LDIN}, Word{11}, Word{Op::STVV}, Word{1}}) line.push_back(word);
         return line;
     }()}},
    // Yields fall inside a counting loop at a small interval.
    {"YieldsInsideACountingLoop",
     {{Op::NDAT, Op::LDIN, 0, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 300, Op::LESS, Op::IFNO, 5},
      {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::LDVG, 6, Op::LDIN, 3, Op::MOD, Op::FWRD},
      {Op::JUMP, 2},
      {Op::HALT}},
     7},
    {"JumpsOutsideTheStore", {{Op::JUMP, 9}, {Op::HALT}}},
    {"JumpBelowTheStore", {{Op::JUMP, -5}}},
    {"JumpToLineZero", {{Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::JUMP, 0}}},
    {"HaltThenMoreOfTheLine", {{Op::HALT, Op::LDIN, 1, Op::LDRJ}, {Op::LDIN, 2}}},
    // Words that are no instruction inside what would be one fused sequence
    // each count a cycle: the branch is taken at the fourth instruction.
    {"NoInstructionsInsideACompareAndBranch",
     {{Op::LDIN, 48, Op::LDIN, 18, Op::LESS, 200, Op::NUL, -56, Op::IFNO, 2}, {Op::HALT}}},
    {"NoInstructionsInsideALoopTest",
     {{Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::LDVG, 6, Op::LDIN, 9, Op::NUL, Op::LESS, Op::IFNO, 3},
      {Op::JUMP, 1},
      {Op::HALT}}},
    // A global sums a local as one operation: the sum overflows, the local
    // lies outside memory, the local is the global itself.
    {"GlobalSumOfALocalOverflows",
     {{Op::LDIN, kMax, Op::STVG, 6, Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 1, Op::STVV, 1, 2},
      {Op::LDVG, 6, Op::LDVV, 1, 2, Op::PLUS, Op::STVG, 6}}},
    {"GlobalSumOfALocalOutsideMemory", {{Op::LDIN, 9999, Op::STHB, 1, Op::LDVG, 6, Op::LDVV, 1, 5, Op::PLUS, Op::STVG, 6}}},
    {"GlobalSumsItselfAsALocal",
     {{Op::LDIN, 3, Op::STVG, 6, Op::LDIN, 0, Op::STHB, 1},
      {Op::LDVG, 6, Op::LDVV, 1, 6, Op::PLUS, Op::STVG, 6, Op::LDVG, 6, Op::LDVV, 1, 6, Op::PLUS, Op::STVG, 6}}},
    // The sum needs two slots.
    {"GlobalSumOfALocalWithJustRoomOnTheStack", OnAStackWithRoomFor(2, kGlobalSumOfALocal)},
    {"GlobalSumOfALocalWithoutRoomOnTheStack", OnAStackWithRoomFor(1, kGlobalSumOfALocal)},
    // Two variables loaded and an operator, one operation each (a local or a
    // global, then a local): every operator, then the operator failing,
    // either local outside memory, no room on the stack.
    {"TwoLoadsAndEveryOperator",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 200, Op::STHB, 2, Op::LDIN, 45, Op::STVV, 1, 1, Op::LDIN, -7,
       Op::STVV, 2, 3, Op::LDIN, 12, Op::STVG, 6},
      {Op::LDVV, 1, 1, Op::LDVV, 2, 3, Op::PLUS, Op::LDVG, 6, Op::LDVV, 2, 3, Op::SUBT, Op::PLUS, Op::NEG, Op::STVG, 7},
      {Op::LDVV, 1, 1, Op::LDVV, 2, 3, Op::MULT, Op::LDVG, 6, Op::LDVV, 1, 1, Op::DIV, Op::NEG, Op::STVG, 8},
      {Op::LDVV, 1, 1, Op::LDVV, 2, 3, Op::MOD, Op::LDVG, 6, Op::LDVV, 2, 3, Op::AND, Op::NEG, Op::STVG, 9},
      {Op::LDVV, 2, 3, Op::LDVV, 2, 3, Op::OR, Op::LDVG, 6, Op::LDVV, 1, 1, Op::XOR, Op::NEG, Op::STVG, 10},
      {Op::LDVG, 6, Op::LDVV, 1, 1, Op::MOD, Op::LDVV, 1, 1, Op::LDVV, 1, 1, Op::DIV, Op::NEG, Op::STVG, 11}}},
    {"TwoLocalsMultiplyToAnOverflow",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, kMax, Op::STVV, 1, 1, Op::LDIN, 2, Op::STVV, 1, 2},
      {Op::LDVV, 1, 1, Op::LDVV, 1, 2, Op::MULT, Op::NEG, Op::STVG, 6}}},
    {"GlobalDividedByALocalZero",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 0, Op::STVV, 1, 1, Op::LDIN, 9, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDVV, 1, 1, Op::MOD, Op::NEG, Op::STVG, 6}}},
    {"SmallestWordDividedByALocalMinusOne",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, -1, Op::STVV, 1, 1, Op::LDIN, kMin, Op::STVV, 1, 2},
      {Op::LDVV, 1, 2, Op::LDVV, 1, 1, Op::DIV, Op::NEG, Op::STVG, 6}}},
    {"FirstOfTwoLocalsOutsideMemory",
     {{Op::LDIN, 9999, Op::STHB, 1, Op::LDIN, 100, Op::STHB, 2, Op::LDVV, 1, 5, Op::LDVV, 2, 1, Op::PLUS}}},
    {"SecondOfTwoLocalsOutsideMemory",
     {{Op::LDIN, 9999, Op::STHB, 1, Op::LDIN, 100, Op::STHB, 2, Op::LDVV, 2, 1, Op::LDVV, 1, 5, Op::PLUS}}},
    {"LocalAfterAGlobalOutsideMemory", {{Op::LDIN, 9999, Op::STHB, 1, Op::LDVG, 6, Op::LDVV, 1, 5, Op::SUBT}}},
    {"TwoLocalsWithJustRoomOnTheStack", OnAStackWithRoomFor(2, {Op::LDVV, 1, 1, Op::LDVV, 1, 1, Op::MULT, Op::NEG, Op::STVG, 9})},
    {"TwoLocalsWithoutRoomOnTheStack", OnAStackWithRoomFor(1, {Op::LDVV, 1, 1, Op::LDVV, 1, 1, Op::MULT, Op::NEG, Op::STVG, 9})},
    {"GlobalAndLocalWithoutRoomOnTheStack", OnAStackWithRoomFor(1, {Op::LDVG, 6, Op::LDVV, 1, 1, Op::SUBT, Op::NEG, Op::STVG, 9})},
    // The cycle limit and yields fall on every line of a loop whose lines
    // load two variables into an operator; display entry 0 moves on the way.
    {"TwoLoadsInALoopUnderLimitsAndYields",
     {{Op::NDAT, Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 3, Op::STVV, 1, 1, Op::LDIN, 0, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::NEG, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDVV, 1, 1, Op::MULT, Op::LDIN, 7, Op::MOD, Op::STVV, 1, 2},
      {Op::LDVV, 1, 2, Op::LDVV, 1, 1, Op::PLUS, Op::NEG, Op::STVG, 7, Op::LDVG, 6, Op::LDIN, 500, Op::LESS, Op::IFNO, 6},
      {Op::JUMP, 2},
      {Op::LDIN, 40, Op::STHB, 0, Op::LDVG, 6, Op::LDVV, 1, 1, Op::PLUS, Op::NEG, Op::STVG, 8, Op::HALT}},
     7, false, 3333},
    // A local or a reference parameter stored through a reference (one
    // operation each): done, the holder or the address it holds outside
    // memory, no room on the stack.
    {"LocalAndReferenceThroughAReference",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 6, Op::STVV, 1, 1, Op::LDIN, 42, Op::STVV, 1, 2, Op::LDIN, 7,
       Op::STVV, 1, 3, Op::LDIN, 5, Op::STVG, 7},
      {Op::LDVV, 1, 2, Op::STVR, 1, 1, Op::LDVR, 1, 3, Op::STVR, 1, 1, Op::LDVR, 1, 1, Op::STVR, 1, 3}}},
    {"ReferenceHolderOutsideMemory", {{Op::LDIN, 9999, Op::STHB, 1, Op::LDVV, 1, 0, Op::STVR, 1, 5}}},
    {"ReferencedAddressOutsideMemory",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 20000, Op::STVV, 1, 1, Op::LDVV, 1, 2, Op::STVR, 1, 1}}},
    {"ReferenceReadOutsideMemory",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, -4, Op::STVV, 1, 1, Op::LDIN, 6, Op::STVV, 1, 2, Op::LDVR, 1, 1,
       Op::STVR, 1, 2}}},
    {"ReferenceHolderOverflows", {{Op::LDIN, kMax - 1, Op::STHB, 1, Op::LDVR, 1, 0, Op::STVR, 1, 5}}},
    {"LocalThroughAReferenceWithJustRoomOnTheStack", OnAStackWithRoomFor(1, {Op::LDVV, 1, 1, Op::STVR, 1, 2})},
    {"LocalThroughAReferenceWithoutRoomOnTheStack", OnAStackWithRoomFor(0, {Op::LDVV, 1, 1, Op::STVR, 1, 2})},
    {"ReferenceThroughAReferenceWithoutRoomOnTheStack", OnAStackWithRoomFor(0, {Op::LDVR, 1, 2, Op::STVR, 1, 2})},
    // Two reference parameters' values into an operator (one operation):
    // every operator, then the operator failing, either holder or either
    // address it holds outside memory, no room on the stack.
    {"TwoReferencesAndEveryOperator",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 6, Op::STVV, 1, 1, Op::LDIN, 7, Op::STVV, 1, 2, Op::LDIN, 45,
       Op::STVG, 6, Op::LDIN, -7, Op::STVG, 7},
      {Op::LDVR, 1, 1, Op::LDVR, 1, 2, Op::PLUS, Op::LDVR, 1, 2, Op::LDVR, 1, 1, Op::SUBT, Op::PLUS, Op::STVG, 8},
      {Op::LDVR, 1, 1, Op::LDVR, 1, 2, Op::MULT, Op::LDVR, 1, 1, Op::LDVR, 1, 2, Op::DIV, Op::NEG, Op::STVG, 9},
      {Op::LDVR, 1, 1, Op::LDVR, 1, 2, Op::MOD, Op::LDVR, 1, 2, Op::LDVR, 1, 2, Op::AND, Op::NEG, Op::STVG, 10},
      {Op::LDVR, 1, 1, Op::LDVR, 1, 2, Op::OR, Op::LDVR, 1, 1, Op::LDVR, 1, 2, Op::XOR, Op::NEG, Op::STVG, 11}}},
    {"TwoReferencesDivideByZero",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 6, Op::STVV, 1, 1, Op::LDIN, 7, Op::STVV, 1, 2, Op::LDIN, 0,
       Op::STVG, 7},
      {Op::LDVR, 1, 1, Op::LDVR, 1, 2, Op::DIV, Op::STVG, 8}}},
    {"TwoReferencesMultiplyToAnOverflow",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 6, Op::STVV, 1, 1, Op::LDIN, kMax, Op::STVG, 6},
      {Op::LDVR, 1, 1, Op::LDVR, 1, 1, Op::MULT, Op::STVG, 8}}},
    {"FirstReferenceHolderOutsideMemory",
     {{Op::LDIN, 9999, Op::STHB, 1, Op::LDIN, 100, Op::STHB, 2, Op::LDIN, 6, Op::STVV, 2, 1, Op::LDVR, 1, 5,
       Op::LDVR, 2, 1, Op::PLUS}}},
    {"SecondReferenceHolderOutsideMemory",
     {{Op::LDIN, 9999, Op::STHB, 1, Op::LDIN, 100, Op::STHB, 2, Op::LDIN, 6, Op::STVV, 2, 1, Op::LDVR, 2, 1,
       Op::LDVR, 1, 5, Op::PLUS}}},
    {"FirstReferencedAddressOutsideMemory",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 20000, Op::STVV, 1, 1, Op::LDIN, 6, Op::STVV, 1, 2, Op::LDVR, 1, 1,
       Op::LDVR, 1, 2, Op::PLUS}}},
    {"SecondReferencedAddressBelowMemory",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 6, Op::STVV, 1, 1, Op::LDIN, -1, Op::STVV, 1, 2, Op::LDVR, 1, 1,
       Op::LDVR, 1, 2, Op::PLUS}}},
    {"TwoReferencesWithJustRoomOnTheStack",
     OnAStackWithRoomFor(2, {Op::LDVR, 1, 2, Op::LDVR, 1, 2, Op::PLUS, Op::NEG, Op::STVG, 9})},
    {"TwoReferencesWithoutRoomOnTheStack",
     OnAStackWithRoomFor(1, {Op::LDVR, 1, 2, Op::LDVR, 1, 2, Op::PLUS, Op::NEG, Op::STVG, 9})},
    // An operator with its constant, stored (one operation): every operator
    // into a local and a global, then the operator failing, the local
    // outside memory, nothing on the stack, no room for the constant.
    {"ConstantOperatorStoredForEveryOperator",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 45, Op::STVG, 6},
      {Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::PLUS, Op::STVV, 1, 1, Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::SUBT,
       Op::STVG, 7, Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::MULT, Op::STVV, 1, 2},
      {Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::DIV, Op::STVG, 8, Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::MOD,
       Op::STVV, 1, 3, Op::LDVG, 6, Op::NEG, Op::LDIN, 0, Op::MOD, Op::STVG, 6}},
     300000, false, 20000},
    {"ConstantOperatorStoredForTheOtherOperators",
     {{Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 45, Op::STVG, 6},
      {Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::AND, Op::STVV, 1, 1, Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::OR,
       Op::STVG, 7, Op::LDVG, 6, Op::NEG, Op::LDIN, 7, Op::XOR, Op::STVV, 1, 2, Op::LDVG, 6, Op::NEG, Op::LDIN, 3,
       Op::DIV, Op::STVG, 9, Op::LDVG, 6, Op::NEG, Op::LDIN, -1, Op::MOD, Op::STVV, 1, 4}}},
    {"ConstantOperatorOverflowsBeforeItsStore",
     {{Op::LDIN, kMin, Op::STVG, 6, Op::LDVG, 6, Op::NEG, Op::LDIN, -1, Op::DIV, Op::STVG, 7}}},
    {"ConstantOperatorIntoALocalOutsideMemory",
     {{Op::LDIN, 9999, Op::STHB, 1, Op::LDIN, 5, Op::NEG, Op::LDIN, 3, Op::PLUS, Op::STVV, 1, 5}}},
    {"ConstantOperatorStoredOnAnEmptyStack", {{Op::LDIN, 3, Op::MULT, Op::STVG, 6}}},
    {"ConstantOperatorStoredWithJustRoomOnTheStack",
     OnAStackWithRoomFor(1, {Op::LDIN, 3, Op::MULT, Op::STVV, 1, 1})},
    {"ConstantOperatorStoredWithoutRoomOnTheStack",
     OnAStackWithRoomFor(0, {Op::LDIN, 3, Op::MULT, Op::STVV, 1, 1})},
    // A loop whose sum is reduced by a constant and stored stays a loop plan.
    {"LoopPlanOfAConstantOperatorStored",
     {{Op::NDAT, Op::LDIN, 0, Op::STVG, 6, Op::LDIN, 0, Op::STVG, 7, Op::JUMP, 3},
      {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 1000, Op::LSEQ, Op::IFNO, 6},
      {Op::LDVG, 7, Op::LDVG, 6, Op::PLUS, Op::LDIN, 97, Op::MOD, Op::STVG, 7, Op::LDVG, 7, Op::LDIN, 3,
       Op::DIV, Op::STVG, 8},
      {Op::JUMP, 2},
      {Op::HALT}},
     53, true},
    // Loop plans. A counting loop that leaves by its branch.
    {"LoopPlanLeavesByItsBranch", kCountingLoop, 300000, true},
    {"LoopPlanYieldsAtSmallIntervals", kCountingLoop, 7, true},
    {"LoopPlanYieldsAtAnIntervalThatIsNoMultipleOfThePass", kCountingLoop, 53, true},
    {"LoopPlanStopsAtTheCycleLimit", kCountingLoop, 300000, true, 4321},
    // The counting variable's step overflows; its test would always hold.
    {"PlanCountingStepOverflows",
     {{Op::NDAT, Op::LDIN, kMax - 40, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 3, Op::PLUS, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, kMax, Op::LSEQ, Op::IFNO, 5},
      {Op::JUMP, 2},
      {Op::HALT}},
     300000, true},
    // The second line overflows after the first line of the same pass stored.
    {"LoopPlanOverflowAfterAnEarlierLinesStore",
     {{Op::NDAT, Op::LDIN, 1, Op::STVG, 6, Op::LDIN, 3, Op::STVG, 7},
      {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
      {Op::LDVG, 7, Op::LDIN, 1000, Op::MULT, Op::STVG, 7},
      {Op::JUMP, 2}},
     300000, true},
    // x = y + z and x = y - z % 3, whose loads of y fuse into the operator.
    {"LoopPlanOverflowInAFusedLoad",
     {{Op::NDAT, Op::LDIN, kMax - 50, Op::STVG, 6, Op::LDIN, 0, Op::STVG, 7},
      {Op::LDVG, 7, Op::LDIN, 1, Op::PLUS, Op::STVG, 7},
      {Op::LDVG, 6, Op::LDVG, 7, Op::LDIN, 3, Op::MOD, Op::SUBT, Op::STVG, 9},
      {Op::LDVG, 6, Op::LDVG, 7, Op::PLUS, Op::STVG, 8},
      {Op::JUMP, 2}},
     300000, true},
    {"LoopPlanRemainderOfTheSmallestWordByMinusOne",
     {{Op::NDAT, Op::LDIN, kMin + 3, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 1, Op::SUBT, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, -1, Op::MOD, Op::STVG, 7},
      {Op::JUMP, 2}},
     300000, true},
    {"LoopPlanDivisionByAConstantZero",
     {{Op::NDAT, Op::LDIN, 5, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 0, Op::DIV, Op::STVG, 7},
      {Op::JUMP, 2}},
     300000, true},
    // Every kind of step once: a decrement, negation, not, a load fused into
    // a plain operator, comparisons with and without constants, a branch on
    // a plain value, a constant stored.
    {"LoopPlanOfEveryStep",
     {{Op::NDAT, Op::LDIN, 60, Op::STVG, 6, Op::LDIN, 100, Op::STHB, 1},
      {Op::LDVG, 6, Op::LDIN, 1, Op::SUBT, Op::STVG, 6},
      {Op::LDVG, 6, Op::NEG, Op::NOT, Op::STVV, 1, 2},
      {Op::LDVG, 6, Op::LDVV, 1, 2, Op::PLUS, Op::LDIN, 3, Op::LESS, Op::STVG, 8},
      {Op::LDVV, 1, 2, Op::LDVG, 6, Op::MORE, Op::IFNO, 9},
      {Op::LDVG, 6, Op::LDVG, 6, Op::MULT, Op::LDIN, 0, Op::MORE, Op::IFNO, 9},
      {Op::LDIN, 42, Op::STVV, 1, 3, Op::LDVG, 6, Op::IFNO, 9},
      {Op::LDVG, 6, Op::LDIN, 7, Op::DIV, Op::LDVG, 6, Op::LDIN, 7, Op::MOD, Op::XOR, Op::STVV, 1, 4, Op::JUMP, 2},
      {Op::HALT}},
     300000, true},
    // A step that can fail after a store in its line: no loop plan (leaving at
    // the line's start would run the store twice).
    {"NoLoopPlanWhenAStoreComesBeforeAFailingStep",
     {{Op::NDAT, Op::LDIN, 1, Op::STVG, 6},
      {Op::LDIN, 42, Op::STVG, 7, Op::LDVG, 6, Op::LDIN, 3, Op::MULT, Op::STVG, 6},
      {Op::JUMP, 2}}},
    // The loop plan's variable lies outside memory once the display is set: the
    // loop plan is not entered and the line meets the fault itself.
    {"PlanVariableOutsideMemory",
     {{Op::NDAT, Op::LDIN, 9998, Op::STHB, 1},
      {Op::LDVV, 1, 1, Op::LDIN, 1, Op::PLUS, Op::STVV, 1, 1},
      {Op::LDVV, 1, 5, Op::LDIN, 2, Op::PLUS, Op::STVV, 1, 5},
      {Op::JUMP, 2}},
     300000, true},
    // 998 values pushed first: a pass needs three slots, one more than is left.
    {"LoopPlanWithoutRoomOnTheStack", LoopOnAStackOf(998), 300000, true},
    {"LoopPlanWithJustRoomOnTheStack", LoopOnAStackOf(997), 300000, true},
    // A loop summing a local into a global, which overflows on a late pass.
    {"LoopPlanOfAGlobalSummingALocal",
     {{Op::NDAT, Op::LDIN, 100, Op::STHB, 1, Op::LDIN, 0, Op::STVV, 1, 1, Op::LDIN, kMax - 400000, Op::STVG, 6},
      {Op::LDVV, 1, 1, Op::LDIN, 1, Op::PLUS, Op::STVV, 1, 1},
      {Op::LDVG, 6, Op::LDVV, 1, 1, Op::PLUS, Op::STVG, 6},
      {Op::LDVV, 1, 1, Op::LDIN, 2000, Op::LESS, Op::IFNO, 6},
      {Op::JUMP, 2},
      {Op::HALT}},
     300000, true, 100000},
    // A side path joins the round at the test of its counting variable,
    // whose step the loop plan takes with the variable's increment on the
    // line before: the side path sets the variable past the test's bound.
    {"SidePathJoinsAtACountingTest",
     {{Op::NDAT, Op::LDIN, 0, Op::STVG, 6, Op::LDIN, 0, Op::STVG, 7},
      {Op::LDVG, 7, Op::LDIN, 2, Op::LESS, Op::IFNO, 7, Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
      {Op::LDVG, 6, Op::LDIN, 100, Op::LESS, Op::IFNO, 6},
      {Op::LDVG, 7, Op::LDIN, 1, Op::PLUS, Op::STVG, 7},
      {Op::JUMP, 2},
      {Op::HALT},
      {Op::LDIN, 1000, Op::STVG, 6, Op::JUMP, 3}},
     300000, true},
    // An inner loop runs as a loop plan; the outer one comes back to a line
    // the pass has seen and does not.
    {"LoopPlanOfAnInnerLoop",
     {{Op::NDAT, Op::LDIN, 0, Op::STVG, 6},
      {Op::LDIN, 0, Op::STVG, 7},
      {Op::LDVG, 7, Op::LDIN, 1, Op::PLUS, Op::STVG, 7},
      {Op::LDVG, 8, Op::LDVG, 7, Op::PLUS, Op::STVG, 8},
      {Op::LDVG, 7, Op::LDIN, 10, Op::LESS, Op::IFNO, 7},
      {Op::JUMP, 3},
      {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6, Op::LDVG, 6, Op::LDIN, 20, Op::LESS, Op::IFNO, 9},
      {Op::JUMP, 2},
      {Op::HALT}},
     300000, true},
};

class FusionCorners : public ::testing::TestWithParam<FusionCase> {};

TEST_P(FusionCorners, BothEnginesAgree) {
    RunScript script;
    script.updateInterval = GetParam().updateInterval;
    script.cycleLimit = GetParam().cycleLimit;
    ExpectSameRuns(GetParam().lines, {1, 7}, script);
    if (GetParam().planned) {
        DecodedProgram decoded;
        decoded.Decode(*BuildPCodeStore(GetParam().lines));
        EXPECT_GT(decoded.PlanCount(), 0u) << "the loop should run as a loop plan";
    }
}

// The cases above reach the operations they are written for: two loads
// into an operator become one operation unless a store follows at once; two
// references into an operator, and an operator with its constant and a
// store, are one operation (but not across a word that is no instruction).
TEST(EngineDifferential, TwoLoadsIntoAnOperatorAreOneOperation) {
    struct Case {
        std::vector<Word> line;
        DecodedOp first;
    };
    const Case cases[] = {
        {{Op::LDVV, 1, 1, Op::LDVV, 2, 3, Op::MULT, Op::NEG}, DecodedOp::LocalLocalMul},
        {{Op::LDVG, 6, Op::LDVV, 1, 1, Op::MOD, Op::LDIN, 7}, DecodedOp::GlobalLocalMod},
        {{Op::LDVV, 1, 1, Op::LDVV, 2, 3, Op::SUBT, Op::STVG, 7}, DecodedOp::PushLocal},
        {{Op::LDVR, 1, 1, Op::LDVR, 2, 3, Op::MOD, Op::STVG, 7}, DecodedOp::RefRefMod},
        {{Op::LDIN, 7, Op::XOR, Op::STVV, 1, 2}, DecodedOp::XorConstToLocal},
        {{Op::LDIN, 7, Op::DIV, Op::STVG, 6}, DecodedOp::DivConstToGlobal},
        {{Op::LDIN, 7, Op::NUL, Op::DIV, Op::STVG, 6}, DecodedOp::PushConst},
    };
    for (const Case& c : cases) {
        DecodedProgram decoded;
        decoded.Decode(*BuildPCodeStore({c.line}));
        EXPECT_EQ(decoded.code()[decoded.LineStart(1)].op, c.first);
    }
}

INSTANTIATE_TEST_SUITE_P(HandBuilt, FusionCorners, ::testing::ValuesIn(kFusionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// for (i = 1; i <= 1000; i = i + 1) { if (i != pass) s = s + 1; else ... }:
// the loop's branch is taken on one pass only. Its target is a side path
// of lines the loop's main path does not run (adding to s, or dividing by
// i - pass, which fails), joining the main path again; or the loop's end,
// skipping the rest of the round.
enum class BranchShape { SidePath, FaultOnSidePath, Skip };

std::vector<std::vector<Word>> LoopBranchingOnPass(Word pass, BranchShape shape) {
    const std::vector<Word> side =
        shape == BranchShape::FaultOnSidePath
            ? std::vector<Word>{Op::LDIN, 1000, Op::LDVG, 6, Op::LDIN, pass, Op::SUBT, Op::DIV, Op::STVG, 8}
            : std::vector<Word>{Op::LDVG, 7, Op::LDIN, 100, Op::PLUS, Op::STVG, 7};
    return {{Op::NDAT, Op::LDIN, 0, Op::STVG, 6, Op::LDIN, 0, Op::STVG, 7, Op::JUMP, 3},
            {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
            {Op::LDVG, 6, Op::LDIN, 1000, Op::LSEQ, Op::IFNO, 7},
            {Op::LDVG, 6, Op::LDIN, pass, Op::NOEQ, Op::IFNO, shape == BranchShape::Skip ? 6 : 8},
            {Op::LDVG, 7, Op::LDIN, 1, Op::PLUS, Op::STVG, 7},
            {Op::JUMP, 2},
            {Op::HALT},
            side,
            {Op::LDVG, 8, Op::LDIN, 3, Op::PLUS, Op::STVG, 8, Op::JUMP, 5}};
}

TEST(EngineDifferential, BranchesInsideLoopPlansOnTheFirstMiddleAndLastPass) {
    for (const BranchShape shape : {BranchShape::SidePath, BranchShape::FaultOnSidePath, BranchShape::Skip}) {
        for (const Word pass : {1, 2, 500, 999, 1000}) {
            const auto lines = LoopBranchingOnPass(pass, shape);
            DecodedProgram decoded;
            decoded.Decode(*BuildPCodeStore(lines));
            ASSERT_GT(decoded.PlanCount(), 0u);
            EXPECT_TRUE(SomePlanHasAStep(decoded, StaysInside)) << "the branch should stay inside the loop plan";
            // Yields and the cycle limit now and then inside a side path.
            ExpectSameRunsUnderYieldsAndLimits(
                lines, {1, 8}, "shape " + std::to_string(static_cast<int>(shape)) + " pass " + std::to_string(pass));
        }
    }
}

// for (i = 1; i <= 1000; i = i + 1) if (i cmp pass) add(i % 7, i), with
// add(v, w) summing v into a global, then doing the shape's work on w: the
// loop's plan makes the call itself. Before the loop the heap top is set to
// `top` and `depth` entries are pushed on one of the machine's stacks (the
// last four values of the evaluation stack at once, as the loop that pushes
// needs room for its own test), then the loop begins at its head.
enum class CallShape {
    OnOnePass,          // the call is made on that pass only
    OnAllButOnePass,    // ... on every pass but that one
    FaultInTheMethod,   // every pass calls; the method divides by w - pass
    BranchInTheMethod,  // every pass calls; the method takes a side path when w == pass
    PastItsFrame,       // every pass calls; the method reads a word beyond its frame
};
enum class Filled { Evaluation, Return, HeapPointer, Method };
// The call's arguments: constants pushed last join the call in one
// operation. With a constant w the method's work reads i from its global
// instead, so that a fault or a side path still comes on pass `pass`.
enum class Arguments {
    Computed,      // add(i % 7, i)
    LastConstant,  // add(i % 7, 3)
    TwoConstants,  // add(4, 3)
    OneConstant,   // add(3), a method of the one parameter w
    ThreeConstants,  // add(4, 3, 5), a method of a third parameter: the line pushes deeper than the loop's others
};

struct CallLoop {
    CallShape shape = CallShape::OnAllButOnePass;
    Arguments arguments = Arguments::Computed;
    Word pass = 500;
    Word top = 100;
    Filled filled = Filled::Evaluation;
    Word depth = 0;
};

std::vector<std::vector<Word>> LoopCallingAMethod(const CallLoop& loop) {
    const Word test = loop.shape == CallShape::OnOnePass ? Op::EQUL : Op::NOEQ;
    const std::vector<Word> calls = loop.shape == CallShape::OnOnePass || loop.shape == CallShape::OnAllButOnePass
                                        ? std::vector<Word>{Op::LDVG, 6, Op::LDIN, loop.pass, test, Op::IFNO, 6}
                                        : std::vector<Word>{Op::LDVG, 6, Op::LDIN, 0, Op::MORE, Op::IFNO, 6};
    const bool computedW = loop.arguments == Arguments::Computed;
    const std::vector<Word> w = computedW ? std::vector<Word>{Op::LDVV, 1, 2} : std::vector<Word>{Op::LDVG, 6};
    std::vector<Word> call;
    std::vector<Word> entry = {Op::STVV, 1, 2, Op::STVV, 1, 1};
    switch (loop.arguments) {
    case Arguments::Computed: call = {Op::LDVG, 6, Op::LDIN, 7, Op::MOD, Op::LDVG, 6, Op::METH, 8}; break;
    case Arguments::LastConstant: call = {Op::LDVG, 6, Op::LDIN, 7, Op::MOD, Op::LDIN, 3, Op::METH, 8}; break;
    case Arguments::TwoConstants: call = {Op::LDIN, 4, Op::LDIN, 3, Op::METH, 8}; break;
    case Arguments::OneConstant:
        call = {Op::LDIN, 3, Op::METH, 8};
        entry = {Op::STVV, 1, 2};
        break;
    case Arguments::ThreeConstants:
        call = {Op::LDIN, 4, Op::LDIN, 3, Op::LDIN, 5, Op::METH, 8};
        entry = {Op::STVV, 1, 3, Op::STVV, 1, 2, Op::STVV, 1, 1};
        break;
    }
    std::vector<Word> work;
    switch (loop.shape) {
    case CallShape::FaultInTheMethod:
        work = {Op::LDIN, 1000};
        work.insert(work.end(), w.begin(), w.end());
        work.insert(work.end(), {Op::LDIN, loop.pass, Op::SUBT, Op::DIV, Op::STVV, 1, 3});
        break;
    case CallShape::BranchInTheMethod:
        work = w;
        work.insert(work.end(), {Op::LDIN, loop.pass, Op::NOEQ, Op::IFNO, 15});
        break;
    case CallShape::PastItsFrame: work = {Op::LDVV, 1, 5, Op::LDIN, 1, Op::PLUS, Op::STVV, 1, 3}; break;
    case CallShape::OnOnePass:
    case CallShape::OnAllButOnePass: work = {Op::LDVV, 1, 2, Op::LDIN, 3, Op::MULT, Op::STVV, 1, 3}; break;
    }
    std::vector<Word> fill = {Op::LDVG, 9, Op::LDIN, 1, Op::PLUS, Op::STVG, 9};
    std::vector<Word> filled = {Op::JUMP, 2};
    Word count = loop.depth;
    switch (loop.filled) {
    case Filled::Evaluation:
        fill.insert(fill.end(), {Op::LDIN, 5, Op::JUMP, 16});
        for (count = loop.depth; count > 0 && count > loop.depth - 4; --count) filled.insert(filled.begin(), {Op::LDIN, 5});
        break;
    case Filled::Return: fill.insert(fill.end(), {Op::METH, 16}); break;
    case Filled::HeapPointer: fill.insert(fill.end(), {Op::HPCL, 2, 0, Op::JUMP, 16}); break;
    case Filled::Method: fill.insert(fill.end(), {Op::PSHM, 3, Op::JUMP, 16}); break;
    }
    return {{Op::NDAT, Op::LDIN, loop.top, Op::STHT, Op::LDIN, 0, Op::STVG, 6, Op::LDIN, 0, Op::STVG, 7, Op::LDIN, 0,
             Op::STVG, 9, Op::JUMP, 16},
            {Op::LDVG, 6, Op::LDIN, 1, Op::PLUS, Op::STVG, 6},
            {Op::LDVG, 6, Op::LDIN, 1000, Op::LSEQ, Op::IFNO, 7},
            calls,
            call,
            {Op::JUMP, 2},
            {Op::HALT},
            // the method add(v, w): its entry, as the compiler lays it out
            {Op::HPCL, 1, 3},
            entry,
            {Op::JUMP, 11},
            {Op::PSHM, 1},
            {Op::LDVG, 7, Op::LDVV, 1, 1, Op::PLUS, Op::LDIN, 1000003, Op::MOD, Op::STVG, 7},
            work,
            {Op::PULM, Op::HPRE, 1, Op::ENDM},
            // the method's side path, back to its return
            {Op::LDVG, 8, Op::LDIN, 1, Op::PLUS, Op::STVG, 8, Op::JUMP, 14},
            // pushes `depth` entries, then on to the loop's head
            {Op::LDVG, 9, Op::LDIN, count, Op::LESS, Op::IFNO, 18},
            fill,
            filled};
}

// Whether the store's loop runs as a loop plan that makes a call.
bool PlanMakesACall(const std::vector<std::vector<Word>>& lines) {
    DecodedProgram decoded;
    decoded.Decode(*BuildPCodeStore(lines));
    return SomePlanHasAStep(decoded, Calls);
}

// Whether the store's call takes constants pushed before it as its last
// arguments, in one operation.
bool FusesConstantsIntoACall(const std::vector<std::vector<Word>>& lines) {
    DecodedProgram decoded;
    decoded.Decode(*BuildPCodeStore(lines));
    const DecodedInstruction* const code = decoded.code();
    return std::any_of(code, code + decoded.EmptyLine(),
                       [](const DecodedInstruction& op) { return op.op == DecodedOp::CallWithConstants; });
}

constexpr Arguments kWithConstants[] = {Arguments::LastConstant, Arguments::TwoConstants, Arguments::OneConstant,
                                        Arguments::ThreeConstants};
std::string Named(const CallLoop& loop) {
    return "arguments " + std::to_string(static_cast<int>(loop.arguments)) + " shape " +
           std::to_string(static_cast<int>(loop.shape)) + " pass " + std::to_string(loop.pass);
}

// A call whose last arguments are constants is as much a step of the
// loop's plan as one whose arguments are all computed: the constants are
// stored into the frame (and left on the stack's slots) as their pushes and
// the call's stores would.
TEST(EngineDifferential, LoopPlansCallWithConstantArguments) {
    for (const Arguments arguments : kWithConstants) {
        for (const CallShape shape : {CallShape::OnOnePass, CallShape::OnAllButOnePass, CallShape::FaultInTheMethod,
                                      CallShape::BranchInTheMethod}) {
            for (const Word pass : {1, 500, 1000}) {
                CallLoop loop;
                loop.arguments = arguments;
                loop.shape = shape;
                loop.pass = pass;
                const auto lines = LoopCallingAMethod(loop);
                ASSERT_TRUE(FusesConstantsIntoACall(lines)) << Named(loop);
                ASSERT_TRUE(PlanMakesACall(lines)) << "the loop's plan should make the call: " << Named(loop);
                ExpectSameRunsUnderYieldsAndLimits(lines, {1, 20}, Named(loop));
            }
        }
    }
}

TEST(EngineDifferential, LoopPlansCallOnTheFirstMiddleAndLastPass) {
    for (const CallShape shape : {CallShape::OnOnePass, CallShape::OnAllButOnePass, CallShape::FaultInTheMethod,
                                  CallShape::BranchInTheMethod}) {
        for (const Word pass : {1, 2, 500, 999, 1000}) {
            CallLoop loop;
            loop.shape = shape;
            loop.pass = pass;
            const auto lines = LoopCallingAMethod(loop);
            ASSERT_TRUE(PlanMakesACall(lines)) << "the loop's plan should make the call";
            ExpectSameRunsUnderYieldsAndLimits(
                lines, {1, 20}, "shape " + std::to_string(static_cast<int>(shape)) + " pass " + std::to_string(pass));
        }
    }
}

// Yields and the cycle limit land on every line of a pass that calls (the
// call's line, the method's entry, body and return, the line after it), on
// the first passes and in the middle of the loop, the run shown or not.
TEST(EngineDifferential, LimitsAndYieldsLandOnEveryLineOfACallInALoopPlan) {
    std::vector<CallLoop> loops;
    for (const Arguments arguments : {Arguments::Computed, Arguments::LastConstant, Arguments::TwoConstants,
                                      Arguments::OneConstant, Arguments::ThreeConstants}) {
        for (const CallShape shape : {CallShape::OnAllButOnePass, CallShape::BranchInTheMethod}) {
            CallLoop loop;
            loop.arguments = arguments;
            loop.shape = shape;
            loop.pass = 3;
            loops.push_back(loop);
        }
    }
    for (const CallLoop& loop : loops) {
        const auto lines = LoopCallingAMethod(loop);
        ASSERT_TRUE(PlanMakesACall(lines));
        std::vector<std::int64_t> limits;
        for (std::int64_t limit = 1; limit <= 100; ++limit) limits.push_back(limit);
        for (std::int64_t limit = 15000; limit <= 15060; ++limit) limits.push_back(limit);
        // (intervals longer than a pass and no multiple of it: the plan runs between yields)
        for (const Word interval : {1073741823, 37, 101}) {
            for (const std::int64_t limit : limits) {
                RunScript script;
                script.updateInterval = interval;
                script.cycleLimit = limit;
                script.shown = limit % 2 == 0;
                SCOPED_TRACE(Named(loop) + " interval " + std::to_string(interval) + " limit " +
                             std::to_string(limit));
                ExpectSameRuns(lines, {1, 20}, script);
                if (HasFatalFailure()) return;
            }
        }
    }
}

// The loop's call meets a full stack (the evaluation stack, the return
// stack, the heap control stack, the method register stack), a full heap,
// or a frame word beyond memory: the plan is not entered and the call's
// own instructions meet the overflow or fault, at the limit and one short.
TEST(EngineDifferential, CallsInLoopPlansMeetFullStacksAndHeapAsTheirInstructionsDo) {
    std::vector<CallLoop> loops;
    for (const Filled filled : {Filled::Evaluation, Filled::Return, Filled::HeapPointer, Filled::Method}) {
        for (Word depth = kStackTop - 4; depth <= kStackTop; ++depth) {
            CallLoop loop;
            loop.filled = filled;
            loop.depth = depth;
            loops.push_back(loop);
        }
    }
    for (const Arguments arguments : kWithConstants) {  // the constants' pushes need room too
        for (Word depth = kStackTop - 4; depth <= kStackTop; ++depth) {
            CallLoop loop;
            loop.arguments = arguments;
            loop.depth = depth;
            loops.push_back(loop);
        }
    }
    for (const CallShape shape : {CallShape::OnAllButOnePass, CallShape::PastItsFrame}) {
        for (Word top = kMemoryTop - 6; top <= kMemoryTop + 1; ++top) {
            CallLoop loop;
            loop.shape = shape;
            loop.top = top;
            loops.push_back(loop);
        }
    }
    {
        CallLoop loop;
        loop.top = std::numeric_limits<Word>::max() - 1;  // the heap top's sum overflows
        loops.push_back(loop);
    }
    for (const CallLoop& loop : loops) {
        const auto lines = LoopCallingAMethod(loop);
        ASSERT_TRUE(PlanMakesACall(lines));
        for (const Word interval : {1073741823, 7}) {
            RunScript script;
            script.updateInterval = interval;
            script.cycleLimit = 1000000;
            SCOPED_TRACE(Named(loop) + " filled " + std::to_string(static_cast<int>(loop.filled)) + " depth " +
                         std::to_string(loop.depth) + " top " + std::to_string(loop.top) + " shape " +
                         std::to_string(static_cast<int>(loop.shape)) + " interval " + std::to_string(interval));
            ExpectSameRuns(lines, {1, 20}, script);
            if (HasFatalFailure()) return;
        }
    }
}

// What the random generators below share: a seeded sequence of choices.
class SeededPicks {
public:
    explicit SeededPicks(unsigned seed) : random_(seed) {}
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

protected:
    std::mt19937 random_;
};

// Random stores made of the pieces the compiler emits, with random operands
// from pools that reach the edges (display 255 and 256, memory 10000, the
// word range, lines outside the store), plus now and then a random word.
class StoreGenerator : public SeededPicks {
public:
    using SeededPicks::SeededPicks;

    std::vector<std::vector<Word>> Lines() {
        const int lineCount = Pick(1, 24);
        lineCount_ = lineCount;
        std::vector<std::vector<Word>> lines(static_cast<std::size_t>(lineCount));
        for (auto& line : lines) {
            const int pieces = Pick(0, 4);
            for (int p = 0; p < pieces; ++p) AddPiece(line);
            if (line.size() > static_cast<std::size_t>(kMaxLineWords)) line.resize(kMaxLineWords);
        }
        return lines;
    }

    RunScript Script() {
        RunScript script;
        script.updateInterval = Pick(1, 3) == 1 ? Pick(1, 50) : Pick(50, 5000);
        script.cycleLimit = Pick(1, 5000);
        script.canvasSize = Pick(0, 1) ? CanvasSize::Small : CanvasSize::Large;
        script.stopAtYield = Pick(0, 3) == 0 ? Pick(1, 40) : 0;
        script.haltAtYield = Pick(0, 3) == 0 ? Pick(1, 40) : 0;
        script.intervalAtYield = Pick(0, 3) == 0 ? Pick(1, 40) : 0;
        script.newInterval = Pick(1, 500);
        return script;
    }

    ProgramEntry Entry() { return {Pick(0, 3) == 0 ? Pick(-1, lineCount_ + 2) : 1, Pick(5, 40)}; }


private:
    Word Display() { return Pick(0, 9) == 0 ? Word(Pick(0, 3) == 0 ? 256 : 255) : Word(Pick(0, 3)); }
    Word Offset() { return Pick(0, 9) == 0 ? Word(Pick(-3, 10001)) : Word(Pick(0, 6)); }
    Word Global() { return Pick(0, 15) == 0 ? Word(Pick(-1, 10001)) : Word(Pick(1, 12)); }
    Word Constant() {
        switch (Pick(0, 9)) {
        case 0: return kMax;
        case 1: return kMin;
        case 2: return static_cast<Word>(random_());
        default: return Pick(-3, 12);
        }
    }
    Word Target() { return Pick(0, 12) == 0 ? Word(Pick(-2, lineCount_ + 3)) : Word(Pick(1, lineCount_)); }
    Word Operator() {
        static constexpr Word kOps[] = {Op::PLUS, Op::SUBT, Op::MULT, Op::DIV, Op::MOD, Op::AND, Op::OR,
                                        Op::XOR, Op::EQUL, Op::NOEQ, Op::LESS, Op::MORE, Op::LSEQ, Op::MREQ};
        return kOps[Pick(0, static_cast<int>(std::size(kOps)) - 1)];
    }
    Word Comparison() { return static_cast<Word>(Op::EQUL + Pick(0, 5)); }
    std::vector<Word> Load() {
        switch (Pick(0, 3)) {
        case 0: return {Op::LDVG, Global()};
        case 1: return {Op::LDIN, Constant()};
        default: return {Op::LDVV, Display(), Offset()};
        }
    }

    void AddPiece(std::vector<Word>& line) {
        auto add = [&](std::initializer_list<Word> words) { line.insert(line.end(), words); };
        auto addLoad = [&] {
            auto words = Load();
            line.insert(line.end(), words.begin(), words.end());
        };
        const Word m = Display(), n = Offset(), g = Global();
        switch (Pick(0, 24)) {
        case 0: add({Op::LDVV, m, n, Op::LDIN, Constant(), Op::PLUS, Op::STVV, m, n}); break;
        case 1: add({Op::LDVG, g, Op::LDIN, Constant(), Op::SUBT, Op::STVG, g}); break;
        case 2: add({Op::LDVV, m, n, Op::LDIN, Constant(), Comparison(), Op::IFNO, Target()}); break;
        case 3: add({Op::LDVG, g, Op::LDIN, Constant(), Comparison(), Op::IFNO, Target()}); break;
        case 4: addLoad(); addLoad(); add({Operator()}); break;
        case 5: addLoad(); add({Op::LDIN, Constant(), Operator()}); break;
        case 6: add({Op::LDIN, Constant(), Pick(0, 1) ? Op::STVG : Op::STVV}); line.push_back(Pick(0, 1) ? g : m);
                if (line[line.size() - 2] == Op::STVV) line.push_back(n);
                break;
        case 7: add({Comparison(), Op::IFNO, Target()}); break;
        case 8: add({Op::JUMP, Target()}); break;
        case 9: add({Op::METH, Target()}); break;
        case 10: add({Op::HPCL, Word(Pick(0, 2)), Word(Pick(0, 5)), Op::PSHM, 1}); break;
        case 11: add({Op::PULM, Op::HPRE, Word(Pick(0, 2)), Op::ENDM}); break;
        case 12: add({Op::LDRJ}); break;
        case 13: add({Op::PLRJ}); break;
        case 14: add({Op::LDIN, Word(Pick(-5, 200)), static_cast<Word>(Op::FWRD + Pick(0, 3))}); break;
        case 15: add({Op::LDIN, Word(Pick(-1, 3)), Op::WAIT}); break;
        case 16: add({Pick(0, 1) ? Op::UDAT : Op::NDAT}); break;
        case 17: add({Op::HALT}); break;
        case 18: add({Op::LDHT, Op::LDHB, m, Op::STHB, m, Op::STHT}); break;
        case 19: add({Op::LDIN, Constant(), Op::STHB, Word(Pick(0, 2))}); break;
        case 20: add({Op::LDVR, m, n, Op::STVR, m, n, Op::LDAV, m, n, Op::ZERO, m, n}); break;
        case 21: add({static_cast<Word>(random_() % 300), Constant()}); break;
        case 22: add({Op::LDVR, m, n, Op::LDVR, Display(), Offset(), Operator()}); break;
        case 23: add({Op::LDIN, Constant(), Operator(), Op::STVV, m, n, Op::LDIN, Constant(), Operator(), Op::STVG, g});
                 break;
        default: add({Op::NEG, Op::NOT, Op::RAND, Op::LDIN, 3, Op::RNDC, Op::RMBR, Op::LDIN, 2, Op::POLY}); break;
        }
    }

    int lineCount_ = 1;
};

TEST(EngineDifferential, RandomStoresRunAlikeOnBothEngines) {
    EnginePair engines;  // state carries over from run to run, as in the application
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        StoreGenerator generator(seed);
        const auto lines = generator.Lines();
        auto store = BuildPCodeStore(lines);
        ASSERT_NE(store, nullptr);
        const ProgramEntry entry = generator.Entry();
        RunScript script = generator.Script();
        script.shown = seed % 4 != 0;
        const std::string fast = engines.fast.Run(*store, entry, script);
        const std::string reference = engines.reference.Run(*store, entry, script);
        ASSERT_EQ(fast, reference) << "seed " << seed << " entry " << entry.entryLine << "\n" << StoreText(lines);
    }
}

// Random loops of plain arithmetic, the shape loop plans take: one
// statement a line over a few globals and locals (assignments of random
// expressions, increments, tests that leave the loop), with constants at the
// edges of the word, and now and then a line that no loop plan can take.
class LoopGenerator : public SeededPicks {
public:
    using SeededPicks::SeededPicks;

    std::vector<std::vector<Word>> Lines() {
        const int body = Pick(1, 6);
        body_ = body;
        const Word exitLine = static_cast<Word>(body + 3);
        std::vector<std::vector<Word>> lines;
        std::vector<Word> start = {Pick(0, 9) == 0 ? Op::UDAT : Op::NDAT, Op::LDIN, Word(Pick(0, 1) ? 100 : 9996),
                                   Op::STHB, 1};
        for (Word g = 6; g <= 8; ++g) Append(start, {Op::LDIN, Constant(), Op::STVG, g});
        lines.push_back(start);
        for (int i = 0; i < body; ++i) lines.push_back(Statement(exitLine));
        lines.push_back({Op::JUMP, 2});
        lines.push_back({Op::HALT});
        return lines;
    }


    // The same loops with branches inside them: each test goes to the
    // loop's exit, to a later line of the loop (skipping the rest of the
    // round), to an earlier one, or to a block of lines after the program's
    // end that jumps back into the loop (a side path).
    std::vector<std::vector<Word>> BranchyLines() {
        auto lines = Lines();
        const Word body = static_cast<Word>(lines.size()) - 3;  // lines 2 to body + 1
        const Word exitLine = body + 3;
        std::vector<Word> blockStarts;
        for (int block = Pick(1, 3); block > 0; --block) {
            blockStarts.push_back(static_cast<Word>(lines.size()) + 1);
            for (int k = Pick(1, 2); k > 0; --k) lines.push_back(Statement(exitLine));
            const Word back = static_cast<Word>(Pick(2, body + 2));
            if (Pick(0, 1) && lines.back().size() + 2 <= static_cast<std::size_t>(kMaxLineWords))
                Append(lines.back(), {Op::JUMP, back});
            else
                lines.push_back({Op::JUMP, back});
        }
        for (Word line = 2; line <= body + 1; ++line) {
            auto& words = lines[static_cast<std::size_t>(line) - 1];
            if (words.size() < 2 || words[words.size() - 2] != Op::IFNO) continue;
            switch (Pick(0, 3)) {
            case 0: break;  // the exit
            case 1: words.back() = static_cast<Word>(Pick(line + 1, body + 2)); break;
            case 2: words.back() = static_cast<Word>(Pick(2, line)); break;
            default: words.back() = blockStarts[static_cast<std::size_t>(Pick(0, static_cast<int>(blockStarts.size()) - 1))];
            }
        }
        return lines;
    }

    // The same loops (with or without branches) calling methods: some of
    // the loop's lines call one of one or two methods laid out after the
    // program as the compiler lays methods out (display entry 2, one or two
    // value parameters, frames of up to five words, at a heap top that now
    // and then leaves no room), whose bodies are statements of the same kind
    // over their own frame, the caller's locals and the globals, tests
    // leaving the loop or skipping to the method's return. Now and then a
    // method calls the other, or its entry or return is not the compiler's.
    std::vector<std::vector<Word>> CallingLines() {
        auto lines = Pick(0, 1) ? BranchyLines() : Lines();
        const Word exitLine = static_cast<Word>(body_ + 3);
        const Word top = Pick(0, 4) == 0 ? Word(kMemoryTop - Pick(0, 8)) : 100;
        Append(lines[0], {Op::LDIN, top, Op::STHT});
        std::vector<Word> entries;
        std::vector<int> parameters;
        for (int method = Pick(1, 2); method > 0; --method) {
            const auto entry = static_cast<Word>(lines.size()) + 1;
            const int count = Pick(1, 2);
            lines.push_back({Op::HPCL, 2, Word(count + Pick(0, 3))});
            std::vector<Word> stores;
            for (Word k = static_cast<Word>(count); k >= 1; --k) Append(stores, {Op::STVV, 2, k});
            lines.push_back(stores);
            lines.push_back({Op::JUMP, entry + 3});
            lines.push_back(Pick(0, 12) == 0 ? std::vector<Word>{Op::LDIN, 1, Op::STVG, 8} : std::vector<Word>{Op::PSHM, 2});
            const auto bodyStart = static_cast<Word>(lines.size()) + 1;
            inMethod_ = true;
            for (int k = Pick(1, 3); k > 0; --k) lines.push_back(Statement(exitLine));
            inMethod_ = false;
            if (!entries.empty() && Pick(0, 6) == 0) lines.push_back(Call(entries[0], parameters[0]));
            const auto returnLine = static_cast<Word>(lines.size()) + 1;
            for (Word line = bodyStart; line < returnLine; ++line) {
                auto& words = lines[static_cast<std::size_t>(line) - 1];
                if (words.size() >= 2 && words[words.size() - 2] == Op::IFNO && Pick(0, 2) == 0) words.back() = returnLine;
            }
            lines.push_back({Op::PULM, Op::HPRE, Word(Pick(0, 12) == 0 ? 1 : 2), Op::ENDM});
            entries.push_back(entry);
            parameters.push_back(count);
        }
        const int always = Pick(2, body_ + 1);  // a line that calls for sure
        for (int line = 2; line <= body_ + 1; ++line) {
            if (line != always && Pick(0, 2) != 0) continue;
            const auto method = static_cast<std::size_t>(Pick(0, static_cast<int>(entries.size()) - 1));
            lines[static_cast<std::size_t>(line) - 1] = Call(entries[method], parameters[method]);
        }
        return lines;
    }

private:
    static void Append(std::vector<Word>& to, std::initializer_list<Word> words) { to.insert(to.end(), words); }

    Word Constant() {
        switch (Pick(0, 11)) {
        case 0: return kMax;
        case 1: return kMin;
        case 2: return 0;
        case 3: return -1;
        case 4: return static_cast<Word>(random_());
        default: return Pick(-9, 9);
        }
    }
    std::vector<Word> Variable(Word load, Word loadLocal) {
        if (inMethod_ && Pick(0, 2) == 0) return {loadLocal, 2, Word(Pick(1, 5))};  // the method's frame
        if (Pick(0, 1)) return {load, Word(Pick(6, 8))};
        return {loadLocal, 1, Word(Pick(0, 3))};
    }
    void Expression(std::vector<Word>& line, int depth) {
        if (depth == 0 || Pick(0, 2) == 0) {
            if (Pick(0, 2) == 0) {
                Append(line, {Op::LDIN, Constant()});
            } else {
                const auto v = Variable(Op::LDVG, Op::LDVV);
                line.insert(line.end(), v.begin(), v.end());
            }
            return;
        }
        Expression(line, depth - 1);
        Expression(line, depth - 1);
        static constexpr Word kOps[] = {Op::PLUS, Op::SUBT, Op::MULT, Op::DIV, Op::MOD, Op::AND, Op::OR,
                                        Op::XOR, Op::LESS, Op::EQUL, Op::MREQ};
        line.push_back(kOps[Pick(0, static_cast<int>(std::size(kOps)) - 1)]);
        if (Pick(0, 7) == 0) line.push_back(Pick(0, 1) ? Op::NEG : Op::NOT);
    }
    std::vector<Word> Statement(Word exitLine) {
        std::vector<Word> line;
        const auto store = Variable(Op::STVG, Op::STVV);
        switch (Pick(0, 5)) {
        case 0: {  // v = v + c
            const auto load = Variable(Op::LDVG, Op::LDVV);
            line = load;
            Append(line, {Op::LDIN, Word(Pick(-3, 3)), Pick(0, 1) ? Op::PLUS : Op::SUBT});
            line.push_back(load[0] == Op::LDVG ? Op::STVG : Op::STVV);
            line.insert(line.end(), load.begin() + 1, load.end());
            return line;
        }
        case 1:  // leave unless v cmp c
        case 2: {
            const auto load = Variable(Op::LDVG, Op::LDVV);
            line = load;
            Append(line, {Op::LDIN, Constant(), static_cast<Word>(Op::EQUL + Pick(0, 5)), Op::IFNO, exitLine});
            return line;
        }
        case 3:  // leave unless an expression holds
            Expression(line, 2);
            if (Pick(0, 1)) Append(line, {Op::LDIN, Constant(), static_cast<Word>(Op::EQUL + Pick(0, 5))});
            Append(line, {Op::IFNO, exitLine});
            return line;
        case 4:
            if (Pick(0, 5) == 0) return {Op::LDIN, 30, Op::FWRD};  // no loop plan takes a drawing line
            [[fallthrough]];
        default:  // v = an expression
            Expression(line, Pick(1, 3));
            line.insert(line.end(), store.begin(), store.end());
            return line;
        }
    }

    // A call of the method at `entry` with `count` arguments.
    std::vector<Word> Call(Word entry, int count) {
        std::vector<Word> line;
        for (int k = 0; k < count; ++k) Expression(line, Pick(0, 2));
        Append(line, {Op::METH, entry});
        return line;
    }

    int body_ = 0;           // the loop's lines: 2 to body_ + 1
    bool inMethod_ = false;  // statements of a method: some of their variables in its frame
};

// Runs the generated loop on both engines under a random script of yields,
// stops and interval changes, and expects the same story from each; the
// store, decoded, for the caller to look into.
void ExpectLoopRunsAlike(EnginePair& engines, LoopGenerator& generator, unsigned seed,
                         const std::vector<std::vector<Word>>& lines, DecodedProgram& decoded) {
    auto store = BuildPCodeStore(lines);
    ASSERT_NE(store, nullptr);
    RunScript script;
    script.updateInterval = generator.Pick(0, 2) == 0 ? generator.Pick(1, 60) : 1073741823;
    script.cycleLimit = generator.Pick(1, 30000);
    script.stopAtYield = generator.Pick(0, 3) == 0 ? generator.Pick(1, 20) : 0;
    script.intervalAtYield = generator.Pick(0, 3) == 0 ? generator.Pick(1, 20) : 0;
    script.newInterval = generator.Pick(1, 100);
    script.shown = seed % 4 != 0;
    const std::string fast = engines.fast.Run(*store, {1, 7}, script);
    const std::string reference = engines.reference.Run(*store, {1, 7}, script);
    ASSERT_EQ(fast, reference) << "seed " << seed << "\n" << StoreText(lines);
    decoded.Decode(*store);
}

TEST(EngineDifferential, RandomArithmeticLoopsRunAlikeOnBothEngines) {
    EnginePair engines;
    int planned = 0;
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        LoopGenerator generator(seed);
        const auto lines = generator.Lines();
        DecodedProgram decoded;
        ExpectLoopRunsAlike(engines, generator, seed, lines, decoded);
        if (HasFatalFailure()) return;
        planned += decoded.PlanCount() > 0 ? 1 : 0;
    }
    // The generator is of use only if most of its loops run as loop plans.
    EXPECT_GT(planned, 1000);
}

// Runs `runs` seeded random loops that `make` lays out on both engines;
// returns how many of them have a loop plan with a step as wanted.
template <class Make, class Wanted>
int RandomLoopsRunAlike(unsigned runs, Make make, Wanted wanted) {
    EnginePair engines;
    int found = 0;
    for (unsigned seed = 1; seed <= runs; ++seed) {
        LoopGenerator generator(seed);
        const auto lines = make(generator);
        DecodedProgram decoded;
        ExpectLoopRunsAlike(engines, generator, seed, lines, decoded);
        if (::testing::Test::HasFatalFailure()) break;
        found += SomePlanHasAStep(decoded, wanted) ? 1 : 0;
    }
    return found;
}

TEST(EngineDifferential, RandomLoopsWithBranchesInsideRunAlikeOnBothEngines) {
    const int branching = RandomLoopsRunAlike(1500, [](LoopGenerator& g) { return g.BranchyLines(); }, StaysInside);
    // The generator is of use only if many of its loops keep branches inside.
    EXPECT_GT(branching, 300);
}

TEST(EngineDifferential, RandomLoopsThatCallMethodsRunAlikeOnBothEngines) {
    const int calling = RandomLoopsRunAlike(1500, [](LoopGenerator& g) { return g.CallingLines(); }, Calls);
    // The generator is of use only if many of its loops' plans make calls.
    EXPECT_GT(calling, 500);
}

// Random programs: nested loops, conditions, arithmetic over globals and
// locals, recursive methods with parameters, and turtle commands.
class ProgramGenerator : public SeededPicks {
public:
    using SeededPicks::SeededPicks;

    std::string Source() {
        std::string text = "Program random\n{\n  int g1;\n  int g2;\n";
        text += "  void f(int depth, int a)\n  {\n    int x = a;\n    int i = 0;\n    int j = 0;\n";
        text += "    if (depth > 0)\n    {\n" + Statements(2, "x") + "      f(depth - 1, x % 97);\n    }\n";
        text += "    g2 = g2 + x;\n  }\n";
        text += "  void main()\n  {\n    int i = 0;\n    int j = 0;\n    int s = " + std::to_string(Pick(0, 50)) + ";\n";
        if (Pick(0, 1)) text += "    noupdate();\n";
        text += Statements(3, "s") + "    f(" + std::to_string(Pick(0, 6)) + ", s);\n  }\n}\n";
        return text;
    }


private:
    std::string Variable(const std::string& local) {
        static const char* kNames[] = {"g1", "g2"};
        return Pick(0, 2) == 0 ? local : kNames[Pick(0, 1)];
    }
    std::string Expression(const std::string& local, int depth) {
        if (depth == 0 || Pick(0, 2) == 0)
            return Pick(0, 1) ? Variable(local) : std::to_string(Pick(-20, 2000));
        static const char* kOps[] = {" + ", " - ", " * ", " / ", " % "};
        return "(" + Expression(local, depth - 1) + kOps[Pick(0, 4)] + Expression(local, depth - 1) + ")";
    }
    std::string Condition(const std::string& local) {
        static const char* kComparisons[] = {" < ", " <= ", " > ", " >= ", " == ", " != "};
        return Expression(local, 1) + kComparisons[Pick(0, 5)] + Expression(local, 1);
    }
    std::string Statements(int depth, const std::string& local) {
        std::string text;
        const int count = Pick(1, 4);
        for (int k = 0; k < count; ++k) {
            switch (depth > 0 ? Pick(0, 5) : Pick(0, 1)) {
            case 0: text += "      " + Variable(local) + " = " + Expression(local, 2) + ";\n"; break;
            case 1: text += "      forward(" + Expression(local, 1) + " % 300);\n      right(" +
                            std::to_string(Pick(0, 359)) + ");\n"; break;
            case 2:
                text += "      if (" + Condition(local) + ")\n      {\n" + Statements(depth - 1, local) +
                        "      }\n      else\n      {\n" + Statements(depth - 1, local) + "      }\n";
                break;
            case 3:
                text += "      for (i = 0; i < " + std::to_string(Pick(0, 40)) + "; i = i + 1)\n      {\n" +
                        Statements(depth - 1, local) + "      }\n";
                break;
            case 4:
                text += "      j = " + std::to_string(Pick(0, 30)) + ";\n      while (j > 0)\n      {\n" +
                        Statements(depth - 1, local) + "        j = j - 1;\n      }\n";
                break;
            default: text += "      colour(" + Expression(local, 1) + ");\n"; break;
            }
        }
        return text;
    }

};

TEST(EngineDifferential, RandomCompiledProgramsRunAlikeOnBothEngines) {
    EnginePair engines;
    int compiled = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        ProgramGenerator generator(seed);
        const std::string source = generator.Source();
        CompileOptions options;
        options.machine.returnStack = generator.Pick(0, 1) == 1;
        options.machine.heapControlStack = generator.Pick(0, 1) == 1;
        options.machine.methodRegister = generator.Pick(0, 1) == 1;
        auto compiler = Compile(source, options);
        ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText() << "\n" << source;
        ++compiled;
        const Tmethitem& program = compiler->methodTable(0);
        RunScript script;
        script.updateInterval = generator.Pick(1, 4) == 1 ? 1073741823 : generator.Pick(1, 3000);
        script.cycleLimit = generator.Pick(1, 400000);
        script.stopAtYield = generator.Pick(0, 2) == 0 ? generator.Pick(1, 30) : 0;
        script.shown = seed % 4 != 0;
        const std::string fast = engines.fast.Run(compiler->pcode(), {program.entry, program.heap}, script);
        const std::string reference =
            engines.reference.Run(compiler->pcode(), {program.entry, program.heap}, script);
        ASSERT_EQ(fast, reference) << "seed " << seed << "\n" << source;
    }
    EXPECT_EQ(compiled, 300);
}

// Calls and returns run as one operation each where nothing can fail and
// no line end on the way is checked; otherwise as their instructions. Deep
// recursions reach each of the stores' limits (the return stack, the heap,
// the method register stack) with every choice of the machine options,
// while yields and the cycle limit fall on every line of a call's way.
TEST(EngineDifferential, FusedCallsAndReturnsMeetEveryLimitAsTheirInstructionsDo) {
    const char* const kPrograms[] = {
        // unbounded recursion with one parameter
        "Program deep\n{\n  int g;\n  void f(int n)\n  {\n    g = n;\n    f(n + 1);\n  }\n"
        "  void main()\n  {\n    f(1);\n  }\n}\n",
        // a large frame: the heap is full before the return stack
        "Program heap\n{\n  void f(int a, int b, int c)\n  {\n    int d = a;\n    int e = b;\n    int x = c;\n"
        "    int y = 1;\n    int z = 2;\n    int w = 3;\n    int v = 4;\n    f(a + 1, b, c);\n  }\n"
        "  void main()\n  {\n    f(1, 2, 3);\n  }\n}\n",
        // many calls and returns, no parameters
        "Program many\n{\n  int g;\n  void f()\n  {\n    g = g + 1;\n  }\n"
        "  void main()\n  {\n    int i;\n    for (i = 0; i < 300; i = i + 1)\n      f();\n  }\n}\n",
        // globals passed by reference as constant addresses, read and written
        // through the references; the sum overflows on a late call
        "Program refs\n{\n  int a;\n  int b;\n  void step(Integer x, Integer y)\n  {\n"
        "    int t = (x + y) * 3 / 2 + 1;\n    x = y;\n    y = t;\n  }\n"
        "  void main()\n  {\n    a = 0;\n    b = 1;\n    while (a < 2000000000)\n      step(a, b);\n  }\n}\n",
        // unbounded recursion with a constant and a computed argument
        "Program mixed\n{\n  int g;\n  void f(int n, int k)\n  {\n    g = n % 1000 + k;\n"
        "    f(n + 1, 7);\n  }\n  void main()\n  {\n    f(1, 2);\n  }\n}\n",
    };
    EnginePair engines;
    for (const char* source : kPrograms) {
        for (int options = 0; options < 8; ++options) {
            CompileOptions compileOptions;
            compileOptions.integerRef = true;
            compileOptions.machine.returnStack = (options & 1) != 0;
            compileOptions.machine.heapControlStack = (options & 2) != 0;
            compileOptions.machine.methodRegister = (options & 4) != 0;
            auto compiler = Compile(source, compileOptions);
            ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText() << "\n" << source;
            const Tmethitem& program = compiler->methodTable(0);
            if (options == 7) {
                DecodedProgram decoded;
                decoded.Decode(compiler->pcode());
                bool calls = false;
                bool returns = false;
                for (std::int32_t i = 0; i < decoded.EmptyLine(); ++i) {
                    const DecodedOp op = decoded.code()[i].op;
                    calls = calls || op == DecodedOp::CallMethod || op == DecodedOp::CallWithConstants;
                    returns = returns || op == DecodedOp::ReturnFromMethod;
                }
                EXPECT_TRUE(calls && returns) << "the calls should be fused\n" << source;
            }
            for (const Word interval : {1073741823, 1, 2, 3, 5, 7}) {
                for (const std::int64_t limit : {std::int64_t{400000}, std::int64_t{1001}, std::int64_t{1002},
                                                 std::int64_t{1003}, std::int64_t{1004}}) {
                    RunScript script;
                    script.updateInterval = interval;
                    script.cycleLimit = limit;
                    script.shown = interval == 1;  // under the update flag: every line shown
                    const std::string fast = engines.fast.Run(compiler->pcode(), {program.entry, program.heap}, script);
                    const std::string reference =
                        engines.reference.Run(compiler->pcode(), {program.entry, program.heap}, script);
                    ASSERT_EQ(fast, reference) << "options " << options << " interval " << interval << " limit "
                                               << limit << "\n" << source;
                }
            }
        }
    }
}

// A call of a method entry as the compiler lays it out (HPCL 1 size; the
// parameters' STVV at the given offsets; JUMP; PSHM), made with the heap top
// set to `top` and one value on the stack per letter of `arguments`: c a
// constant pushed just before the call, x a computed value. The method
// stores its first parameter in global 6 and returns.
std::vector<std::vector<Word>> CallWithHeapTop(Word top, Word size, const std::vector<Word>& offsets,
                                               const std::string& arguments) {
    std::vector<Word> first = {Op::LDIN, top, Op::STHT};
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        first.insert(first.end(), {Op::LDIN, Word(10 + k)});
        if (arguments[k] == 'x') first.insert(first.end(), {Op::LDIN, 0, Op::PLUS});
    }
    first.insert(first.end(), {Op::METH, 6});
    std::vector<Word> stores;
    for (Word offset : offsets) stores.insert(stores.end(), {Op::STVV, 1, offset});
    std::vector<std::vector<Word>> lines = {first,
                                            {Op::LDVG, 6, Op::LDVG, 7, Op::PLUS, Op::STVG, 7, Op::HALT},
                                            {Op::PSHM, 1},
                                            {Op::LDVV, 1, offsets.empty() ? 1 : offsets[0], Op::STVG, 6},
                                            {Op::PULM, Op::HPRE, 1, Op::ENDM},
                                            {Op::HPCL, 1, size}};
    if (!stores.empty()) lines.push_back(stores);
    lines.push_back({Op::JUMP, 3});
    return lines;
}

struct CallCase {
    const char* name;
    std::vector<std::vector<Word>> lines;
    DecodedOp call = DecodedOp::CallWithConstants;
};

// Two constants pushed as a call's arguments on a stack with `room` free
// slots (see OnAStackWithRoomFor), then the method of CallWithHeapTop.
std::vector<std::vector<Word>> ConstantArgumentsWithRoomFor(int room) {
    auto lines = OnAStackWithRoomFor(room, {Op::LDIN, 10, Op::LDIN, 11, Op::METH, 8});
    lines.insert(lines.end(), {{Op::PSHM, 1},
                               {Op::LDVV, 1, 1, Op::STVG, 6},
                               {Op::PULM, Op::HPRE, 1, Op::ENDM},
                               {Op::HPCL, 1, 3},
                               {Op::STVV, 1, 1, Op::STVV, 1, 2},
                               {Op::JUMP, 5}});
    return lines;
}

// A fused call meets each way its parts can fail as its instructions do:
// the frame's stores above or below memory, the heap top's sum overflowing,
// the heap full, too few arguments on the stack; and every cycle limit and
// update interval lands on each of its lines in turn.
TEST(EngineDifferential, FusedCallsFailAsTheirInstructionsDo) {
    constexpr DecodedOp kStackArguments = DecodedOp::CallMethod;
    const CallCase kCases[] = {
        {"Fits", CallWithHeapTop(100, 3, {1, 2}, "cc")},
        {"FitsWithComputedArguments", CallWithHeapTop(100, 3, {1, 2}, "xx"), kStackArguments},
        {"FitsWithAComputedThenAConstantArgument", CallWithHeapTop(100, 3, {1, 2}, "xc")},
        {"FitsWithAConstantThenAComputedArgument", CallWithHeapTop(100, 3, {1, 2}, "cx"), kStackArguments},
        {"NoParameters", CallWithHeapTop(100, 3, {}, ""), kStackArguments},
        {"OneParameter", CallWithHeapTop(100, 1, {1}, "c")},
        {"OneComputedParameter", CallWithHeapTop(100, 1, {1}, "x"), kStackArguments},
        {"FrameStoreAboveMemory", CallWithHeapTop(9990, 5, {1, 12}, "cc")},
        {"FrameStoreAboveMemoryComputed", CallWithHeapTop(9990, 5, {1, 12}, "xx"), kStackArguments},
        {"FrameStoreJustAboveMemory", CallWithHeapTop(9989, 5, {1, 12}, "cc")},
        {"FrameStoreAtTheTopOfMemory", CallWithHeapTop(9988, 5, {1, 12}, "xx"), kStackArguments},
        {"FrameStoreBelowMemory", CallWithHeapTop(-3, 5, {1, 2}, "cc")},
        {"FrameStoreJustBelowMemory", CallWithHeapTop(-2, 5, {1, 2}, "cc")},
        {"FrameStoreAtTheBottomOfMemory", CallWithHeapTop(-1, 5, {1, 2}, "cx"), kStackArguments},
        {"HeapTopSumOverflows", CallWithHeapTop(kMax - 2, 5, {1, 2}, "cc")},
        {"HeapTopSumOverflowsBelow", CallWithHeapTop(kMin + 2, -5, {1, 2}, "xc")},
        {"HeapFull", CallWithHeapTop(9998, 5, {1, 2}, "cc")},
        {"HeapFullComputed", CallWithHeapTop(9998, 5, {1, 2}, "xx"), kStackArguments},
        {"HeapJustFull", CallWithHeapTop(9996, 5, {1, 5}, "cc")},
        {"HeapJustFits", CallWithHeapTop(9995, 5, {1, 5}, "cc")},
        {"HeapJustFitsComputed", CallWithHeapTop(9995, 5, {1, 5}, "xx"), kStackArguments},
        {"TooFewArguments", CallWithHeapTop(100, 3, {1, 2}, "c")},
        {"NoArguments", CallWithHeapTop(100, 1, {1}, ""), kStackArguments},
        {"MoreConstantsThanParameters", CallWithHeapTop(100, 3, {1}, "ccc")},
        {"ConstantArgumentsWithJustRoomOnTheStack", ConstantArgumentsWithRoomFor(2)},
        {"ConstantArgumentsWithRoomForOne", ConstantArgumentsWithRoomFor(1)},
        {"ConstantArgumentsWithoutRoomOnTheStack", ConstantArgumentsWithRoomFor(0)},
    };
    for (const CallCase& c : kCases) {
        auto store = BuildPCodeStore(c.lines);
        ASSERT_NE(store, nullptr);
        DecodedProgram decoded;
        decoded.Decode(*store);
        bool fused = false;
        for (std::int32_t i = 0; i < decoded.EmptyLine(); ++i) fused = fused || decoded.code()[i].op == c.call;
        EXPECT_TRUE(fused) << c.name << ": the call should be fused";
        for (const Word interval : {1073741823, 1, 2, 3}) {
            for (std::int64_t limit = 1; limit <= 24; ++limit) {
                RunScript script;
                script.updateInterval = interval;
                script.cycleLimit = limit == 24 ? 20000 : limit;
                script.shown = interval == 1;
                SCOPED_TRACE(std::string(c.name) + " interval " + std::to_string(interval) + " limit " +
                             std::to_string(limit));
                ExpectSameRuns(c.lines, {1, 7}, script);
                if (HasFatalFailure()) return;
            }
        }
    }
}

// The range of heap tops a fused call checks is exactly where HPCL and the
// frame's stores all succeed.
TEST(EngineDifferential, HeapCallTopRangeIsWhereEveryPartOfACallFits) {
    const Word sizes[] = {kMin, -5, 0, 1, 3, 5, 9999, 10001, kMax};
    const std::pair<Word, Word> stores[] = {{1, 2}, {0, 0}, {-3, 5}, {1, 12}, {5, 5}, {kMin, kMax}, {kMax, kMax}};
    std::vector<Word> tops = {kMin, kMin + 1, kMin + 5, kMax - 5, kMax - 1, kMax};
    for (Word top = -20; top <= 20; ++top) tops.push_back(top);
    for (Word top = kMemoryTop - 20; top <= kMemoryTop + 20; ++top) tops.push_back(top);
    for (const Word n : sizes) {
        for (const auto& [lowest, highest] : stores) {
            for (const bool storing : {false, true}) {
                std::int64_t minTop = 0;
                std::int64_t maxTop = 0;
                HeapCallTopRange(n, storing, lowest, highest, minTop, maxTop);
                for (const Word top : tops) {
                    Word newTop = 0;
                    const bool fits = HeapCallTop(1, top, n, newTop) == CallRuleEnd::Done &&
                                      (!storing || (FrameAddressFits(top, lowest) && FrameAddressFits(top, highest)));
                    EXPECT_EQ(top >= minTop && top <= maxTop, fits)
                        << "n " << n << " stores " << lowest << ".." << highest << " (" << storing << ") top " << top;
                }
            }
        }
    }
}

// Everything but the record of the yields.
std::string WithoutYields(const std::string& record) {
    std::istringstream in(record);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("yield ", 0) != 0) out += line + '\n';
    return out;
}

// A run that nobody watches yields far less often under the update flag,
// and computes, draws and ends exactly as a shown one does, on both engines.
TEST(EngineDifferential, RunsWithoutADisplayEndAsShownRunsDo) {
    EnginePair shown;
    EnginePair unseen;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        ProgramGenerator generator(seed);
        const std::string source = generator.Source();
        auto compiler = Compile(source, CompileOptions{});
        ASSERT_TRUE(compiler->compiledOK()) << compiler->errorText() << "\n" << source;
        const Tmethitem& program = compiler->methodTable(0);
        const ProgramEntry entry{program.entry, program.heap};
        RunScript script;
        script.updateInterval = generator.Pick(1, 3000);
        script.cycleLimit = generator.Pick(1, 400000);
        const std::string expected = WithoutYields(shown.fast.Run(compiler->pcode(), entry, script));
        ASSERT_EQ(WithoutYields(shown.reference.Run(compiler->pcode(), entry, script)), expected) << source;
        script.shown = false;
        ASSERT_EQ(WithoutYields(unseen.fast.Run(compiler->pcode(), entry, script)), expected) << source;
        ASSERT_EQ(WithoutYields(unseen.reference.Run(compiler->pcode(), entry, script)), expected) << source;
    }
}

}  // namespace
}  // namespace velkor::test

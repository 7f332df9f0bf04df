/*
 * Checks the instruction table and the PCode store that holds compiled lines of words. The table
 * tests scan every word value from 0 to 255 and compare what LookupInstruction and DispatchNumber
 * give for each. A new opcode must therefore have a mnemonic, its own dispatch number, and counts
 * that fit its kind. The store tests number lines from 1 and emit into a line only after
 * NewPCodeLine has made it. They check the capacities, clearing, blank construction, copying, and
 * how ResolveMethodCalls rewrites marked call lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pcode/pcode_store.h"

namespace velkor {
namespace {

TEST(InstructionTable, KnownAndUnknownValues) {
    EXPECT_EQ(LookupInstruction(Op::LDVV).mnemonic, "LDVV");
    EXPECT_EQ(LookupInstruction(Op::LDVV).operandCount, 2);
    EXPECT_EQ(LookupInstruction(Op::NUL).mnemonic, "NULL");
    EXPECT_FALSE(LookupInstruction(1).IsOpcode());
    EXPECT_FALSE(LookupInstruction(-1).IsOpcode());
    EXPECT_FALSE(LookupInstruction(256).IsOpcode());
    int defined = 0;
    // Only 0 to 255 is scanned, so every instruction counted by InstructionCount must have a word
    // value in that range.
    for (Word v = 0; v < 256; ++v) defined += LookupInstruction(v).IsOpcode() ? 1 : 0;
    EXPECT_EQ(defined, InstructionCount());
}

TEST(InstructionTable, EveryOpcodeHasItsOwnDispatchNumber) {
    std::vector<bool> seen(static_cast<std::size_t>(InstructionCount()), false);
    for (Word v = 0; v < 256; ++v) {
        const InstructionInfo& info = LookupInstruction(v);
        if (!info.IsOpcode()) {
            // Values that are not opcodes all dispatch as NUL. As the checks after the loop show,
            // this includes negative values and values above 255 such as 0x1000 + LDIN.
            EXPECT_EQ(DispatchNumber(v), OpNumber::NUL) << v;
            continue;
        }
        const auto number = static_cast<std::size_t>(DispatchNumber(v));
        ASSERT_LT(number, seen.size()) << info.mnemonic;
        // With numbers below InstructionCount and none repeated, the opcodes cover every dispatch
        // number exactly once.
        EXPECT_FALSE(seen[number]) << info.mnemonic << " shares a dispatch number";
        seen[number] = true;
    }
    EXPECT_EQ(DispatchNumber(-1), OpNumber::NUL);
    EXPECT_EQ(DispatchNumber(0x1000 + Op::LDIN), OpNumber::NUL);
}

TEST(InstructionTable, OnlyTurtleInstructionsTakeArgumentsOrRunOnTheCanvas) {
    EXPECT_EQ(LookupInstruction(Op::FWRD).arguments, 1);
    EXPECT_EQ(LookupInstruction(Op::TOXY).arguments, 2);
    EXPECT_EQ(LookupInstruction(Op::CANV).arguments, 4);
    EXPECT_EQ(LookupInstruction(Op::HOME).kind, InstructionKind::Canvas);
    EXPECT_EQ(LookupInstruction(Op::PNUP).kind, InstructionKind::Engine);
    for (Word v = 0; v < 256; ++v) {
        const InstructionInfo& info = LookupInstruction(v);
        // Engine instructions below PNUP take no turtle arguments, and canvas instructions carry
        // no operand words in the line.
        if (info.kind == InstructionKind::Engine && v < Op::PNUP) {
            EXPECT_EQ(info.arguments, 0) << info.mnemonic;
        }
        if (info.kind == InstructionKind::Canvas) {
            EXPECT_EQ(info.operandCount, 0) << info.mnemonic;
        }
    }
}

TEST(PCodeStore, EmissionStopsAtCapacities) {
    PCodeStore store;
    EXPECT_FALSE(store.EmitWord(1, Op::HALT));  // no line started yet
    ASSERT_TRUE(store.NewPCodeLine());
    // A line holds exactly kMaxLineWords words; the next emit fails and leaves the word count at
    // the limit.
    for (int i = 0; i < kMaxLineWords; ++i) ASSERT_TRUE(store.EmitWord(1, i));
    EXPECT_FALSE(store.EmitWord(1, 99));
    EXPECT_EQ(store.Line(1).wordCount, kMaxLineWords);
    while (store.pcodeLineCount() < kMaxPCodeLines) ASSERT_TRUE(store.NewPCodeLine());
    EXPECT_FALSE(store.NewPCodeLine());
}

TEST(PCodeStore, ClearLeavesNoWordsOfALongerProgram) {
    PCodeStore store;
    store.NewPCodeLine();
    store.NewPCodeLine();
    store.EmitWord(2, Op::LDIN);
    store.EmitWord(2, 7);
    store.MarkCallLine(2);
    store.ClearPCodeStore();
    EXPECT_EQ(store.pcodeLineCount(), 0);
    store.NewPCodeLine();
    store.NewPCodeLine();
    EXPECT_EQ(store.Line(2).wordCount, 0);
    // Words are indexed from 1, so words[1] is where LDIN was emitted.
    EXPECT_EQ(store.Line(2).words[1], 0);
    EXPECT_FALSE(store.Line(2).fixup);
}

bool EveryLineBlank(const PCodeStore& store) {
    for (int line = 0; line <= kMaxPCodeLines; ++line) {
        const Tpcodeline& l = store.Line(line);
        if (l.wordCount != 0 || l.fixup) return false;
        for (Word word : l.words)
            if (word != 0) return false;
    }
    return true;
}

// A store's lines are made blank without being written: a new store must
// read blank even in memory a filled store has just given back, and a copy
// must hold the words.
TEST(PCodeStore, NewStoreIsBlankAndCopyHoldsTheWords) {
    {
        auto filled = std::make_unique<PCodeStore>();
        // This store is freed when the block ends, so the next allocation may reuse memory filled
        // with -1 words.
        while (filled->NewPCodeLine())
            for (int i = 0; i < kMaxLineWords; ++i) filled->EmitWord(filled->pcodeLineCount(), -1);
        filled->MarkCallLine(kMaxPCodeLines);
    }
    auto fresh = std::make_unique<PCodeStore>();
    EXPECT_TRUE(EveryLineBlank(*fresh));

    fresh->NewPCodeLine();
    fresh->EmitWord(1, Op::LDIN);
    fresh->EmitWord(1, 7);
    const PCodeStore copy = *fresh;
    EXPECT_EQ(copy.pcodeLineCount(), 1);
    EXPECT_EQ(copy.Line(1).wordCount, 2);
    EXPECT_EQ(copy.Line(1).words[2], 7);
}

TEST(PCodeStore, ResolveMethodCallsReplacesMarkedMethodNumbers) {
    PCodeStore store;
    store.NewPCodeLine();
    store.EmitWord(1, Op::METH);
    store.EmitWord(1, 0);
    store.MarkCallLine(1);
    store.NewPCodeLine();
    store.EmitWord(2, Op::METH);
    store.EmitWord(2, 1);  // not marked: stays
    const Word entries[] = {3, 7};
    store.ResolveMethodCalls(entries);
    EXPECT_EQ(store.Line(1).words[2], 3);
    EXPECT_EQ(store.Line(2).words[2], 1);
}

}  // namespace
}  // namespace velkor

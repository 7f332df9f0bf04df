/*
 * Builds the run trace one instruction at a time and reads it back as display text. AddTraceRow,
 * called before each instruction, completes the waiting row with the state the previous
 * instruction left and encodes it into fixed-size pages. It then starts a new waiting row that
 * holds only its instruction half. Instruction halves are kept once in instructions_, and rows
 * refer to them by number. Each block of encoded rows begins with a row encoded against an empty
 * row, so Row decodes from the nearest block start.
 */
#include "machine/trace_table.h"

#include <algorithm>
#include <cstdio>

#include "machine/trace_codec.h"

namespace velkor {

namespace {

struct ColumnDesign {
    std::string_view heading;
    int width;
    TraceAlignment alignment;
};

constexpr std::array<ColumnDesign, TraceTable::kColumnCount> kColumns{{
    {"Cycle", 43, TraceAlignment::Centre},
    {"PCode", 43, TraceAlignment::Centre},
    {"Instr", 41, TraceAlignment::Centre},
    {"Param", 43, TraceAlignment::Left},
    {"Flags", 41, TraceAlignment::Centre},
    {"Heap", 37, TraceAlignment::Centre},
    {"Meth", 41, TraceAlignment::Centre},
    {"Stack1", 55, TraceAlignment::Right},
    {"Stack2", 43, TraceAlignment::Right},
    {"Stack3", 43, TraceAlignment::Right},
}};
constexpr std::string_view kHeightHeading = "Height";

// Hexadecimal with at least two upper-case digits; negative values as the
// eight digits of their two's complement.
std::string FormatNumber(Word value, bool hex) {
    if (!hex) return std::to_string(value);
    char buffer[16];
    // The cast to 32 bits shows negatives as eight digits: -1 shows as FFFFFFFF and 10 as 0A.
    std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buffer;
}

std::string FlagsText(const TraceRow& row) {
    std::string text = row.Has(TraceRowBit::PenDown) ? "Pd " : "Pu ";
    text += row.Has(TraceRowBit::Update) ? "U" : "N";
    return text;
}

std::string InstructionText(const TraceRow& row) {
    const InstructionInfo& info = LookupInstruction(row.opcodeWord);
    if (info.IsOpcode()) return std::string(info.mnemonic);
    return "? " + FormatNumber(row.opcodeWord, row.Has(TraceRowBit::InstructionHex));
}

std::string ParamText(const TraceRow& row) {
    std::string text;
    for (int i = 0; i < row.paramCount; ++i) {
        if (i > 0) text += ",";
        text += FormatNumber(row.params[static_cast<std::size_t>(i)],
                             row.Has(TraceRowBit::InstructionHex));
    }
    return text;
}

std::string StackText(const TraceRow& row, int depth) {
    // Shows only as many cells as the stack holds, at most three: height 1 leaves Stack2 and
    // Stack3 empty.
    if (depth >= std::min(row.stackHeight, Word{3})) return "";
    return FormatNumber(row.stackTop[static_cast<std::size_t>(depth)], row.Has(TraceRowBit::StateHex));
}

}  // namespace

void TraceTable::ClearTrace() {
    instructions_.clear();
    instructionAt_.clear();
    pages_.clear();
    // Marking the page as full makes StoreRow open the first page before the first row is written.
    pageUsed_ = kPageBytes;
    blockStarts_.clear();
    stored_ = pending_ = decoded_ = TraceRow{};
    rowCount_ = decodedRow_ = 0;
    nextOffset_ = 0;
    full_ = false;
}

std::size_t TraceTable::StoredBytes() const {
    // Estimates memory in use: allocated pages, reserved vector room, and each map entry as two
    // 32-bit numbers plus two pointers.
    return pages_.size() * kPageBytes + blockStarts_.capacity() * sizeof(std::uint64_t) +
           instructions_.capacity() * sizeof(TraceRow) +
           instructionAt_.size() * (sizeof(std::uint32_t) * 2 + 2 * sizeof(void*));
}

// The same PCode position always holds the same words during a run, so each
// instruction half is kept once and rows refer to it by number.
std::uint32_t TraceTable::InstructionId(const TraceRow& row) {
    // Positions run from 0 to kMaxLineWords, so line times (kMaxLineWords + 1) plus the position
    // gives each PCode position its own key.
    const auto at = static_cast<std::uint32_t>(row.line) * (kMaxLineWords + 1) + row.wordPosition;
    const auto found = instructionAt_.find(at);
    if (found != instructionAt_.end()) {
        const TraceRow& known = instructions_[found->second];
        // When the words at a position differ from the kept ones, a new number is added and the
        // key points at it; the old number stays valid for rows that use it.
        if (known.opcodeWord == row.opcodeWord && known.params == row.params && known.paramCount == row.paramCount)
            return found->second;
    }
    const auto id = static_cast<std::uint32_t>(instructions_.size());
    instructions_.push_back(row);
    instructionAt_[at] = id;
    return id;
}

TraceRow TraceTable::InstructionRow(const PCodeStore& store, int line, int wordPosition, bool hex) {
    TraceRow row;
    row.line = line;
    row.wordPosition = static_cast<std::uint8_t>(wordPosition);
    if (hex) row.bits |= TraceRowBit::InstructionHex;
    if (line >= 0 && line <= kMaxPCodeLines && wordPosition >= 1 && wordPosition <= kMaxLineWords) {
        const Tpcodeline& pcodeLine = store.Line(line);
        row.opcodeWord = pcodeLine.words[static_cast<std::size_t>(wordPosition)];
        const InstructionInfo& info = LookupInstruction(row.opcodeWord);
        int available = kMaxLineWords - wordPosition;
        // Parameters are capped at the words left on the line, so an opcode at the line's last
        // word gets none.
        row.paramCount = static_cast<std::uint8_t>(std::clamp(info.operandCount, 0, available));
        for (int i = 0; i < row.paramCount; ++i)
            row.params[static_cast<std::size_t>(i)] =
                pcodeLine.words[static_cast<std::size_t>(wordPosition + 1 + i)];
    }
    row.instruction = InstructionId(row);
    return row;
}

void TraceTable::WriteState(TraceRow& row, const MachineState& state, bool hex) const {
    row.bits |= TraceRowBit::StateWritten;
    if (hex) row.bits |= TraceRowBit::StateHex;
    if (heightColumn_) row.bits |= TraceRowBit::HeightColumn;
    if (state.penDown) row.bits |= TraceRowBit::PenDown;
    if (state.update) row.bits |= TraceRowBit::Update;
    row.heapTop = state.HeapTop();
    row.methodPointer = state.methodPointer;
    row.methodTop = MachineState::InStack(state.methodPointer)
                        ? state.methodStack[static_cast<std::size_t>(state.methodPointer)]
                        : 0;
    int height = std::clamp(state.stackPointer, 0, kStackTop);
    row.stackHeight = height;
    // Slot `height` holds the top value, so stackTop lists slots height, height - 1 and height -
    // 2.
    for (int depth = 0; depth < 3 && depth < height; ++depth)
        row.stackTop[static_cast<std::size_t>(depth)] =
            state.stack[static_cast<std::size_t>(height - depth)];
}

// Row rowCount_ (complete now) joins the stored bytes.
void TraceTable::StoreRow(const TraceRow& row) {
    const bool blockStart = (rowCount_ - 1) % kBlockRows == 0;
    // A new page opens whenever the longest encoding might not fit, so no row straddles two pages.
    if (pageUsed_ + kMaxEncodedTraceRow > kPageBytes) {
        pages_.push_back(std::make_unique<std::uint8_t[]>(kPageBytes));
        pageUsed_ = 0;
    }
    if (blockStart) blockStarts_.push_back((pages_.size() - 1) * kPageBytes + pageUsed_);
    // Encoding a block's first row against an empty row lets decoding start there without the rows
    // before it.
    pageUsed_ += EncodeTraceRow(row, blockStart ? TraceRow{} : stored_, pages_.back().get() + pageUsed_);
    stored_ = row;
    // Once the pages reach kMaxStoredBytes, AddTraceRow takes no more rows, and the waiting row
    // stays without its state.
    if (pages_.size() * kPageBytes >= kMaxStoredBytes) full_ = true;
}

void TraceTable::AddTraceRow(const PCodeStore& store, int line, int wordPosition,
                             const MachineState& state, bool hex) {
    if (rowCount_ >= kMaxRows || full_) return;
    // The first call has no earlier instruction to complete; every later call stores the waiting
    // row with the state its instruction left.
    if (rowCount_ > 0) {
        WriteState(pending_, state, hex);
        StoreRow(pending_);
    }
    ++rowCount_;
    pending_ = InstructionRow(store, line, wordPosition, hex);
}

// Leaves row `row` (1 to rowCount_ - 1) in decoded_.
void TraceTable::DecodeUpTo(std::int64_t row) const {
    // For example, row kBlockRows + 5 lies in the block that begins at row kBlockRows + 1.
    const std::int64_t blockFirst = (row - 1) / kBlockRows * kBlockRows + 1;
    // Decoding continues from the cached row when it lies in the same block at or before `row`;
    // otherwise it restarts at the block's first row. Reading rows in order therefore decodes each
    // row once.
    if (decodedRow_ < blockFirst || decodedRow_ > row) {
        decodedRow_ = blockFirst - 1;
        decoded_ = TraceRow{};
        nextOffset_ = blockStarts_[static_cast<std::size_t>((row - 1) / kBlockRows)];
    }
    while (decodedRow_ < row) {
        // A row never straddles two pages.
        const std::uint8_t* at = pages_[nextOffset_ / kPageBytes].get() + nextOffset_ % kPageBytes;
        const TraceRow base = decoded_;
        nextOffset_ += DecodeTraceRow(at, base, decoded_);
        ++decodedRow_;
        // This mirrors StoreRow: where the writer opened a new page because the longest encoding
        // might not fit, the reader moves to the start of that page.
        if (nextOffset_ % kPageBytes + kMaxEncodedTraceRow > kPageBytes)
            nextOffset_ = (nextOffset_ / kPageBytes + 1) * kPageBytes;
    }
}

TraceRow TraceTable::Row(std::int64_t row) const {
    // The newest row is kept whole in pending_ and has no encoded bytes.
    if (row == rowCount_) return pending_;
    DecodeUpTo(row);
    // The instruction half comes from the kept row and the state half from the decoded one.
    TraceRow result = instructions_[decoded_.instruction];
    result.bits = decoded_.bits;
    result.heapTop = decoded_.heapTop;
    result.methodTop = decoded_.methodTop;
    result.methodPointer = decoded_.methodPointer;
    result.stackTop = decoded_.stackTop;
    result.stackHeight = decoded_.stackHeight;
    return result;
}

std::string TraceTable::CellText(std::int64_t rowNumber, int column) const {
    if (rowNumber < 1 || rowNumber > rowCount_) return "";
    const TraceRow row = Row(rowNumber);
    switch (column) {
    case 1: return std::to_string(rowNumber);
    case 2: return std::to_string(row.line) + "." + std::to_string(row.wordPosition);
    case 3: return InstructionText(row);
    case 4: return ParamText(row);
    default: break;
    }
    // Columns 5 to 10 stay empty for a row whose state was never written, such as the newest.
    if (!row.Has(TraceRowBit::StateWritten)) return "";
    switch (column) {
    case 5: return FlagsText(row);
    case 6: return std::to_string(row.heapTop);
    case 7: return std::to_string(row.methodTop) + "/" + std::to_string(row.methodPointer);
    case 8: return StackText(row, 0);
    case 9: return StackText(row, 1);
    case 10:
        // Each row carries its own flag, so column 10 follows the choice in force when that row's
        // state was written.
        if (row.Has(TraceRowBit::HeightColumn)) return std::to_string(row.stackHeight);
        return StackText(row, 2);
    default: return "";
    }
}

std::string TraceTable::RowText(std::int64_t row) const {
    std::string text;
    for (int column = 1; column <= kColumnCount; ++column) {
        if (column > 1) text += '\t';
        text += CellText(row, column);
    }
    return text;
}

std::string_view TraceTable::Heading(int column) const {
    if (column < 1 || column > kColumnCount) return "";
    if (column == kColumnCount && heightColumn_) return kHeightHeading;
    return kColumns[static_cast<std::size_t>(column - 1)].heading;
}

int TraceTable::ColumnWidth(int column) {
    if (column < 1 || column > kColumnCount) return 0;
    return kColumns[static_cast<std::size_t>(column - 1)].width;
}

TraceAlignment TraceTable::Alignment(int column) const {
    if (column < 1 || column > kColumnCount) return TraceAlignment::Left;
    if (column == kColumnCount && heightColumn_) return TraceAlignment::Centre;
    return kColumns[static_cast<std::size_t>(column - 1)].alignment;
}

std::string TraceTable::HeadingText() const {
    std::string text;
    for (int column = 1; column <= kColumnCount; ++column) {
        if (column > 1) text += '\t';
        text += Heading(column);
    }
    return text;
}

}  // namespace velkor

/*
 * Lays out the PCode store as a display grid. ShowPCodeListing walks every line once, splitting it
 * into rows of ten words and recording in each row which words begin an instruction; Cell then
 * formats words from that layout. Opcodes are told apart from operands by decoding each line from
 * its first word with the instruction table, so the layout must be rebuilt after the store
 * changes. The display flags change only how words are formatted, not the layout.
 */
#include "diagnostics/pcode_listing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace velkor {
namespace {

// One column for the line number plus one for each word of a row.
constexpr int kMaxListingColumns = PCodeListing::kWordsPerRow + 1;

// A line that ends inside an instruction gets one more row reading
// "Error missing arguments" across these columns.
constexpr int kMissingFirstColumn = 2;
constexpr std::array<std::string_view, 5> kMissingArguments = {"Error", " miss", "ing", "argum", "ents"};
// 2 + 5 gives 7, so a listing with a missing-arguments row is at least seven columns wide.
constexpr int kMissingColumns = kMissingFirstColumn + static_cast<int>(kMissingArguments.size());

bool IsOpcodeValue(Word value) { return value >= 0 && value <= 255; }

// Operand words the instruction starting with this opcode word expects.
int OperandsAfter(Word opcode) {
    const InstructionInfo& info = LookupInstruction(opcode);
    // A word that is no known opcode takes no operands, so decoding treats the next word as
    // another opcode.
    return info.IsOpcode() ? info.operandCount : 0;
}

}  // namespace

std::optional<PCodeDisplay> ParsePCodeNotation(std::string_view name) {
    if (name == "decasm") return PCodeDisplay{false, true};
    if (name == "hexasm") return PCodeDisplay{true, true};
    if (name == "dec") return PCodeDisplay{false, false};
    if (name == "hex") return PCodeDisplay{true, false};
    return std::nullopt;
}

std::string FormatPCodeNumber(Word value, bool pcodeHex) {
    if (!pcodeHex) return std::to_string(value);
    char text[16];
    // The unsigned cast shows -1 as FFFFFFFF rather than with a sign; 10 shows as 0A.
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}

std::string_view PCodeListingFontName(bool pcodeHex) { return pcodeHex ? "Arial Narrow" : "Courier New"; }

void PCodeListing::ShowPCodeListing() {
    rows_.clear();
    columns_ = 1;
    for (int line = 1; line <= store_.pcodeLineCount(); ++line) {
        const Tpcodeline& code = store_.Line(line);
        const int words = std::clamp(code.wordCount, 0, kMaxLineWords);
        // A line of 4 words needs 5 columns; a line of 25 words is capped at 11 columns and spread
        // over three rows.
        columns_ = std::max(columns_, std::min(words + 1, kMaxListingColumns));
        // Decoded as the machine reads it: an opcode, then its operands.
        int pending = 0;
        for (int w = 1; w <= words; ++w) {
            // Word 12 falls in column 1 of the line's second row, which is grid column 2.
            const int column = (w - 1) % kWordsPerRow;
            if (column == 0) rows_.push_back({line, w, 0});
            // pending carries over row breaks, so an instruction's operands may continue on the
            // next row.
            if (pending > 0) {
                --pending;
            } else {
                // Bit c marks the word shown in grid column c + 1.
                rows_.back().opcodeMask |= static_cast<std::uint16_t>(1u << column);
                pending = OperandsAfter(code.words[static_cast<std::size_t>(w)]);
            }
        }
        // Operands still owed at the end of the line add a row with firstWord 0, which Cell
        // recognises as the missing-arguments row.
        if (pending > 0) {
            rows_.push_back({line, 0, 0});
            columns_ = std::max(columns_, kMissingColumns);
        }
    }
}

ColumnInfo PCodeListing::Column(int column) const {
    if (column == 0) return {"PCode", 40, CellAlignment::Center};
    return {"." + std::to_string(column), 39, CellAlignment::Center};
}

std::string PCodeListing::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns_) return {};
    const RowStart& start = rows_[static_cast<std::size_t>(row)];
    if (start.firstWord == 0) {
        const int piece = column - kMissingFirstColumn;
        if (piece < 0 || piece >= static_cast<int>(kMissingArguments.size())) return {};
        return std::string(kMissingArguments[static_cast<std::size_t>(piece)]);
    }
    // Only a line's first row shows its number; its continuation rows show "...".
    if (column == 0) return start.firstWord == 1 ? FormatPCodeNumber(start.line, display_.pcodeHex) : "...";
    return WordCell(start, column);
}

// Whether the word stands as an opcode or an operand was settled when the
// rows were laid out.
std::string PCodeListing::WordCell(const RowStart& start, int column) const {
    if (!store_.ValidLine(start.line)) return {};
    const Tpcodeline& code = store_.Line(start.line);
    // With firstWord 11, grid column 3 reads word 13.
    const int target = start.firstWord + column - 1;
    // Past the line's last word, as on a partly filled final row, the cell is blank.
    if (target > std::min(code.wordCount, kMaxLineWords)) return {};
    const Word value = code.words[static_cast<std::size_t>(target)];
    if ((start.opcodeMask & (1u << (column - 1))) == 0) return FormatPCodeNumber(value, display_.pcodeHex);
    if (!IsOpcodeValue(value)) return "?? " + FormatPCodeNumber(value, display_.pcodeHex);
    const InstructionInfo& info = LookupInstruction(value);
    if (!info.IsOpcode()) return "? " + FormatPCodeNumber(value, display_.pcodeHex);
    if (display_.pcodeAssembler) return std::string(info.mnemonic);
    return FormatPCodeNumber(value, display_.pcodeHex);
}

}  // namespace velkor

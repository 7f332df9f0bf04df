#pragma once
// The PCode listing: the PCode store shown one grid row per PCode line (more
// for lines of over ten words), in decimal or hexadecimal, as machine code or
// with assembler mnemonics. Column 0 holds the line number ("..." on
// continuation rows); columns 1 to 10 hold the words.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/table_view.h"
#include "pcode/pcode_store.h"

namespace velkor {

// The two flags behind the four notations; the run trace shares them.
struct PCodeDisplay {
    bool pcodeHex = false;
    bool pcodeAssembler = true;  // decimal assembler is the starting notation

    bool operator==(const PCodeDisplay&) const = default;
};

// "decasm", "hexasm", "dec" or "hex"; nothing for any other name.
std::optional<PCodeDisplay> ParsePCodeNotation(std::string_view name);

// Signed decimal, or the 32-bit pattern in upper-case hexadecimal of at
// least two digits without prefix.
std::string FormatPCodeNumber(Word value, bool pcodeHex);

// The listing's font, which the run trace grid takes over.
std::string_view PCodeListingFontName(bool pcodeHex);

class PCodeListing : public TableView {
public:
    static constexpr int kWordsPerRow = 10;

    explicit PCodeListing(const PCodeStore& store) : store_(store) {}

    // Re-reads the store's layout; call after the store changed.
    void ShowPCodeListing();

    void SetDisplay(PCodeDisplay display) { display_ = display; }
    PCodeDisplay Display() const { return display_; }

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    int ColumnCount() const override { return columns_; }
    ColumnInfo Column(int column) const override;
    std::string Cell(int row, int column) const override;
    int FixedColumnCount() const override { return 1; }
    void Refresh() override { ShowPCodeListing(); }
    // No rows until the next refresh (a new or loaded program).
    void Clear() { rows_.clear(); columns_ = 1; }

private:
    struct RowStart {
        int line = 0;
        int firstWord = 0;            // 1, 11, 21, 31 or 41; 0 on a missing-arguments row
        std::uint16_t opcodeMask = 0;  // bit c - 1 set when the word in column c stands as an opcode
    };

    std::string WordCell(const RowStart& row, int column) const;

    const PCodeStore& store_;
    PCodeDisplay display_;
    std::vector<RowStart> rows_;
    int columns_ = 1;
};

}  // namespace velkor

/*
 * Maps each word value to its mnemonic and operand count. kInstructions lists every opcode once;
 * BuildTable spreads it over a 256-entry table indexed by value, leaving unlisted values as no
 * opcode, and LookupInstruction answers any word from that table.
 */
#include "pcode/instructions.h"

#include <array>

namespace velkor {
namespace {

struct Entry {
    Word opcode;
    std::string_view mnemonic;
    int operands;
};

// Opcode values come from Op, all within 0 to 255, so each entry can index the table directly.
constexpr Entry kInstructions[] = {
    {Op::NUL, "NULL", 0},
    {Op::LDIN, "LDIN", 1}, {Op::LDVG, "LDVG", 1}, {Op::LDVV, "LDVV", 2}, {Op::LDVR, "LDVR", 2},
    {Op::LDAG, "LDAG", 1}, {Op::LDAV, "LDAV", 2}, {Op::LDAR, "LDAR", 2},
    {Op::STVG, "STVG", 1}, {Op::STVV, "STVV", 2}, {Op::STVR, "STVR", 2}, {Op::STAR, "STAR", 2},
    {Op::ZERO, "ZERO", 2},
    {Op::JUMP, "JUMP", 1}, {Op::IFNO, "IFNO", 1}, {Op::METH, "METH", 1}, {Op::ENDM, "ENDM", 0},
    {Op::HPCL, "HPCL", 2}, {Op::HPRE, "HPRE", 1}, {Op::PSHM, "PSHM", 1}, {Op::PULM, "PULM", 0},
    {Op::HALT, "HALT", 0},
    {Op::PNUP, "PNUP", 0}, {Op::PNDN, "PNDN", 0}, {Op::UDAT, "UDAT", 0}, {Op::NDAT, "NDAT", 0},
    {Op::HOME, "HOME", 0}, {Op::RMBR, "RMBR", 0},
    {Op::FWRD, "FWRD", 0}, {Op::BACK, "BACK", 0}, {Op::LEFT, "LEFT", 0}, {Op::RGHT, "RGHT", 0},
    {Op::SETX, "SETX", 0}, {Op::SETY, "SETY", 0}, {Op::THIK, "THIK", 0}, {Op::COLR, "COLR", 0},
    {Op::RNDC, "RNDC", 0}, {Op::BLNK, "BLNK", 0}, {Op::WAIT, "WAIT", 0},
    {Op::CIRC, "CIRC", 0}, {Op::BLOT, "BLOT", 0}, {Op::POLY, "POLY", 0}, {Op::FILL, "FILL", 0},
    {Op::FRGT, "FRGT", 0},
    {Op::MVXY, "MVXY", 0}, {Op::DRXY, "DRXY", 0}, {Op::TOXY, "TOXY", 0}, {Op::CANV, "CANV", 0},
    {Op::NEG, "NEG", 0}, {Op::RAND, "RAND", 0}, {Op::NOT, "NOT", 0},
    {Op::PLUS, "PLUS", 0}, {Op::SUBT, "SUBT", 0}, {Op::MULT, "MULT", 0}, {Op::DIV, "DIV", 0},
    {Op::MOD, "MOD", 0},
    {Op::AND, "AND", 0}, {Op::OR, "OR", 0}, {Op::XOR, "XOR", 0},
    {Op::EQUL, "EQUL", 0}, {Op::NOEQ, "NOEQ", 0}, {Op::LESS, "LESS", 0}, {Op::MORE, "MORE", 0},
    {Op::LSEQ, "LSEQ", 0}, {Op::MREQ, "MREQ", 0},
    {Op::LDRJ, "LDRJ", 0}, {Op::PLRJ, "PLRJ", 0}, {Op::LDHT, "LDHT", 0}, {Op::STHT, "STHT", 0},
    {Op::LDHB, "LDHB", 1}, {Op::STHB, "STHB", 1},
};

constexpr InstructionInfo kNoOpcode{"", -1};

// Filling first means a value absent from kInstructions, such as 0x17, reads back with an empty
// mnemonic and operand count -1.
std::array<InstructionInfo, 256> BuildTable() {
    std::array<InstructionInfo, 256> table;
    table.fill(kNoOpcode);
    for (const Entry& e : kInstructions) table[e.opcode] = {e.mnemonic, e.operands};
    return table;
}

const std::array<InstructionInfo, 256> kTable = BuildTable();

}  // namespace

// Example: 0x12 gives LDVV with 2 operands; -1 or 256 gives no opcode without touching the table.
const InstructionInfo& LookupInstruction(Word value) {
    if (value < 0 || value > 255) return kNoOpcode;
    return kTable[static_cast<std::size_t>(value)];
}

int InstructionCount() { return static_cast<int>(std::size(kInstructions)); }

}  // namespace velkor

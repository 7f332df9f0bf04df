#pragma once
// The Turtle machine's instruction set: opcode values, mnemonics and
// operand counts. Shared by the compiler (emission), the machine (dispatch),
// the PCode listing, the run trace and the PCode file.
#include <cstdint>
#include <string_view>

namespace velkor {

using Word = std::int32_t;

// Opcode values. NULL is spelled NUL here because NULL is a C macro.
namespace Op {
enum : Word {
    NUL = 0x00,
    LDIN = 0x10, LDVG = 0x11, LDVV = 0x12, LDVR = 0x13, LDAG = 0x14, LDAV = 0x15, LDAR = 0x16,
    STVG = 0x21, STVV = 0x22, STVR = 0x23, STAR = 0x26, ZERO = 0x27,
    JUMP = 0x30, IFNO = 0x31, METH = 0x32, ENDM = 0x33, HPCL = 0x34, HPRE = 0x35,
    PSHM = 0x36, PULM = 0x37, HALT = 0x38,
    PNUP = 0x40, PNDN = 0x41, UDAT = 0x42, NDAT = 0x43,
    HOME = 0x50, RMBR = 0x51,
    FWRD = 0x60, BACK = 0x61, LEFT = 0x62, RGHT = 0x63, SETX = 0x64, SETY = 0x65,
    THIK = 0x66, COLR = 0x67, RNDC = 0x68, BLNK = 0x69, WAIT = 0x6A,
    CIRC = 0x70, BLOT = 0x71, POLY = 0x72, FILL = 0x73, FRGT = 0x74,
    MVXY = 0x80, DRXY = 0x81, TOXY = 0x82, CANV = 0x88,
    NEG = 0x90, RAND = 0x91, NOT = 0xA0,
    PLUS = 0xB0, SUBT = 0xB1, MULT = 0xB2, DIV = 0xB3, MOD = 0xB4,
    AND = 0xC0, OR = 0xC1, XOR = 0xC2,
    EQUL = 0xD0, NOEQ = 0xD1, LESS = 0xD2, MORE = 0xD3, LSEQ = 0xD4, MREQ = 0xD5,
    LDRJ = 0xE0, PLRJ = 0xE1, LDHT = 0xE2, STHT = 0xE3, LDHB = 0xE4, STHB = 0xE5,
};
}  // namespace Op

struct InstructionInfo {
    std::string_view mnemonic;  // empty when the value is no opcode
    int operandCount;           // 0, 1 or 2; -1 when the value is no opcode
    bool IsOpcode() const { return operandCount >= 0; }
};

// Table entry for any word; values outside 0..255 and unused values in
// 0..255 come back as "no opcode".
const InstructionInfo& LookupInstruction(Word value);

// Number of defined opcodes (70).
int InstructionCount();

}  // namespace velkor

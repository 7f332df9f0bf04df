#pragma once
// The Turtle machine's instruction set: one table from which the opcode
// values, mnemonics, operand counts, the engine's dispatch numbers, the
// canvas classification and the turtle commands' argument counts all come.
// Shared by the compiler (emission, command table), the machine (dispatch),
// the PCode listing, the run trace and the PCode file. Adding an instruction
// means one row here plus its effect in the engine.
#include <array>
#include <cstdint>
#include <string_view>

namespace velkor {

using Word = std::int32_t;

// What executes an instruction: the engine's own loop, or the canvas (the
// turtle and drawing instructions, which cost far more than a dispatch and
// run out of the hot loop).
enum class InstructionKind : std::uint8_t { Engine, Canvas };

// X(name, opcode, mnemonic, operands, arguments, kind): operands are the
// words following the opcode; arguments are the values a turtle command
// takes from the evaluation stack (its parameters in a program; 0 for the
// instructions no command compiles to). NULL is spelled NUL because NULL is
// a C macro.
#define VELKOR_INSTRUCTION_TABLE(X)          \
    X(NUL, 0x00, "NULL", 0, 0, Engine)       \
    X(LDIN, 0x10, "LDIN", 1, 0, Engine)      \
    X(LDVG, 0x11, "LDVG", 1, 0, Engine)      \
    X(LDVV, 0x12, "LDVV", 2, 0, Engine)      \
    X(LDVR, 0x13, "LDVR", 2, 0, Engine)      \
    X(LDAG, 0x14, "LDAG", 1, 0, Engine)      \
    X(LDAV, 0x15, "LDAV", 2, 0, Engine)      \
    X(LDAR, 0x16, "LDAR", 2, 0, Engine)      \
    X(STVG, 0x21, "STVG", 1, 0, Engine)      \
    X(STVV, 0x22, "STVV", 2, 0, Engine)      \
    X(STVR, 0x23, "STVR", 2, 0, Engine)      \
    X(STAR, 0x26, "STAR", 2, 0, Engine)      \
    X(ZERO, 0x27, "ZERO", 2, 0, Engine)      \
    X(JUMP, 0x30, "JUMP", 1, 0, Engine)      \
    X(IFNO, 0x31, "IFNO", 1, 0, Engine)      \
    X(METH, 0x32, "METH", 1, 0, Engine)      \
    X(ENDM, 0x33, "ENDM", 0, 0, Engine)      \
    X(HPCL, 0x34, "HPCL", 2, 0, Engine)      \
    X(HPRE, 0x35, "HPRE", 1, 0, Engine)      \
    X(PSHM, 0x36, "PSHM", 1, 0, Engine)      \
    X(PULM, 0x37, "PULM", 0, 0, Engine)      \
    X(HALT, 0x38, "HALT", 0, 0, Engine)      \
    X(PNUP, 0x40, "PNUP", 0, 0, Engine)      \
    X(PNDN, 0x41, "PNDN", 0, 0, Engine)      \
    X(UDAT, 0x42, "UDAT", 0, 0, Engine)      \
    X(NDAT, 0x43, "NDAT", 0, 0, Engine)      \
    X(HOME, 0x50, "HOME", 0, 0, Canvas)      \
    X(RMBR, 0x51, "RMBR", 0, 0, Canvas)      \
    X(FWRD, 0x60, "FWRD", 0, 1, Canvas)      \
    X(BACK, 0x61, "BACK", 0, 1, Canvas)      \
    X(LEFT, 0x62, "LEFT", 0, 1, Canvas)      \
    X(RGHT, 0x63, "RGHT", 0, 1, Canvas)      \
    X(SETX, 0x64, "SETX", 0, 1, Canvas)      \
    X(SETY, 0x65, "SETY", 0, 1, Canvas)      \
    X(THIK, 0x66, "THIK", 0, 1, Canvas)      \
    X(COLR, 0x67, "COLR", 0, 1, Canvas)      \
    X(RNDC, 0x68, "RNDC", 0, 1, Canvas)      \
    X(BLNK, 0x69, "BLNK", 0, 1, Canvas)      \
    X(WAIT, 0x6A, "WAIT", 0, 1, Canvas)      \
    X(CIRC, 0x70, "CIRC", 0, 1, Canvas)      \
    X(BLOT, 0x71, "BLOT", 0, 1, Canvas)      \
    X(POLY, 0x72, "POLY", 0, 1, Canvas)      \
    X(FILL, 0x73, "FILL", 0, 1, Canvas)      \
    X(FRGT, 0x74, "FRGT", 0, 1, Canvas)      \
    X(MVXY, 0x80, "MVXY", 0, 2, Canvas)      \
    X(DRXY, 0x81, "DRXY", 0, 2, Canvas)      \
    X(TOXY, 0x82, "TOXY", 0, 2, Canvas)      \
    X(CANV, 0x88, "CANV", 0, 4, Canvas)      \
    X(NEG, 0x90, "NEG", 0, 0, Engine)        \
    X(RAND, 0x91, "RAND", 0, 0, Engine)      \
    X(NOT, 0xA0, "NOT", 0, 0, Engine)        \
    X(PLUS, 0xB0, "PLUS", 0, 0, Engine)      \
    X(SUBT, 0xB1, "SUBT", 0, 0, Engine)      \
    X(MULT, 0xB2, "MULT", 0, 0, Engine)      \
    X(DIV, 0xB3, "DIV", 0, 0, Engine)        \
    X(MOD, 0xB4, "MOD", 0, 0, Engine)        \
    X(AND, 0xC0, "AND", 0, 0, Engine)        \
    X(OR, 0xC1, "OR", 0, 0, Engine)          \
    X(XOR, 0xC2, "XOR", 0, 0, Engine)        \
    X(EQUL, 0xD0, "EQUL", 0, 0, Engine)      \
    X(NOEQ, 0xD1, "NOEQ", 0, 0, Engine)      \
    X(LESS, 0xD2, "LESS", 0, 0, Engine)      \
    X(MORE, 0xD3, "MORE", 0, 0, Engine)      \
    X(LSEQ, 0xD4, "LSEQ", 0, 0, Engine)      \
    X(MREQ, 0xD5, "MREQ", 0, 0, Engine)      \
    X(LDRJ, 0xE0, "LDRJ", 0, 0, Engine)      \
    X(PLRJ, 0xE1, "PLRJ", 0, 0, Engine)      \
    X(LDHT, 0xE2, "LDHT", 0, 0, Engine)      \
    X(STHT, 0xE3, "STHT", 0, 0, Engine)      \
    X(LDHB, 0xE4, "LDHB", 1, 0, Engine)      \
    X(STHB, 0xE5, "STHB", 1, 0, Engine)

// Opcode values.
namespace Op {
#define VELKOR_OPCODE_VALUE(name, opcode, mnemonic, operands, arguments, kind) name = opcode,
enum : Word { VELKOR_INSTRUCTION_TABLE(VELKOR_OPCODE_VALUE) };
#undef VELKOR_OPCODE_VALUE
}  // namespace Op

// Dense numbers in table order: the engine dispatches on these, so that its
// switch is a single jump table. Words that are no opcode share NULL's
// number 0, since both do nothing.
enum class OpNumber : std::uint8_t {
#define VELKOR_OPCODE_NUMBER(name, opcode, mnemonic, operands, arguments, kind) name,
    VELKOR_INSTRUCTION_TABLE(VELKOR_OPCODE_NUMBER)
#undef VELKOR_OPCODE_NUMBER
};

struct InstructionInfo {
    std::string_view mnemonic;  // empty when the value is no opcode
    int operandCount;           // 0, 1 or 2; -1 when the value is no opcode
    int arguments = 0;          // values a turtle command takes from the stack
    InstructionKind kind = InstructionKind::Engine;
    OpNumber number = OpNumber::NUL;
    bool IsOpcode() const { return operandCount >= 0; }
};

namespace instruction_table {
inline constexpr InstructionInfo kNoOpcode{"", -1};

inline constexpr std::array<InstructionInfo, 256> kByValue = [] {
    std::array<InstructionInfo, 256> table{};
    table.fill(kNoOpcode);
#define VELKOR_OPCODE_ROW(name, opcode, mnemonic, operands, arguments, kind) \
    table[opcode] = {mnemonic, operands, arguments, InstructionKind::kind, OpNumber::name};
    VELKOR_INSTRUCTION_TABLE(VELKOR_OPCODE_ROW)
#undef VELKOR_OPCODE_ROW
    return table;
}();

#define VELKOR_OPCODE_ONE(name, opcode, mnemonic, operands, arguments, kind) +1
inline constexpr int kCount = 0 VELKOR_INSTRUCTION_TABLE(VELKOR_OPCODE_ONE);
#undef VELKOR_OPCODE_ONE
}  // namespace instruction_table

// Table entry for any word; values outside 0..255 and unused values in
// 0..255 come back as "no opcode".
constexpr const InstructionInfo& LookupInstruction(Word value) {
    if (value < 0 || value > 255) return instruction_table::kNoOpcode;
    return instruction_table::kByValue[static_cast<std::size_t>(value)];
}

// The dispatch number of any word (NULL's for a word that is no opcode).
inline OpNumber DispatchNumber(Word value) {
    return static_cast<std::uint32_t>(value) <= 255u
               ? instruction_table::kByValue[static_cast<std::size_t>(value)].number
               : OpNumber::NUL;
}

// Number of defined opcodes.
constexpr int InstructionCount() { return instruction_table::kCount; }

}  // namespace velkor

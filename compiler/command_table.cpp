/*
 * Defines the fixed list of turtle commands, including their short aliases, and finds one by name.
 * Each row takes its parameter count from the instruction table through Command, so a command's
 * parameter count cannot drift from its opcode's argument count. FindCommand scans in table order
 * and returns the first row whose name matches exactly, or nullptr.
 */
#include "compiler/command_table.h"

#include <array>

namespace velkor {

namespace {
// A command takes as many parameters as its instruction takes arguments.
constexpr CommandInfo Command(std::string_view name, Word opcode) {
    // Runs at compile time because kCommands is constexpr, so LookupInstruction must be usable in
    // a constant expression.
    return {name, opcode, LookupInstruction(opcode).arguments};
}

// Eleven lines of three rows give the 33 entries; the array size must change whenever a row is
// added or removed.
constexpr std::array<CommandInfo, 33> kCommands = {{
    Command("penup", Op::PNUP),     Command("pu", Op::PNUP),        Command("pendown", Op::PNDN),
    Command("pd", Op::PNDN),        Command("update", Op::UDAT),    Command("noupdate", Op::NDAT),
    Command("home", Op::HOME),      Command("remember", Op::RMBR),  Command("forward", Op::FWRD),
    Command("fd", Op::FWRD),        Command("back", Op::BACK),      Command("bk", Op::BACK),
    Command("left", Op::LEFT),      Command("lt", Op::LEFT),        Command("right", Op::RGHT),
    Command("rt", Op::RGHT),        Command("setx", Op::SETX),      Command("sety", Op::SETY),
    Command("thickness", Op::THIK), Command("colour", Op::COLR),    Command("color", Op::COLR),
    Command("randcol", Op::RNDC),   Command("blank", Op::BLNK),     Command("pause", Op::WAIT),
    Command("circle", Op::CIRC),    Command("blot", Op::BLOT),      Command("polyline", Op::POLY),
    Command("polygon", Op::FILL),   Command("forget", Op::FRGT),    Command("movexy", Op::MVXY),
    Command("drawxy", Op::DRXY),    Command("setxy", Op::TOXY),     Command("canvas", Op::CANV),
}};
}  // namespace

std::span<const CommandInfo> CommandTable() { return kCommands; }

const CommandInfo* FindCommand(std::string_view name) {
    // Linear scan with an exact, case-sensitive comparison, so "fd" returns the FWRD row while
    // "FD" returns nullptr.
    for (const CommandInfo& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace velkor

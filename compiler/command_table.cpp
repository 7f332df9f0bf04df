#include "compiler/command_table.h"

#include <array>

namespace velkor {

namespace {
constexpr std::array<CommandInfo, 33> kCommands = {{
    {"penup", Op::PNUP, 0},     {"pu", Op::PNUP, 0},        {"pendown", Op::PNDN, 0},
    {"pd", Op::PNDN, 0},        {"update", Op::UDAT, 0},    {"noupdate", Op::NDAT, 0},
    {"home", Op::HOME, 0},      {"remember", Op::RMBR, 0},  {"forward", Op::FWRD, 1},
    {"fd", Op::FWRD, 1},        {"back", Op::BACK, 1},      {"bk", Op::BACK, 1},
    {"left", Op::LEFT, 1},      {"lt", Op::LEFT, 1},        {"right", Op::RGHT, 1},
    {"rt", Op::RGHT, 1},        {"setx", Op::SETX, 1},      {"sety", Op::SETY, 1},
    {"thickness", Op::THIK, 1}, {"colour", Op::COLR, 1},    {"color", Op::COLR, 1},
    {"randcol", Op::RNDC, 1},   {"blank", Op::BLNK, 1},     {"pause", Op::WAIT, 1},
    {"circle", Op::CIRC, 1},    {"blot", Op::BLOT, 1},      {"polyline", Op::POLY, 1},
    {"polygon", Op::FILL, 1},   {"forget", Op::FRGT, 1},    {"movexy", Op::MVXY, 2},
    {"drawxy", Op::DRXY, 2},    {"setxy", Op::TOXY, 2},     {"canvas", Op::CANV, 4},
}};
}  // namespace

std::span<const CommandInfo> CommandTable() { return kCommands; }

const CommandInfo* FindCommand(std::string_view name) {
    for (const CommandInfo& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace velkor

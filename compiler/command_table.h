#pragma once
// The built-in turtle commands, in the order they are tried, with their
// opcodes and parameter counts. Aliases are rows of their own.
#include <span>
#include <string_view>

#include "pcode/instructions.h"

namespace velkor {

struct CommandInfo {
    std::string_view name;
    Word opcode;
    int parameters;
};

std::span<const CommandInfo> CommandTable();

// Row of the command table with this name, or nullptr.
const CommandInfo* FindCommand(std::string_view name);

}  // namespace velkor

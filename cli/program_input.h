#pragma once
// Reading the program file named on the command line.
#include <optional>
#include <string>
#include <vector>

namespace velkor {

// The program's lines read as a program file; on failure prints the reason
// to standard error and returns nothing (exit with kExitNoInput).
std::optional<std::vector<std::string>> ReadProgramForCli(const std::string& path);

}  // namespace velkor

#pragma once
// Reading the program named on the command line: a program file, "-" for
// standard input, or the name of a built-in program file installed with
// Velkor.
#include <optional>
#include <string>
#include <vector>

#include "files/program_file.h"

namespace velkor {

// The program's lines read as a program file, or why they cannot be.
ProgramReadResult ReadProgramInput(const std::string& path);

// The program's lines read as a program file; on failure prints the reason
// to standard error and returns nothing (exit with kExitNoInput).
std::optional<std::vector<std::string>> ReadProgramForCli(const std::string& path);

// The folder of the built-in program files shipped with this executable.
std::string BuiltinProgramsFolder();

}  // namespace velkor

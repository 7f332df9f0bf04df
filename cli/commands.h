#pragma once
// The subcommands of velkor-cli. Each takes the arguments after its own
// name and returns the process exit status. Each lives in its own file.
#include <string>
#include <vector>

namespace velkor {

using CliArgs = std::vector<std::string>;

int RunCompileCommand(const CliArgs& args);  // compile_command.cpp
int RunRunCommand(const CliArgs& args);      // run_command.cpp
int RunFormatCommand(const CliArgs& args);   // format_command.cpp
int RunGradeCommand(const CliArgs& args);    // grade/grade_command.cpp

}  // namespace velkor

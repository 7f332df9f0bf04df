#include "cli/program_input.h"

#include <iostream>

#include "files/program_file.h"

namespace velkor {

std::optional<std::vector<std::string>> ReadProgramForCli(const std::string& path) {
    ProgramReadResult read = ReadProgramFile(path);
    if (!read.ok()) {
        std::cerr << "velkor-cli: " << read.error << "\n";
        return std::nullopt;
    }
    return std::move(read.lines);
}

}  // namespace velkor

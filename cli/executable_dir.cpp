/*
 * Finds the running program's folder from the /proc/self/exe link; when that link cannot be read,
 * it returns an empty text.
 */
#include "cli/executable_dir.h"

#include <filesystem>

#include "editor/program_editor.h"

namespace velkor {

std::string ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : ProgDirFromExecutable(executable.string());
}

}  // namespace velkor

#include "cli/program_input.h"

#include <iostream>
#include <iterator>

#include "cli/executable_dir.h"
#include "files/file_io.h"
#include "files/path_names.h"
#include "files/shared_files.h"

namespace velkor {
namespace {

constexpr const char* kStandardInput = "-";

ProgramReadResult ReadStandardInput() {
    std::string bytes;
    char buffer[65536];
    // One byte past the limit is enough to know the input is too large.
    while (bytes.size() <= kMaxProgramFileBytes && std::cin.read(buffer, sizeof buffer).gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
    if (bytes.size() > kMaxProgramFileBytes) return {{}, "\"standard input\" is too large to be a program file"};
    return ReadProgramBytes(bytes, "standard input");
}

// Built-in programs are looked for in the current folder too when the
// executable's own folder is unknown.
std::string ProgramsBaseDir() {
    const std::string dir = ExecutableDir();
    return dir.empty() ? "./" : dir;
}

// A bare name that is not in the current folder may name a built-in program
// file shipped beside the executable or in the install prefix's share folder.
std::string ProgramPath(const std::string& path) {
    if (HasDirectoryPart(path) || FileExists(path)) return path;
    const std::string builtin = FindSharedFile(ProgramsBaseDir(), kBuiltinProgramsFolder + path);
    return FileExists(builtin) ? builtin : path;
}

}  // namespace

std::string BuiltinProgramsFolder() {
    // Any one of the files tells where they all are.
    return DirectoryPart(FindSharedFile(ProgramsBaseDir(), std::string(kBuiltinProgramsFolder) + "skeleton.tgj"));
}

ProgramReadResult ReadProgramInput(const std::string& path) {
    return path == kStandardInput ? ReadStandardInput() : ReadProgramFile(ProgramPath(path));
}

std::optional<std::vector<std::string>> ReadProgramForCli(const std::string& path) {
    ProgramReadResult read = ReadProgramInput(path);
    if (!read.ok()) {
        std::cerr << "velkor-cli: " << read.error << "\n";
        return std::nullopt;
    }
    return std::move(read.lines);
}

}  // namespace velkor

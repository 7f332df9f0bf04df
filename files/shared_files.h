#pragma once
// The files Velkor ships with its executables (the help file, the built-in
// programs as program files, the icon). A build folder or a portable copy
// keeps them beside the executable; an installed copy keeps them in the
// install prefix's share folder, found from the executable's own directory
// so no environment variable is needed.
#include <string>

namespace velkor {

// The share folder as seen from the executable's directory, with a
// trailing delimiter ("../share/velkor/" for the usual layout).
extern const char* const kSharedFolderFromExecutable;

// progDir + name when that file exists, else the file in the share folder
// when that exists (its path without "..": "/usr/share/velkor/Velkor.hlp"),
// else progDir + name (so a message names the usual place).
std::string FindSharedFile(const std::string& progDir, const std::string& name);

// The folder of the built-in program files, with a trailing delimiter.
inline constexpr const char* kBuiltinProgramsFolder = "programs/";

}  // namespace velkor

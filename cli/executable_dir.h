#pragma once
// Where the running velkor-cli sits: the files it ships with are found
// from there, never from the current folder.
#include <string>

namespace velkor {

// The executable's folder with a trailing delimiter, or an empty text when
// the system cannot tell.
std::string ExecutableDir();

}  // namespace velkor

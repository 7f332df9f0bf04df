#pragma once
// Standard output for every velkor-cli command. std::cout writes through a
// buffer onto descriptor 1 that keeps the first failed write: a full disk,
// /dev/full, a file-size limit (SIGXFSZ is ignored, so such a write fails
// with "File too large" instead of ending the process). main installs it
// before any command and finishes it afterwards, where a failure becomes
// exit status 74 with the system's reason on standard error.
#include <string_view>

namespace velkor {

// Puts the checked buffer under std::cout.
void InstallStandardOutput();

// A write to standard output has failed: a long output (the trace) stops.
bool StandardOutputFailed();

// Flushes standard output; the command's status when everything was
// written, else kExitIoError after printing why.
int FinishStandardOutput(int commandStatus);

}  // namespace velkor

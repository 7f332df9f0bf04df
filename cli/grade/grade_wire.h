#pragma once
// How a grading process hands its results to velkor-cli: rows and runs
// as length-framed messages over a socket.
#include <string>
#include <string_view>

#include "cli/grade/grade_run.h"

namespace velkor {

std::string EncodeRun(const GradedRun& run);
// False when the bytes are not a whole run.
bool DecodeRun(std::string_view bytes, GradedRun& run);

// Sends and receives one message; false when the other end has gone.
bool SendMessage(int fd, std::string_view bytes);
bool ReceiveMessage(int fd, std::string& bytes);

}  // namespace velkor

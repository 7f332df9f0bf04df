#pragma once
// The exit statuses of velkor-cli (64 and above from sysexits).

namespace velkor {

constexpr int kExitOk = 0;
constexpr int kExitCompileError = 1;
constexpr int kExitRunError = 2;
constexpr int kExitStopped = 3;
constexpr int kExitNeverReached = 4;
constexpr int kExitNotAllSame = 5;  // grade: some submission is not the same as the model
constexpr int kExitUsage = 64;
constexpr int kExitNoInput = 66;
constexpr int kExitCantCreate = 73;
constexpr int kExitIoError = 74;

}  // namespace velkor

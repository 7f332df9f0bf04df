/*
 * Removes a save's temporary file if SIGINT, SIGTERM or SIGHUP arrives during the save, then lets
 * the signal act as it did before. The constructor installs one handler on each of those signals
 * that is not ignored and ignores SIGXFSZ, keeping the earlier actions in file-scope globals.
 * MakeTemporaryFile records the new file's name for the handler, Forget clears it, and the
 * destructor restores the actions. Only a guard made while no other is active touches these
 * globals.
 */
#include "files/save_signals.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace velkor {
namespace {

constexpr int kCleaningSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kSignalCount = std::size(kCleaningSignals);

// Read by the signal handler, so plain storage and no allocation.
char g_temporaryFile[4096];
// Set only after the name is fully copied, so the handler never reads a partial name.
volatile sig_atomic_t g_hasTemporaryFile = 0;
bool g_guarding = false;
struct sigaction g_previous[kSignalCount];
bool g_replaced[kSignalCount];
struct sigaction g_previousFileSize;

void RemoveTemporaryFileThenResignal(int signalNumber) {
    // Restored at the end because unlink and sigaction may change errno under the interrupted
    // code.
    const int savedErrno = errno;
    if (g_hasTemporaryFile) {
        ::unlink(g_temporaryFile);
        g_hasTemporaryFile = 0;
    }
    // Restores the earlier action first, so the raise below cannot reach this handler again.
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (kCleaningSignals[i] == signalNumber) ::sigaction(signalNumber, &g_previous[i], nullptr);
    // Delivered once this handler returns, with the disposition it had
    // before the save.
    ::raise(signalNumber);
    errno = savedErrno;
}

sigset_t CleaningSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : kCleaningSignals) sigaddset(&set, signalNumber);
    return set;
}

}  // namespace

SaveSignalGuard::SaveSignalGuard() {
    if (g_guarding) return;
    g_guarding = true;
    active_ = true;
    g_hasTemporaryFile = 0;
    struct sigaction cleaning {};
    cleaning.sa_handler = RemoveTemporaryFileThenResignal;
    sigemptyset(&cleaning.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        g_replaced[i] = false;
        if (::sigaction(kCleaningSignals[i], nullptr, &g_previous[i]) != 0) continue;
        // Such a signal keeps SIG_IGN, and g_replaced stays false so the destructor leaves it
        // alone.
        if (g_previous[i].sa_handler == SIG_IGN) continue;
        g_replaced[i] = ::sigaction(kCleaningSignals[i], &cleaning, nullptr) == 0;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &g_previousFileSize);
}

SaveSignalGuard::~SaveSignalGuard() {
    if (!active_) return;
    // Cleared before the handlers go, so no signal after the guard's end unlinks anything.
    g_hasTemporaryFile = 0;
    for (std::size_t i = 0; i < kSignalCount; ++i)
        if (g_replaced[i]) ::sigaction(kCleaningSignals[i], &g_previous[i], nullptr);
    ::sigaction(SIGXFSZ, &g_previousFileSize, nullptr);
    g_guarding = false;
}

int SaveSignalGuard::MakeTemporaryFile(std::string& pattern) {
    // Checked only when active, since only then is the name copied into the fixed buffer, which
    // must also hold the NUL.
    if (active_ && pattern.size() >= sizeof g_temporaryFile) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // With these signals blocked across mkstemp and the copy, the handler never runs while a
    // created file has no recorded name.
    const sigset_t held = CleaningSignalSet();
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &held, &before);
    const int fd = ::mkstemp(pattern.data());
    // Kept before pthread_sigmask so the caller sees mkstemp's own error.
    const int mkstempErrno = errno;
    if (fd >= 0 && active_) {
        std::memcpy(g_temporaryFile, pattern.c_str(), pattern.size() + 1);
        g_hasTemporaryFile = 1;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = mkstempErrno;
    return fd;
}

void SaveSignalGuard::Forget() {
    if (active_) g_hasTemporaryFile = 0;
}

}  // namespace velkor

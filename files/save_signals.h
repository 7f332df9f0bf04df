#pragma once
// A save's temporary file must not outlive the save. While a SaveSignalGuard
// lives, SIGINT, SIGTERM and SIGHUP first remove the temporary file it made
// and then take the effect they had before (usually ending the process), and
// a file-size limit makes writes fail with EFBIG ("File too large") instead
// of ending the process with SIGXFSZ. Signals the process ignores stay
// ignored. One save at a time: a guard made while another lives changes
// nothing.
#include <string>

namespace velkor {

class SaveSignalGuard {
public:
    SaveSignalGuard();
    ~SaveSignalGuard();
    SaveSignalGuard(const SaveSignalGuard&) = delete;
    SaveSignalGuard& operator=(const SaveSignalGuard&) = delete;

    // mkstemp on pattern, with the signals held back until the guard knows
    // the file's name. The descriptor, or -1 with errno set.
    int MakeTemporaryFile(std::string& pattern);
    // The temporary file is gone (renamed over the target or removed).
    void Forget();

private:
    bool active_ = false;
};

}  // namespace velkor

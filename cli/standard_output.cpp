/*
 * Replaces std::cout's buffer with one that writes straight to descriptor 1 and records the errno
 * of the first failed write. After that failure, each later flush throws its bytes away. A single
 * static buffer serves all three functions. InstallStandardOutput has to run first;
 * StandardOutputFailed lets a long output stop early; and FinishStandardOutput flushes the buffer
 * and turns any recorded failure into kExitIoError.
 */
#include "cli/standard_output.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "cli/help/exit_status.h"

namespace velkor {
namespace {

// A stream buffer over a descriptor that remembers the first failure and
// drops everything after it.
class CheckedOutputBuffer final : public std::streambuf {
public:
    // The put area covers the whole 64 KiB array; overflow and sync empty it onto the descriptor.
    explicit CheckedOutputBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        // When the flush fails, the result is eof, so the stream sets its error state, and c is
        // not stored.
        if (WriteBuffered() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        // not_eof makes a flush called with eof as c still count as success.
        return traits_type::not_eof(c);
    }
    int sync() override { return WriteBuffered(); }

private:
    // 0 when the buffer went out in full, else -1.
    int WriteBuffered() {
        const char* next = pbase();
        while (error_ == 0 && next < pptr()) {
            const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
            // An interrupted write is retried from the same place, so no bytes are lost.
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) error_ = errno;
            else if (written == 0) error_ = EIO;
            else next += written;
        }
        // The put area is reset even after a failure, so later output is dropped instead of
        // growing without bound.
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0 ? 0 : -1;
    }

    int fd_;
    int error_ = 0;
    char buffer_[1 << 16];
};

CheckedOutputBuffer& Buffer() {
    // Built on first use and shared by every function below.
    static CheckedOutputBuffer buffer(STDOUT_FILENO);
    return buffer;
}

}  // namespace

void InstallStandardOutput() {
    ::signal(SIGXFSZ, SIG_IGN);
    std::cout.rdbuf(&Buffer());
}

bool StandardOutputFailed() { return Buffer().error() != 0; }

int FinishStandardOutput(int commandStatus) {
    std::cout.flush();
    const int error = Buffer().error();
    if (error == 0) return commandStatus;
    // strerror gives the system's reason for the recorded errno, for example a full disk.
    std::cerr << "velkor-cli: cannot write standard output: " << std::strerror(error) << "\n";
    return kExitIoError;
}

}  // namespace velkor

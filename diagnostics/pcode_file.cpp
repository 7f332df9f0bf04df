/*
 * Turns the PCode store into a flat file of 32-bit little-endian words and replaces the named file
 * with it in a single rename. PCodeFileBytes writes a header of line count, start line and the
 * program's heap size, then each line as a word count followed by its words. ReplaceFileContents
 * writes those bytes to a fresh temporary beside the target, flushes it to disk and renames it
 * over the target. The compiler-level WritePCodeFile takes the header from the program's method
 * entry and marks the PCode saved only when the write succeeds.
 */
#include "diagnostics/pcode_file.h"

#include "compiler/compiler.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace velkor {
namespace {

void AppendWord(std::vector<std::uint8_t>& bytes, Word value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Least significant byte first whatever the host byte order; a negative word is written as its
    // two's-complement pattern.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

std::string Failure(const std::string& name, int error) {
    return "Cannot write PCode file \"" + name + "\": " + std::strerror(error);
}

// A symbolic link is followed, so the file it names is replaced rather than
// the link itself.
std::string ResolveTarget(const std::string& name) {
    std::error_code ec;
    // On an error is_symlink returns false, so the name is then used as given.
    if (!std::filesystem::is_symlink(name, ec)) return name;
    const auto target = std::filesystem::weakly_canonical(name, ec);
    // If the link cannot be resolved, the link's own name is used and the rename replaces the
    // link.
    return ec ? name : target.string();
}

int CreateUniqueTemporary(const std::string& target, std::string& tempName) {
    // The counter is shared by every call in the process, and with the process id it keeps names
    // apart; O_EXCL turns any clash into EEXIST, which moves on to the next name, up to 100 times.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any failure other than a name clash ends the attempts at once, leaving errno for the
        // caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes everything, retrying short writes; 0 or the errno of the failure.
int WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that reports 0 bytes would repeat forever, so it is reported as ENOSPC.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// 0 when the file was written, flushed to disk and closed; else the errno.
int WriteAndClose(int fd, const std::vector<std::uint8_t>& bytes) {
    int error = WriteAll(fd, bytes);
    // The data reaches the disk before the rename makes it the target's contents.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // close runs even after a failure so the descriptor is released; its own error is kept only if
    // nothing failed before.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

std::vector<std::uint8_t> PCodeFileBytes(const PCodeStore& store, PCodeFileHeader header) {
    std::vector<std::uint8_t> bytes;
    const int lines = store.pcodeLineCount();
    AppendWord(bytes, lines);
    AppendWord(bytes, header.startLine);
    AppendWord(bytes, header.globalTop);
    for (int line = 1; line <= lines; ++line) {
        const Tpcodeline& code = store.Line(line);
        // The count is clamped to 0..kMaxLineWords, and the clamped count is the one written, so
        // the file's count always matches the words that follow it (taken from index 1).
        const int words = std::clamp(code.wordCount, 0, kMaxLineWords);
        AppendWord(bytes, words);
        for (int w = 1; w <= words; ++w) AppendWord(bytes, code.words[static_cast<std::size_t>(w)]);
    }
    return bytes;
}

std::string ReplaceFileContents(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string target = ResolveTarget(name);
    // A write-protected file stays protected, although the directory would
    // allow replacing it.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return Failure(name, errno);
    std::string tempName;
    const int fd = CreateUniqueTemporary(target, tempName);
    if (fd < 0) return Failure(name, errno);
    int error = WriteAndClose(fd, bytes);
    // The rename replaces the target in one step, so readers see either the old contents or the
    // complete new ones.
    if (error == 0 && ::rename(tempName.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(tempName.c_str());
        return Failure(name, error);
    }
    return {};
}

std::string WritePCodeFile(const std::string& name, const PCodeStore& store, PCodeFileHeader header,
                           bool& pcodeUnsaved) {
    std::string failure = ReplaceFileContents(name, PCodeFileBytes(store, header));
    if (failure.empty()) pcodeUnsaved = false;
    return failure;
}

PCodeFileHeader PCodeFileHeaderOf(const Compiler& compiler) {
    if (!compiler.parseRan()) return {1, kTurtleVariableCount};
    const Tmethitem& program = compiler.methodTable(0);
    return {program.entry, program.heap};
}

std::string WritePCodeFile(const std::string& name, Compiler& compiler) {
    bool unsaved = compiler.pcodeUnsaved();
    // A local copy of the flag is passed; the compiler's own flag is cleared only through
    // MarkPCodeSaved.
    std::string failure = WritePCodeFile(name, compiler.pcode(), PCodeFileHeaderOf(compiler), unsaved);
    if (failure.empty()) compiler.MarkPCodeSaved();
    return failure;
}

}  // namespace velkor

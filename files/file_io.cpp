#include "files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace velkor {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string OsReason(int err) { return std::strerror(err); }

std::string CannotRead(const std::string& path, int err) {
    return "Cannot read " + Quoted(path) + ": " + OsReason(err);
}

std::string CannotWrite(const std::string& path, int err) {
    return "Cannot save " + Quoted(path) + ": " + OsReason(err);
}

// Closes a descriptor on scope exit unless released.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    ~FdGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports close's own failure (a delayed write error).
    int CloseChecked() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a write to path really changes: the target of a symbolic link.
std::string ResolveWriteTarget(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) return resolved.string();
    }
    return path;
}

std::string DirectoryOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    FileReadResult result;
    // Non-blocking, so that opening a named pipe cannot wait for a writer.
    FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        result.error = CannotRead(path, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = CannotRead(path, errno);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.error = Quoted(path) + " is a directory, not a file";
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = Quoted(path) + " is not a regular file";
        return result;
    }
    const std::string tooLarge = Quoted(path) + " is too large (more than " +
                                 std::to_string(maxBytes) + " bytes)";
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.error = tooLarge;
        return result;
    }
    // Read in chunks until end of file: the size from fstat is only a hint
    // (the file may grow while it is read).
    std::vector<char> chunk(1 << 16);
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = CannotRead(path, errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) break;
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.error = tooLarge;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return result;
}

int ReplaceFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return ENOENT;
    const std::string target = ResolveWriteTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return EISDIR;
    // Replacing by rename needs only a writable directory; a write-protected
    // file stays protected all the same.
    if (existed && ::access(target.c_str(), W_OK) != 0) return errno;

    std::string tempName = (std::filesystem::path(DirectoryOf(target)) /
                            ("." + std::filesystem::path(target).filename().string() + ".XXXXXX"))
                               .string();
    FdGuard fd(::mkstemp(tempName.data()));
    if (fd.get() < 0) return errno;

    auto fail = [&](int err) {
        ::unlink(tempName.c_str());
        return err;
    };
    // A replaced file keeps its permissions; a new one gets the usual 0666
    // less the umask (mkstemp alone would make it private).
    mode_t mode = 0;
    if (existed) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);
    if (!WriteAll(fd.get(), bytes)) return fail(errno);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.CloseChecked() != 0) return fail(errno);
    if (::rename(tempName.c_str(), target.c_str()) != 0) return fail(errno);
    return 0;
}

std::string WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (path.empty()) return "Cannot save a file without a name";
    const int err = ReplaceFile(path, bytes);
    return err == 0 ? std::string() : CannotWrite(path, err);
}

}  // namespace velkor

#include "files/file_io.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "files/save_signals.h"

namespace velkor {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string OsReason(int err) { return std::strerror(err); }

std::string CannotRead(const std::string& path, int err) {
    return "Cannot read " + Quoted(path) + ": " + OsReason(err);
}

std::string CannotWrite(const std::string& path, const SaveFailure& failure) {
    return "Cannot save " + Quoted(path) + ": " + SaveFailureReason(failure);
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

// Buffers the pieces and writes them to a descriptor in large blocks; keeps
// the first failure and drops everything after it.
class DescriptorSink final : public ByteSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    void Put(std::string_view bytes) override {
        if (error_ != 0) return;
        buffer_.append(bytes);
        if (buffer_.size() >= kBlockBytes) Flush();
    }
    // Writes what is buffered; the first failure's error number, or 0.
    int Finish() {
        Flush();
        return error_;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

    void Flush() {
        std::string_view rest = buffer_;
        while (error_ == 0 && !rest.empty()) {
            const ssize_t written = ::write(fd_, rest.data(), rest.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) error_ = written < 0 ? errno : EIO;
            else rest.remove_prefix(static_cast<std::size_t>(written));
        }
        buffer_.clear();
    }

    int fd_;
    int error_ = 0;
    std::string buffer_;
};

std::string DirectoryOf(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

constexpr int kMaxLinkHops = 40;

// Where a chain of symbolic links at path ends, the last name perhaps not
// existing yet (a dangling link); a relative link is read from the link's
// own folder. Empty, with err set, for a loop.
struct LinkEnd {
    std::string path;
    // The chain went through the system's link to an open descriptor
    // (/proc/self/fd/N, as /dev/stdout is): what it names is open already.
    bool throughDescriptor = false;
};

bool IsDescriptorLink(const std::string& link) { return link.starts_with("/proc/"); }

LinkEnd FollowLinks(std::string path, int& err) {
    LinkEnd end;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            end.path = path;
            return end;
        }
        if (IsDescriptorLink(path)) end.throughDescriptor = true;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            err = length < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : (std::filesystem::path(DirectoryOf(path)) / target).string();
    }
    err = ELOOP;
    return {};
}

SaveFailure Failed(int err) { return SaveFailure{err, {}, false}; }

// Writes into what is already open at fd: a device, a pipe, a socket.
SaveFailure WriteInto(int descriptor, const ContentsWriter& write) {
    FdGuard fd(descriptor);
    DescriptorSink sink(fd.get());
    write(sink);
    if (const int err = sink.Finish(); err != 0) return Failed(err);
    if (fd.CloseChecked() != 0) return Failed(errno);
    return {};
}

SaveFailure WriteToSocket(const std::string& path, const ContentsWriter& write) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) return Failed(ENAMETOOLONG);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Failed(errno);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int err = errno;
        ::close(fd);
        return Failed(err);
    }
    return WriteInto(fd, write);
}

// A named pipe is opened without waiting: with nobody reading, the save
// fails at once ("No such device or address") rather than hanging.
// `append` adds to a regular file behind a descriptor's link, as a shell's
// ">>" (or a fresh ">") there expects.
SaveFailure WriteToDevice(const std::string& path, const ContentsWriter& write, bool append) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : 0));
    if (fd < 0) return Failed(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        return Failed(err);
    }
    return WriteInto(fd, write);
}

// Whether a failure to make the temporary file lies with the folder.
bool FolderIsTheCause(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// Checked replacement of the regular file (or nothing) at target.
SaveFailure ReplaceRegularFile(const std::string& target, const struct stat* old, const ContentsWriter& write) {
    // Replacing by rename needs only a writable directory; a write-protected
    // file stays protected all the same.
    if (old != nullptr && ::access(target.c_str(), W_OK) != 0) return Failed(errno);

    SaveSignalGuard signals;
    const std::string folder = DirectoryOf(target);
    std::string tempName =
        (std::filesystem::path(folder) / ("." + std::filesystem::path(target).filename().string() + ".XXXXXX"))
            .string();
    FdGuard fd(signals.MakeTemporaryFile(tempName));
    if (fd.get() < 0) {
        const int err = errno;
        return SaveFailure{err, FolderIsTheCause(err) ? folder : std::string(), false};
    }
    auto fail = [&](int err) {
        ::unlink(tempName.c_str());
        signals.Forget();
        return Failed(err);
    };
    // A replaced file keeps its permissions; a new one gets the usual 0666
    // less the umask (mkstemp alone would make it private).
    mode_t mode = 0;
    if (old != nullptr) {
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);
    DescriptorSink sink(fd.get());
    write(sink);
    if (const int err = sink.Finish(); err != 0) return fail(err);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.CloseChecked() != 0) return fail(errno);
    if (::rename(tempName.c_str(), target.c_str()) != 0) return fail(errno);
    signals.Forget();
    return {};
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

SaveFailure SaveFile(const std::string& path, const ContentsWriter& write) {
    if (path.empty()) return Failed(ENOENT);
    // What is finally there, every link followed (the system's own links
    // into open descriptors too).
    struct stat there {};
    if (::stat(path.c_str(), &there) != 0) {
        if (errno != ENOENT) return Failed(errno);
        int err = 0;
        const LinkEnd end = FollowLinks(path, err);
        if (end.path.empty()) return Failed(err);
        return ReplaceRegularFile(end.path, nullptr, write);
    }
    if (S_ISDIR(there.st_mode)) return Failed(EISDIR);
    if (S_ISCHR(there.st_mode) || S_ISFIFO(there.st_mode)) return WriteToDevice(path, write, false);
    if (S_ISSOCK(there.st_mode)) return WriteToSocket(path, write);
    if (!S_ISREG(there.st_mode)) return SaveFailure{0, {}, true};
    int err = 0;
    const LinkEnd end = FollowLinks(path, err);
    if (end.path.empty()) return Failed(err);
    // A file open already behind a descriptor's link (standard output sent
    // to a file) is written where it is open, after what is there; so is
    // one that the links lead to by no path of their own.
    struct stat resolved {};
    if (end.throughDescriptor || ::lstat(end.path.c_str(), &resolved) != 0 || resolved.st_dev != there.st_dev ||
        resolved.st_ino != there.st_ino)
        return WriteToDevice(path, write, true);
    return ReplaceRegularFile(end.path, &there, write);
}

SaveFailure SaveFile(const std::string& path, std::string_view bytes) {
    return SaveFile(path, [bytes](ByteSink& sink) { sink.Put(bytes); });
}

std::string SaveFailureReason(const SaveFailure& failure) {
    if (failure.notAFile) return "it is not a file, nor a device, pipe or socket that can be written to";
    if (!failure.folder.empty())
        return "the folder " + Quoted(failure.folder) + " does not allow new files: " + OsReason(failure.error);
    return OsReason(failure.error);
}

std::string WriteFileReplacing(const std::string& path, std::string_view bytes) {
    if (path.empty()) return "Cannot save a file without a name";
    const SaveFailure failure = SaveFile(path, bytes);
    return failure.ok() ? std::string() : CannotWrite(path, failure);
}

}  // namespace velkor

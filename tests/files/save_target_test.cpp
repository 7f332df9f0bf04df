// What a save does with what is already at its target: only a regular file
// is ever replaced; a link is followed, a device, named pipe or socket is
// written directly, and nothing else is touched. Every node and link is
// made inside the test's own folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>

#include "files/file_io.h"
#include "tests/files/temp_dir.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// Character devices as the system's /dev/null and /dev/full are.
const dev_t kNullDevice = makedev(1, 3);
const dev_t kFullDevice = makedev(1, 7);

bool IsKind(const std::string& path, mode_t kind) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// What fd gives until its end, or until limit bytes have come.
std::string ReadAll(int fd, std::size_t limit = std::string::npos) {
    std::string bytes;
    char chunk[4096];
    for (ssize_t got; bytes.size() < limit && (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(got));
    return bytes;
}

class SaveTarget : public ::testing::Test {
protected:
    // A character device node in the test's folder; skipped where the
    // system allows none (an ordinary user, a folder mounted nodev).
    std::string DeviceNode(const std::string& name, dev_t device) {
        const std::string path = dir.Path(name);
        if (::mknod(path.c_str(), S_IFCHR | 0666, device) != 0) return {};
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0) return {};
        ::close(fd);
        return path;
    }

    TempDir dir;
};

TEST_F(SaveTarget, ACharacterDeviceIsWrittenNotReplaced) {
    const std::string null = DeviceNode("null", kNullDevice);
    const std::string full = DeviceNode("full", kFullDevice);
    if (null.empty() || full.empty()) GTEST_SKIP() << "no device nodes can be made here";
    EXPECT_EQ(WriteFileReplacing(null, "data"), "");
    EXPECT_TRUE(IsKind(null, S_IFCHR));
    // A device's write error is reported as one, and the device stays.
    EXPECT_EQ(WriteFileReplacing(full, "data"), "Cannot save \"" + full + "\": No space left on device");
    EXPECT_TRUE(IsKind(full, S_IFCHR));
    EXPECT_EQ(dir.FileCount(), 2) << "no temporary file is left";
}

TEST_F(SaveTarget, ALinkToADeviceWritesTheDevice) {
    const std::string null = DeviceNode("null", kNullDevice);
    if (null.empty()) GTEST_SKIP() << "no device nodes can be made here";
    fs::create_symlink("null", dir.Path("out"));
    EXPECT_EQ(WriteFileReplacing(dir.Path("out"), "data"), "");
    EXPECT_TRUE(IsKind(dir.Path("out"), S_IFLNK));
    EXPECT_TRUE(IsKind(null, S_IFCHR));
}

TEST_F(SaveTarget, ANamedPipeIsWrittenInFull) {
    const std::string pipe = dir.Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Without a reader the save fails at once instead of waiting.
    EXPECT_NE(WriteFileReplacing(pipe, "x").find("No such device or address"), std::string::npos);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETFL, 0);
    // A write end of the test's own, so that the reader, should it start
    // before the save opens the pipe, waits instead of reading the end.
    const int heldOpen = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(heldOpen, 0);
    const std::string bytes(300'000, 'p');  // more than a pipe holds at once
    std::string got;
    std::thread read([&] { got = ReadAll(reader, bytes.size()); });
    EXPECT_EQ(WriteFileReplacing(pipe, bytes), "");
    ::close(heldOpen);  // the save's end is closed too: the reader sees the end
    read.join();
    ::close(reader);
    EXPECT_EQ(got, bytes);
    EXPECT_TRUE(IsKind(pipe, S_IFIFO));
    EXPECT_EQ(dir.FileCount(), 1);
}

TEST_F(SaveTarget, ASocketIsWrittenThrough) {
    const std::string path = dir.Path("sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    std::string got;
    std::thread accept([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        got = ReadAll(connection);
        ::close(connection);
    });
    EXPECT_EQ(WriteFileReplacing(path, "through the socket"), "");
    accept.join();
    ::close(listener);
    EXPECT_EQ(got, "through the socket");
    EXPECT_TRUE(IsKind(path, S_IFSOCK));
}

TEST_F(SaveTarget, AnOpenDescriptorsLinkWritesWhatItOpens) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_EQ(WriteFileReplacing("/proc/self/fd/" + std::to_string(ends[1]), "to the pipe"), "");
    ::close(ends[1]);
    EXPECT_EQ(ReadAll(ends[0]), "to the pipe");
    ::close(ends[0]);

    // Standard output sent to a file with ">>": added to, not replaced.
    dir.Write("log.txt", "before\n");
    struct stat before {};
    ::stat(dir.Path("log.txt").c_str(), &before);
    const int log = ::open(dir.Path("log.txt").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(log, 0);
    EXPECT_EQ(WriteFileReplacing("/proc/self/fd/" + std::to_string(log), "after\n"), "");
    ::close(log);
    EXPECT_EQ(dir.Read("log.txt"), "before\nafter\n");
    struct stat after {};
    ::stat(dir.Path("log.txt").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(SaveTarget, LinksAreFollowedAndStay) {
    dir.MakeDir("sub");
    dir.Write("sub/real.txt", "old");
    fs::create_symlink("sub/real.txt", dir.Path("first"));  // relative, from the link's folder
    fs::create_symlink(dir.Path("first"), dir.Path("second"));
    fs::create_symlink("made.txt", dir.Path("sub/dangling"));
    fs::create_symlink("loop", dir.Path("loop"));
    EXPECT_EQ(WriteFileReplacing(dir.Path("second"), "new"), "");
    EXPECT_EQ(dir.Read("sub/real.txt"), "new");
    EXPECT_TRUE(IsKind(dir.Path("first"), S_IFLNK));
    EXPECT_TRUE(IsKind(dir.Path("second"), S_IFLNK));
    // A dangling link's target is made in the folder it points into.
    EXPECT_EQ(WriteFileReplacing(dir.Path("sub/dangling"), "made"), "");
    EXPECT_TRUE(IsKind(dir.Path("sub/dangling"), S_IFLNK));
    EXPECT_EQ(dir.Read("sub/made.txt"), "made");
    EXPECT_NE(WriteFileReplacing(dir.Path("loop"), "x").find("Too many levels of symbolic links"),
              std::string::npos);
    EXPECT_TRUE(IsKind(dir.Path("loop"), S_IFLNK));
}

TEST_F(SaveTarget, NothingElseIsReplaced) {
    const std::string block = dir.Path("block");
    if (::mknod(block.c_str(), S_IFBLK | 0600, makedev(7, 200)) != 0) GTEST_SKIP() << "no device nodes here";
    EXPECT_EQ(WriteFileReplacing(block, "x"),
              "Cannot save \"" + block + "\": it is not a file, nor a device, pipe or socket that can be written to");
    EXPECT_TRUE(IsKind(block, S_IFBLK));
    EXPECT_EQ(dir.FileCount(), 1);
}

// A folder that takes no new files is named as the cause. Root may write
// anywhere, so the save runs as an ordinary user in a child process then.
TEST_F(SaveTarget, AReadOnlyFolderIsNamed) {
    dir.MakeDir("locked");
    const std::string target = dir.Path("locked/a.txt");
    ::chmod(dir.Path("").c_str(), 0755);
    ::chmod(dir.Path("locked").c_str(), 0555);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ends[0]);
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
        }
        const std::string error = WriteFileReplacing(target, "x");
        if (::write(ends[1], error.data(), error.size()) < 0) ::_exit(3);
        ::_exit(0);
    }
    ::close(ends[1]);
    const std::string error = ReadAll(ends[0]);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(error, "Cannot save \"" + target + "\": the folder \"" + dir.Path("locked") +
                         "\" does not allow new files: Permission denied");
}

}  // namespace
}  // namespace velkor

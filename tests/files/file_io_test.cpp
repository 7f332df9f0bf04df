// Non-destructive writing: a failed write never harms the old file, and a
// successful one keeps the file's permissions and links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "files/file_io.h"
#include "tests/files/temp_dir.h"

namespace velkor {
namespace {

// Each test gets its own fresh temporary folder, so file counts see only its files.
class FileIo : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(FileIo, WriteCreatesAndReplaces) {
    // An empty string means success. The second write replaces the first without leaving a second
    // file.
    ASSERT_EQ(WriteFileReplacing(dir.Path("a.txt"), "one"), "");
    ASSERT_EQ(WriteFileReplacing(dir.Path("a.txt"), "two"), "");
    EXPECT_EQ(dir.Read("a.txt"), "two");
    EXPECT_EQ(dir.FileCount(), 1);
}

TEST_F(FileIo, ReplacedFileKeepsItsPermissions) {
    dir.Write("a.txt", "old");
    ::chmod(dir.Path("a.txt").c_str(), 0640);
    ASSERT_EQ(WriteFileReplacing(dir.Path("a.txt"), "new"), "");
    struct stat info {};
    ASSERT_EQ(::stat(dir.Path("a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileIo, WriteThroughASymbolicLinkKeepsTheLink) {
    dir.Write("real.txt", "old");
    // Writing through the link must change the target's contents and leave the link a link.
    std::filesystem::create_symlink(dir.Path("real.txt"), dir.Path("link.txt"));
    ASSERT_EQ(WriteFileReplacing(dir.Path("link.txt"), "new"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path("link.txt")));
    EXPECT_EQ(dir.Read("real.txt"), "new");
}

TEST_F(FileIo, FailedWritesLeaveTheOldFileAndNoTemporaryFile) {
    dir.Write("a.txt", "old contents");
    {
        // Writes over 4 bytes fail while the limit is in scope. The error names the path in
        // quotes, followed by the system reason.
        ScopedFileSizeLimit limit(4);
        const std::string error = WriteFileReplacing(dir.Path("a.txt"), "much longer new contents");
        EXPECT_EQ(error, "Cannot save \"" + dir.Path("a.txt") + "\": File too large");
    }
    EXPECT_EQ(dir.Read("a.txt"), "old contents");
    // Only one file remains: no temporary file is left after the failure.
    EXPECT_EQ(dir.FileCount(), 1);
}

TEST_F(FileIo, WriteFailuresNameTheReason) {
    dir.MakeDir("folder");
    dir.Write("plain", "x");
    struct Case {
        std::string path;
        std::string reason;
    };
    // Each failure's message must include the system reason, and an empty path says it has no
    // name. The attempt under "plain" must not touch that file.
    const Case cases[] = {
        {dir.Path("folder"), "Is a directory"},
        {dir.Path("missing/a.txt"), "No such file or directory"},
        {dir.Path("plain/a.txt"), "Not a directory"},
        {"", "without a name"},
    };
    for (const auto& c : cases) {
        const std::string error = WriteFileReplacing(c.path, "data");
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(dir.Read("plain"), "x");
}

TEST_F(FileIo, ReadRefusesDirectoriesAndOversizedFiles) {
    dir.MakeDir("folder");
    // The size limit is inclusive: 100 bytes are read, while 101 are refused.
    dir.Write("big", std::string(101, 'x'));
    dir.Write("ok", std::string(100, 'x'));
    EXPECT_NE(ReadWholeFile(dir.Path("folder"), 100).error.find("is a directory"), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir.Path("big"), 100).error.find("is too large"), std::string::npos);
    const auto ok = ReadWholeFile(dir.Path("ok"), 100);
    ASSERT_TRUE(ok.ok()) << ok.error;
    EXPECT_EQ(ok.bytes.size(), 100u);
    // A pipe and a device are both refused for not being regular files.
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);
    EXPECT_NE(ReadWholeFile(dir.Path("pipe"), 100).error.find("is not a regular file"), std::string::npos)
        << "a named pipe without a writer must not hang the read";
    EXPECT_NE(ReadWholeFile("/dev/zero", 100).error.find("is not a regular file"), std::string::npos);
    // FileExists is true only for the regular file.
    EXPECT_TRUE(FileExists(dir.Path("ok")));
    EXPECT_FALSE(FileExists(dir.Path("folder")));
    EXPECT_FALSE(FileExists(dir.Path("none")));
}

}  // namespace
}  // namespace velkor

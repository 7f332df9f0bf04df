/*
 * Tests the PCode file format and its writer. PCodeFileBytes turns a store and a header
 * {startLine, globalTop} into little-endian 32-bit words: the line count, the two header words,
 * then each line as its word count followed by its words. WritePCodeFile writes those bytes to a
 * path and returns an empty string on success or a message naming the file and the system's
 * reason; it clears the unsaved flag only on success. The fixture builds a three-line store in a
 * fresh directory for each test, and the failure tests check that the old file and the directory's
 * entries stay as they were. The header tests take the header from a compiled program through
 * PCodeFileHeaderOf.
 */
#include "files/pcode_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/compile_source.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes each word as four bytes, lowest first: -1 gives FF FF FF FF. The cast to unsigned makes
// the right shift of a negative word well defined.
std::vector<std::uint8_t> LittleEndian(std::initializer_list<std::int32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t w : words)
        for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> s));
    return bytes;
}

class PCodeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs and tests apart. remove_all clears anything a
        // crashed earlier run left behind.
        dir = fs::temp_directory_path() / ("velkor_pcode_file_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Three lines of 4, 2 and 1 words.
        for (auto words : {std::vector<Word>{Op::LDIN, 5, Op::FWRD, Op::HALT}, std::vector<Word>{Op::LDIN, -1},
                           std::vector<Word>{Op::PNUP}}) {
            // EmitWord targets pcodeLineCount(), the line just added. Lines are therefore numbered
            // from 1.
            store.NewPCodeLine();
            for (Word w : words) store.EmitWord(store.pcodeLineCount(), w);
        }
    }
    void TearDown() override {
        // Permissions are restored first, because a test may leave the directory read-only, which
        // would stop remove_all.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    // A result of 1 means only the target exists: no temporary or partial file remains.
    std::size_t EntriesInDir() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }

    // The write failed for the given reason and changed nothing.
    void ExpectFailedWithoutTrace(const std::string& failure, const char* reason, bool unsaved,
                                  const fs::path& file) const {
        // failure must contain the expected reason, the flag must still be set, the target must
        // still hold "old contents", and the directory must hold no extra entry.
        EXPECT_NE(failure.find(reason), std::string::npos) << failure;
        EXPECT_TRUE(unsaved);
        const auto old = ReadBytes(file);
        EXPECT_EQ(std::string(old.begin(), old.end()), "old contents");
        EXPECT_EQ(EntriesInDir(), 1u);
    }

    fs::path dir;
    PCodeStore store;
};

TEST_F(PCodeFileTest, ThreeLinesGiveFiftyTwoLittleEndianBytes) {
    // There are 13 words: the count 3, the header 1 and 7, then 1+4, 1+2 and 1+1 words for the
    // three lines, giving 3+5+3+2 = 13. That makes 13 × 4 = 52 bytes.
    const auto expected = LittleEndian({3, 1, 7, 4, Op::LDIN, 5, Op::FWRD, Op::HALT, 2, Op::LDIN, -1, 1, Op::PNUP});
    EXPECT_EQ(PCodeFileBytes(store, {1, 7}), expected);
    EXPECT_EQ(expected.size(), 52u);

    bool unsaved = true;
    const fs::path file = dir / "prog.tgc";
    EXPECT_EQ(WritePCodeFile(file.string(), store, {1, 7}, unsaved), "");
    EXPECT_FALSE(unsaved);
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_EQ(EntriesInDir(), 1u);  // no temporary file left behind
}

TEST_F(PCodeFileTest, EmptyStoreAndEmptyLines) {
    PCodeStore empty;
    // An empty store is just the count 0 and the header. One empty line adds the count and a word
    // count of 0.
    EXPECT_EQ(PCodeFileBytes(empty, {1, 5}), LittleEndian({0, 1, 5}));
    empty.NewPCodeLine();
    EXPECT_EQ(PCodeFileBytes(empty, {1, 5}), LittleEndian({1, 1, 5, 0}));
}

TEST_F(PCodeFileTest, ReplacesAnExistingFileWhole) {
    const fs::path file = dir / "prog.tgc";
    // The old file is 500 bytes. A final size of 52 shows the file was replaced whole, with no old
    // tail left after the new bytes.
    std::ofstream(file) << std::string(500, 'x');
    bool unsaved = true;
    EXPECT_EQ(WritePCodeFile(file.string(), store, {1, 7}, unsaved), "");
    EXPECT_EQ(fs::file_size(file), 52u);
}

TEST_F(PCodeFileTest, MissingDirectoryFailsWithTheReasonAndKeepsUnsaved) {
    bool unsaved = true;
    // The message carries both the system's reason and the file name.
    const std::string failure = WritePCodeFile((dir / "nowhere" / "prog.tgc").string(), store, {1, 7}, unsaved);
    EXPECT_NE(failure.find("No such file or directory"), std::string::npos) << failure;
    EXPECT_NE(failure.find("prog.tgc"), std::string::npos) << failure;
    EXPECT_TRUE(unsaved);
}

TEST_F(PCodeFileTest, FailedWriteLeavesTheOldFileUntouched) {
    // The superuser ignores permission bits, so this failure could not be produced.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path file = dir / "prog.tgc";
    std::ofstream(file) << "old contents";
    // The target itself stays writable. A "Permission denied" failure here therefore shows that
    // the writer must create a new entry in the directory rather than write into the file in
    // place.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);  // no new files here
    bool unsaved = true;
    const std::string failure = WritePCodeFile(file.string(), store, {1, 7}, unsaved);
    // Restored before the checks, so they can read the file and TearDown can remove the directory.
    fs::permissions(dir, fs::perms::owner_all);
    ExpectFailedWithoutTrace(failure, "Permission denied", unsaved, file);
}

TEST_F(PCodeFileTest, WriteThatRunsOutOfRoomLeavesTheOldFileUntouched) {
    const fs::path file = dir / "prog.tgc";
    std::ofstream(file) << "old contents";
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // 20 is less than 52, so the write fails partway through rather than at the start.
    tiny.rlim_cur = 20;  // the write stops after 20 of the 52 bytes
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    bool unsaved = true;
    const std::string failure = WritePCodeFile(file.string(), store, {1, 7}, unsaved);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ExpectFailedWithoutTrace(failure, "File too large", unsaved, file);
}

TEST_F(PCodeFileTest, WriteProtectedFileIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const fs::path file = dir / "prog.tgc";
    std::ofstream(file) << "protected";
    // The directory stays writable, but the file is read-only. The write must still fail and keep
    // the 9 bytes of "protected".
    fs::permissions(file, fs::perms::owner_read);
    bool unsaved = true;
    EXPECT_NE(WritePCodeFile(file.string(), store, {1, 7}, unsaved), "");
    EXPECT_TRUE(unsaved);
    EXPECT_EQ(fs::file_size(file), 9u);
}

TEST_F(PCodeFileTest, DirectoryAsTargetFailsAndCleansUp) {
    const fs::path target = dir / "sub.tgc";
    // A non-empty directory in the target's place cannot be replaced. It must survive, and no
    // temporary entry may be left beside it.
    fs::create_directory(target);
    std::ofstream(target / "inside") << "x";
    bool unsaved = true;
    EXPECT_NE(WritePCodeFile(target.string(), store, {1, 7}, unsaved), "");
    EXPECT_TRUE(unsaved);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(PCodeFileTest, SymbolicLinkIsFollowed) {
    const fs::path real = dir / "real.tgc";
    const fs::path link = dir / "link.tgc";
    std::ofstream(real) << "old";
    // Writing through the link replaces the file it points to, and the link stays a link.
    fs::create_symlink(real, link);
    bool unsaved = true;
    EXPECT_EQ(WritePCodeFile(link.string(), store, {1, 7}, unsaved), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::file_size(real), 52u);
}

TEST_F(PCodeFileTest, NewFileIsReadableByOthersUnderTheUsualMask) {
    // Under the common mask 022, the new file must be readable by others. The old mask is restored
    // straight after the write.
    const mode_t old = ::umask(022);
    bool unsaved = true;
    const fs::path file = dir / "prog.tgc";
    EXPECT_EQ(WritePCodeFile(file.string(), store, {1, 7}, unsaved), "");
    ::umask(old);
    EXPECT_NE(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
}


TEST(PCodeFileHeader, ComesFromTheProgramEntry) {
    Compilation compilation;
    Compiler& compiler = compilation.compiler();
    ASSERT_TRUE(compilation.Recompile("Program P {\n  int a;\n  int b;\n  void main() { forward(a); }\n}\n"));
    EXPECT_EQ(PCodeFileHeaderOf(compiler).startLine, 1);
    EXPECT_EQ(PCodeFileHeaderOf(compiler).globalTop, 7);
    // An empty program after it: nothing of the earlier program remains.
    ASSERT_TRUE(compilation.Recompile("// nothing here\n"));
    EXPECT_EQ(PCodeFileBytes(compiler.pcode(), PCodeFileHeaderOf(compiler)), LittleEndian({0, 1, 5}));
}

TEST(PCodeFileHeader, WritingThroughTheCompilerMarksThePCodeSaved) {
    Compilation compilation = Compile("Program P {\n  void main() { forward(1); }\n}\n");
    ASSERT_TRUE(compilation.ok());
    Compiler& compiler = compilation.compiler();
    const fs::path file = fs::temp_directory_path() / ("velkor_header_" + std::to_string(::getpid()) + ".tgc");
    // The flag is set first, so that its clearing shows the compiler-level overload records a
    // successful save.
    compiler.MarkPCodeUnsaved();
    EXPECT_EQ(WritePCodeFile(file.string(), compiler), "");
    EXPECT_FALSE(compiler.pcodeUnsaved());
    EXPECT_EQ(ReadBytes(file), PCodeFileBytes(compiler.pcode(), PCodeFileHeaderOf(compiler)));
    fs::remove(file);
    compiler.MarkPCodeUnsaved();
    // Writing into a folder that does not exist fails, and the flag set just before must stay set.
    EXPECT_NE(WritePCodeFile((fs::temp_directory_path() / "no_such_dir" / "x.tgc").string(), compiler), "");
    EXPECT_TRUE(compiler.pcodeUnsaved());
}

}  // namespace
}  // namespace velkor

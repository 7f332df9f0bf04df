// Program file reading and writing: the line-break counter rule, dropped
// bytes, Ctrl+Z, trailing empty lines, and the editor's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/program_file.h"
#include "tests/files/temp_dir.h"

namespace velkor {
namespace {

using Lines = std::vector<std::string>;

struct ReadCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

class ReadProgramTextTest : public ::testing::TestWithParam<ReadCase> {};

// ReadProgramText works on bytes already in memory and returns the lines the editor shows.
TEST_P(ReadProgramTextTest, GivesTheEditorLines) {
    EXPECT_EQ(ReadProgramText(GetParam().bytes), GetParam().lines);
}

// CR LF and LF CR each count as one break, while two equal breaks give an empty line between them.
// A final CR LF starts an empty line, but a final lone CR or LF does not. Tabs, high bytes and DEL
// are dropped without splitting a CR from its LF. Ctrl+Z ends the text. An empty file still gives
// one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadProgramTextTest,
    ::testing::Values(
        ReadCase{"CrLfEndsWithEmptyLine", "a\r\nb\r\n", {"a", "b", ""}},
        ReadCase{"BareLf", "a\nb\n", {"a", "b"}},
        ReadCase{"TwoCrs", "a\r\rb", {"a", "", "b"}},
        ReadCase{"LfCrIsOneBreak", "a\n\rb", {"a", "b"}},
        ReadCase{"TwoLfs", "a\n\nb", {"a", "", "b"}},
        ReadCase{"CrLfCrLf", "a\r\n\r\nb", {"a", "", "b"}},
        ReadCase{"BareCrAtEnd", "a\r", {"a"}},
        ReadCase{"TabDropped", "\tint\tx;", {"intx;"}},
        ReadCase{"HighBytesDropped", "a\xC3\xA9z\x7F", {"az"}},
        ReadCase{"DroppedBytesKeepTheCounters", "a\r\t\nb", {"a", "b"}},
        ReadCase{"CtrlZEndsText", std::string("ab\x1A" "cd\r\nef"), {"ab"}},
        ReadCase{"CtrlZAfterBreak", std::string("a\r\n\x1A" "x"), {"a", ""}},
        ReadCase{"EmptyFile", "", {""}},
        ReadCase{"OnlyCtrlZ", "\x1A", {""}},
        ReadCase{"OnlyBreak", "\r\n", {"", ""}},
        ReadCase{"NoFinalBreak", "abc", {"abc"}},
        ReadCase{"AllPrintables", " ~", {" ~"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    Lines lines;
    std::string bytes;
};

class ProgramFileBytesTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProgramFileBytesTest, WritesCrLfWithoutTrailingEmptyLines) {
    // Each kept line ends in CR LF, and empty lines at the end are not written: lines that are all
    // empty give no bytes at all.
    EXPECT_EQ(ProgramFileBytes(GetParam().lines), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFileBytesTest,
    ::testing::Values(WriteCase{"InnerEmptyKept", {"a", "", "b", "", ""}, "a\r\n\r\nb\r\n"},
                      WriteCase{"AllEmpty", {"", "", ""}, ""},
                      WriteCase{"NoLines", {}, ""},
                      WriteCase{"LeadingEmptyKept", {"", "x"}, "\r\nx\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramFileRoundTrip, CrLfFileIsWrittenBackByteForByte) {
    const std::string bytes = "a\r\nb\r\n";
    // Reading this gives a trailing empty line, and writing drops it again, so the bytes come back
    // unchanged.
    EXPECT_EQ(ProgramFileBytes(ReadProgramText(bytes)), bytes);
}

TEST(ReadProgramBytes, RefusesBinaryData) {
    // The length 9 keeps the NUL and the control bytes that follow it.
    const std::string bytes("int x;\0\x01\x02", 9);
    const auto result = ReadProgramBytes(bytes, "pic.tgj");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("\"pic.tgj\" is not a program file"), std::string::npos);
}

TEST(ReadProgramBytes, IgnoresBinaryAfterCtrlZ) {
    // Only the bytes before Ctrl+Z are checked for binary data. The NULs after it are ignored.
    const std::string bytes("x\x1A\0\0", 4);
    const auto result = ReadProgramBytes(bytes, "p.tgj");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.lines, Lines{"x"});
}

// Builds count lines, each holding text and ending in CR LF.
std::string RepeatedLines(int count, const std::string& text) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += text + "\r\n";
    return bytes;
}

TEST(ReadProgramBytes, AcceptsExactlyTheEditorCapacity) {
    // 5000 lines ending in CR LF read as 5000 lines plus an empty one, which
    // is dropped because a saved program never keeps it.
    const auto result = ReadProgramBytes(RepeatedLines(kMaxProgramLines, "x"), "p.tgj");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.lines.size(), static_cast<std::size_t>(kMaxProgramLines));
}

TEST(ReadProgramBytes, DropsEmptyLinesBeyondTheCapacity) {
    // A full program followed by 100 empty lines is accepted. The empty lines past the capacity
    // are dropped, so the result stays at kMaxProgramLines.
    const auto result =
        ReadProgramBytes(RepeatedLines(kMaxProgramLines, "x") + RepeatedLines(100, ""), "p.tgj");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.lines.size(), static_cast<std::size_t>(kMaxProgramLines));
}

TEST(ReadProgramBytes, RefusesMoreLinesThanTheEditorHolds) {
    // One non-empty line more than the capacity is refused, and the message states the limit of
    // 5000.
    const auto result = ReadProgramBytes(RepeatedLines(kMaxProgramLines + 1, "x"), "big.tgj");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, "\"big.tgj\" has more than 5000 lines, more than the editor can hold");
}

class ProgramFileOnDisk : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(ProgramFileOnDisk, WriteThenReadKeepsTheLines) {
    const Lines lines{"Program p", "{", "  void main()", "  {", "  }", "}"};
    const std::string path = dir.Path("p.tgj");
    ASSERT_EQ(WriteProgramFile(path, lines), "");
    EXPECT_EQ(dir.Read("p.tgj"), "Program p\r\n{\r\n  void main()\r\n  {\r\n  }\r\n}\r\n");
    const auto result = ReadProgramFile(path);
    ASSERT_TRUE(result.ok()) << result.error;
    Lines expected = lines;
    expected.push_back("");  // the final CR LF starts one more, empty line
    EXPECT_EQ(result.lines, expected);
}

TEST_F(ProgramFileOnDisk, FailuresGiveClearMessages) {
    // The oversized file is one byte past kMaxProgramFileBytes, and a folder carries the program
    // extension. Each must fail with its own reason.
    dir.Write("big.tgj", std::string(kMaxProgramFileBytes + 1, 'x'));
    dir.MakeDir("folder.tgj");
    struct Case {
        std::string file;
        std::string expectedPart;
    };
    const Case cases[] = {
        {"missing.tgj", "No such file or directory"},
        {"folder.tgj", "is a directory"},
        {"big.tgj", "is too large"},
    };
    // Every message must name the file as well as its reason.
    for (const auto& c : cases) {
        const auto result = ReadProgramFile(dir.Path(c.file));
        EXPECT_FALSE(result.ok()) << c.file;
        EXPECT_NE(result.error.find(c.expectedPart), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.file), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace velkor

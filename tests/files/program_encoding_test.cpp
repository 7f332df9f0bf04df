// Program files as other editors save them: byte-order marks, line-end
// conventions and letters outside ASCII load as their text; images,
// executables and other binary files are refused and leave the editor as it
// was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/program_file.h"
#include "tests/files/file_commands_fixture.h"

namespace velkor {
namespace {

// Encodes each UTF-16 code unit as two bytes in the chosen order, optionally after the byte-order
// mark FEFF. For example, 'A' in little-endian order gives 41 00.
std::string Utf16(std::u16string_view text, bool bigEndian, bool withMark = true) {
    std::string bytes;
    auto put = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    if (withMark) put(0xFEFF);
    for (char16_t unit : text) put(unit);
    return bytes;
}
std::string Utf16Le(std::u16string_view text) { return Utf16(text, false); }
std::string Utf16Be(std::u16string_view text) { return Utf16(text, true); }

// The UTF-8 byte-order mark that some editors put at the start of a file.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// The first bytes of a 2 x 1 24-bit BMP, as "Image to File" writes them.
const std::string kBmp("BM\x3E\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0", 30);
// The length is given for the same reason: the header holds zero bytes.
const std::string kElf("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0\x3E\0\x01\0\0\0", 24);

// Six readable bytes followed by 200 control and high bytes, with no zero byte. The refusal here
// cannot rest on a NUL.
std::string MostlyUnprintable() {
    std::string bytes = "int x;";
    for (int i = 0; i < 40; ++i) bytes += "\x01\x02\x90\xFF\x7F";
    return bytes;
}

struct FileCase {
    const char* name;
    std::string bytes;
    // An empty lines field means the file must be refused.
    Lines lines;  // empty: the file is refused
};

// Letters outside ASCII are dropped, including both halves of a surrogate pair, while the spaces
// around them remain. A trailing odd byte is dropped, and Ctrl+Z ends the text. A mark alone gives
// one empty line. The same UTF-16 text without a mark, or holding a NUL, is refused.
const FileCase kFiles[] = {
    {"Utf16LeWithMark", Utf16Le(u"Program p\r\n{\r\n}\r\n"), {"Program p", "{", "}", ""}},
    {"Utf16BeWithMark", Utf16Be(u"Program p\r\n{\r\n}\r\n"), {"Program p", "{", "}", ""}},
    {"Utf16LettersOutsideAsciiDropped", Utf16Le(u"// caf\u00E9 \U0001F422 \u00FCber\r\nx"),
     {"// caf  ber", "x"}},
    {"Utf16LoneSurrogateDropped", Utf16Be(u"a\xD800" "b\xDC00\r\nc"), {"ab", "c"}},
    {"Utf16LoneLastByteDropped", Utf16Le(u"ab") + "c", {"ab"}},
    {"Utf16CtrlZEndsTheText", Utf16Le(u"a\r\nb\x1A" "c"), {"a", "b"}},
    {"Utf16OnlyTheMark", Utf16Le(u""), {""}},
    {"Utf16CrOnly", Utf16Be(u"a\rb\r"), {"a", "b"}},
    {"Utf8WithMark", kUtf8Mark + "Program p\r\n{\r\n}", {"Program p", "{", "}"}},
    {"Utf8WithoutMark", "Program p\r\n{\r\n}", {"Program p", "{", "}"}},
    {"Utf8AccentedCommentDropped", "// d\xC3\xA9j\xC3\xA0 vu\r\nint x;\r\n", {"// dj vu", "int x;", ""}},
    {"Utf8MarkWithAccents", kUtf8Mark + "x = 1; // \xC3\xA9t\xC3\xA9", {"x = 1; // t"}},
    {"Utf8MostlyGreekComments",
     "x;//\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5\xCE\xB6\xCE\xB7\xCE\xB8\xCE\xB9\xCE\xBA", {"x;//"}},
    {"CrOnlyLineEnds", "a\rb\r\rc", {"a", "b", "", "c"}},
    {"LfOnlyLineEnds", "a\nb\n", {"a", "b"}},
    {"CrLfLineEnds", "a\r\nb\r\n", {"a", "b", ""}},
    {"EmptyFile", "", {""}},
    {"ImageFile", kBmp, {}},
    {"Executable", kElf, {}},
    {"Utf16WithoutMark", Utf16(u"Program p\r\n", false, false), {}},
    {"Utf16HoldingNul", Utf16Le(std::u16string(u"ab\0cd", 5)), {}},
    {"MostlyUnprintableWithoutNul", MostlyUnprintable(), {}},
};

class ProgramEncodingTest : public FileCommandsFixture, public ::testing::WithParamInterface<FileCase> {
protected:
    // Each case's bytes are written to p.tgj before the test body runs.
    ProgramEncodingTest() { dir.Write("p.tgj", GetParam().bytes); }
};

TEST_P(ProgramEncodingTest, LoadsTheTextOrRefusesWithTheEditorUnchanged) {
    const FileCase& file = GetParam();
    const Lines mine{"Program mine", "{"};
    // Typing puts a modified program in slot 1. A successful load must open slot 2 beside it, and
    // a refusal must leave it untouched.
    Type(mine);
    host.answers = {dir.Path("p.tgj")};

    files.LoadProgram();

    if (file.lines.empty()) {
        ASSERT_EQ(host.errors.size(), 1u);
        // The message quotes the full path. Only the one error is shown.
        EXPECT_EQ(host.errors[0], "\"" + dir.Path("p.tgj") + "\" is not a program file: it contains binary data");
        EXPECT_EQ(editor.currentSlot(), 1);
        EXPECT_FALSE(editor.TabVisible(2));
        EXPECT_EQ(editor.lines().Texts(), mine);
        EXPECT_TRUE(editor.IsModified());
    } else {
        ASSERT_TRUE(host.errors.empty()) << host.errors.front();
        EXPECT_EQ(editor.currentSlot(), 2) << "the typed program keeps its tab";
        EXPECT_EQ(editor.lines().Texts(), file.lines);
        // The typed program is kept in its slot as text with a CR after each line.
        EXPECT_EQ(editor.Slot(1).progText, "Program mine\r{\r");
    }
}

// velkor-cli and the start-up file read through ReadProgramFile, the same
// reading the window uses.
TEST_P(ProgramEncodingTest, ReadProgramFileGivesTheSameLines) {
    // The read succeeds exactly when the table expects lines, and the error text is printed when
    // it does not.
    const auto read = ReadProgramFile(dir.Path("p.tgj"));
    EXPECT_EQ(read.ok(), !GetParam().lines.empty()) << read.error;
    if (read.ok()) {
        EXPECT_EQ(read.lines, GetParam().lines);
    }
}

TEST_P(ProgramEncodingTest, StartupFileLoadsTheSameLines) {
    // The command-line file is only noted here; StartupLoading does the reading. After a refusal,
    // the editor keeps its single empty start line.
    files.NoteCommandLine({dir.Path("p.tgj")}, "");
    files.StartupLoading();
    if (GetParam().lines.empty()) {
        EXPECT_EQ(host.errors.size(), 1u);
        EXPECT_EQ(editor.lines().Texts(), Lines{""});
    } else {
        EXPECT_EQ(editor.lines().Texts(), GetParam().lines);
    }
}

// Saving writes plain ASCII with CR LF, whatever the file was read from.
TEST(ProgramEncoding, SavingAUtf16ProgramWritesAsciiCrLf) {
    TempDir dir;
    // The file uses LF-only breaks in UTF-16. Reading gives four lines, the last one empty, and
    // writing ends each kept line with CR LF while dropping the trailing empty line.
    dir.Write("p.tgj", Utf16Le(u"Program p\n{\n}\n"));
    const auto read = ReadProgramFile(dir.Path("p.tgj"));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(WriteProgramFile(dir.Path("p.tgj"), read.lines), "");
    EXPECT_EQ(dir.Read("p.tgj"), "Program p\r\n{\r\n}\r\n");
}

// Each instance is named by the name field of its case.
INSTANTIATE_TEST_SUITE_P(Files, ProgramEncodingTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkor

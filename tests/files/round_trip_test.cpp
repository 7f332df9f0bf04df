// Load, save and load again keeps every program: the example programs and
// programs with every kind of line break.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/program_file.h"
#include "tests/files/temp_dir.h"

namespace velkor {
namespace {

std::vector<std::filesystem::path> ExamplePrograms() {
    std::vector<std::filesystem::path> programs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(VELKOR_EXAMPLE_PROGRAMS, ec)) {
        if (entry.path().extension() == ".tgj") programs.push_back(entry.path());
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

// Reads, writes and reads again; the lines must survive unchanged, except
// for empty lines at the end, which a saved program never keeps.
void ExpectRoundTrip(const std::string& bytes, const std::string& name) {
    TempDir dir;
    dir.Write("in.tgj", bytes);
    const auto first = ReadProgramFile(dir.Path("in.tgj"));
    ASSERT_TRUE(first.ok()) << name << ": " << first.error;
    ASSERT_EQ(WriteProgramFile(dir.Path("out.tgj"), first.lines), "") << name;
    const auto second = ReadProgramFile(dir.Path("out.tgj"));
    ASSERT_TRUE(second.ok()) << name << ": " << second.error;

    auto withoutTrailingEmpty = [](std::vector<std::string> lines) {
        while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
        return lines;
    };
    EXPECT_EQ(withoutTrailingEmpty(second.lines), withoutTrailingEmpty(first.lines)) << name;
    // A second save writes exactly the same bytes.
    EXPECT_EQ(ProgramFileBytes(second.lines), dir.Read("out.tgj")) << name;
}

TEST(RoundTrip, EveryExampleProgramSurvivesLoadSaveLoad) {
    const auto programs = ExamplePrograms();
    if (programs.empty()) GTEST_SKIP() << "no example programs in " << VELKOR_EXAMPLE_PROGRAMS;
    for (const auto& path : programs) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ExpectRoundTrip(bytes, path.filename().string());
        // The examples are saved programs: saving them again gives the same bytes.
        const auto lines = ReadProgramText(bytes);
        EXPECT_EQ(ProgramFileBytes(lines), bytes) << path.filename();
    }
}

std::string WithControlBytes() {
    static const char bytes[] = "Program p\t{ // caf\xC3\xA9\r\n}\x1A trailing junk\0\x01";
    return std::string(bytes, sizeof bytes - 1);
}

TEST(RoundTrip, ProgramsWithMixedLineBreaksSurvive) {
    const std::string programs[] = {
        "Program p\r\n{\r\n  void main()\r\n  {\r\n    forward(100);\r\n  }\r\n}\r\n",
        "Program p\n{\n\n  void main() {}\n}\n",
        "Program p\r{\r\r  void main() {}\r}",
        "Program p\n\r{\n\r  void main() {}\n\r}\n\r\n\r\n",
        "// comment only, no final break",
        "",
        "\r\n\r\n\r\n",
        WithControlBytes(),
    };
    for (const auto& bytes : programs) ExpectRoundTrip(bytes, "program " + std::to_string(bytes.size()));
}

}  // namespace
}  // namespace velkor

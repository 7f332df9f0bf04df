// The built-in programs' texts: their titles, sizes and line limits, and the
// program files that ship them.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "examples/example_files.h"
#include "examples/example_sources.h"
#include "examples/example_table.h"
#include "examples/factory_source.h"

namespace velkor {
namespace {

// Counts newline characters, so a final line without a newline is not counted: "a\nb" gives 1.
int LinesIn(const char* text) {
    int lines = 0;
    for (const char* c = text; *c != '\0'; ++c) lines += *c == '\n' ? 1 : 0;
    return lines;
}

TEST(ExampleTable, SkeletonIsExactlyTheNineGivenLines) {
    // Index 0 of an entry is the title; program lines start at index 1 and run to kExampleLines.
    const ExampleEntry& skeleton = exampleTable()[kSkeletonEntry];
    const std::array<std::string, 9> expected = {
        "Program progname", "{", " void main()", " {", "  int var1 = 100;",
        "  colour(green);", "  blot(var1);", " }", "}"};
    EXPECT_EQ(skeleton[0], "Skeleton program");
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(skeleton[i], expected[i - 1]) << "line " << i;
    // Every row after the ninth line is empty padding.
    for (int i = 10; i <= kExampleLines; ++i) EXPECT_EQ(skeleton[i], "") << "line " << i;
}

TEST(ExampleTable, TitlesInMenuOrder) {
    const std::array<const char*, 16> titles = {
        "Skeleton program",
        "Simple drawing with pauses",
        "\"for\" (counting) loop",
        "Nested \"for\" loops",
        "Simple method",
        "Method with parameter",
        "Recursion",
        "\"while\" loop",
        "\"do\" loop",
        "Combining structures",
        "Cycling colours",
        "Using Booleans",
        "Using \"polygon\" with \"forget\"",
        "3-D effects with colour",
        "Reference (Integer) parameters",
        "Multiple balls (using Integer)",
    };
    // The titles array is in menu order, so entry k must carry titles[k].
    for (int k = 0; k <= kLastExample; ++k) EXPECT_EQ(exampleTable()[k][0], titles[k]) << "entry " << k;
}

// Each text fits the table whole (nothing cut off), every line keeps the
// width limit and holds printable characters only, and every illustrative
// program is a program followed by explanatory comments.
TEST(ExampleTable, EveryProgramFitsItsLimits) {
    for (int k = 0; k <= kLastExample; ++k) {
        SCOPED_TRACE("entry " + std::to_string(k));
        // A source with more lines than the table rows would be cut off when stored.
        EXPECT_LE(LinesIn(kExampleSources[k].text), kExampleLines);
        const std::vector<std::string> lines = ExampleProgramLines(k);
        // ExampleProgramLines returns one line per newline in the source, so the empty padding at
        // the end of the entry is dropped.
        EXPECT_EQ(static_cast<int>(lines.size()), LinesIn(kExampleSources[k].text));
        // rfind with start position 0 only matches at index 0, so this checks that the text starts
        // with "Program ".
        EXPECT_EQ(lines.front().rfind("Program ", 0), 0u);
        for (const std::string& line : lines) {
            EXPECT_LE(static_cast<int>(line.size()), kExampleLineWidth) << line;
            // Only bytes 32 to 126 pass, so tabs, CR and bytes above 126 are all rejected.
            for (char c : line) EXPECT_TRUE(c >= 32 && c <= 126) << line;
        }
        if (k != kSkeletonEntry) {
            // The skeleton is the only entry that may end without a comment line.
            EXPECT_EQ(lines.back().rfind("//", 0), 0u) << "ends without comments";
        }
    }
}

TEST(FactoryLines, NinetyOneLinesTheLastEmpty) {
    const FactoryLines& lines = factoryLines();
    // factoryLines is indexed from 1 to kFactoryLineCount; its last row is empty and the row
    // before it is not.
    EXPECT_EQ(LinesIn(kFactorySource), kFactoryLineCount);
    EXPECT_EQ(lines[kFactoryLineCount], "");
    EXPECT_NE(lines[kFactoryLineCount - 1], "");
    // FactoryProgramLines leaves out the empty last row and returns 90 lines.
    EXPECT_EQ(FactoryProgramLines().size(), 90u);
    for (int i = 1; i <= kFactoryLineCount; ++i) {
        // The factory lines keep the same width limit as the examples.
        EXPECT_LE(static_cast<int>(lines[i].size()), kExampleLineWidth) << lines[i];
    }
}

// Matches the wanted text anywhere in a line, so indentation and trailing comments do not matter.
bool HasLine(const std::string& wanted) {
    for (const std::string& line : factoryLines()) {
        if (line.find(wanted) != std::string::npos) return true;
    }
    return false;
}

TEST(FactoryLines, HoldsTheSettingsAndTheirValues) {
    const std::array<const char*, 13> settings = {
        "int numSides = 6;", "int initSize = 240;", "int shrink = 40;", "int rAngle = 180;",
        "int polyGap = 0;",  "int levels = 5;",     "int slowDraw = 3;", "int mode = 1;",
        "int firstCol = 1;", "int colInc = 4;",     "int minThick = 1;", "int addThick = 0;",
        "int circSize = 60;"};
    for (const char* setting : settings) EXPECT_TRUE(HasLine(setting)) << setting;
    EXPECT_TRUE(HasLine("int halfAngle;"));
    EXPECT_TRUE(HasLine("int slowLev;"));
    EXPECT_TRUE(HasLine("void recurse(int flag, int size, int depth, int col)"));
    EXPECT_TRUE(HasLine("void main()"));
    EXPECT_TRUE(HasLine("blank(black);"));
    EXPECT_TRUE(HasLine("if (180 % numSides == 0)"));
}

std::string FileBytes(const std::string& path) {
    // Binary mode keeps the CR LF line ends unchanged. A missing file gives an empty string, so
    // the comparison below fails and names the file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped program files hold each program's lines, each ended by CR LF,
// without the empty lines at the end: the same text the table holds.
TEST(ExampleFiles, ShippedFilesMatchTheTable) {
    const std::vector<BuiltinProgramFile> files = BuiltinProgramFiles();
    ASSERT_EQ(files.size(), 17u);
    EXPECT_EQ(files.front().fileName, "skeleton.tgj");
    EXPECT_EQ(files[1].fileName, "example01.tgj");
    EXPECT_EQ(files[15].fileName, "example15.tgj");
    EXPECT_EQ(files.back().fileName, "factory.tgj");
    for (const BuiltinProgramFile& file : files) {
        std::string expected;
        // One CR LF per line; the empty padding rows are already gone from file.lines.
        for (const std::string& line : file.lines) expected += line + "\r\n";
        // VELKOR_SOURCE_DIR has to be supplied when the test is built, so the shipped files are
        // read from the source tree.
        EXPECT_EQ(FileBytes(std::string(VELKOR_SOURCE_DIR) + "/examples/programs/" + file.fileName), expected)
            << file.fileName << " differs from the table: rewrite it with velkor-write-examples";
    }
}

}  // namespace
}  // namespace velkor

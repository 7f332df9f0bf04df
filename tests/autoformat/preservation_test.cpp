// Whatever the mode and whether or not the program compiles, formatting
// keeps every lexeme in order, never puts code inside a comment, and (in the
// modes that keep comments) keeps every comment's words. Checked over the
// example programs, copies of them broken in the middle, and programs with
// comments in awkward places.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "files/program_file.h"
#include "tests/autoformat/format_test_support.h"

namespace velkor {
namespace {

// A test input: name labels failure messages, text is the program with line feeds.
struct Program {
    std::string name;
    std::string text;
};

std::string TextOf(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Reads every .tgj file in the example directory, sorted by path so runs check them in the same
// order, and adds a broken copy of each; with the error_code overload a missing directory yields
// no programs instead of throwing.
std::vector<Program> ExamplePrograms() {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(VELKOR_EXAMPLE_PROGRAMS, ec)) {
        if (entry.path().extension() == ".tgj") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Program> programs;
    for (const auto& path : paths) {
        // Opened in binary so ReadProgramText sees the raw line breaks and control characters.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Lines lines = ReadProgramText(bytes);
        programs.push_back({path.filename().string(), TextOf(lines)});
        // The same program with a broken statement in its middle.
        Lines broken = lines;
        // Inserted at index size/2: a ten-row program gets the broken row as its sixth row.
        broken.insert(broken.begin() + static_cast<long>(broken.size() / 2), "  forward(1 +);");
        programs.push_back({path.filename().string() + " broken", TextOf(broken)});
    }
    return programs;
}

// Hand-made inputs for the edge cases: comments between lexemes everywhere, a block comment ending
// right before a failing statement, empty statements, unclosed comments and a lexical error.
std::vector<Program> AwkwardPrograms() {
    return {
        {"comments everywhere",
         "/*a*/Program/*b*/p//c\n{/*d\ne*/int/*f*/x;//g\n//h\nvoid main()/*i*/{forward(/*j*/x//k\n)/*l*/;}"
         "/*m*/}//n\n"},
        {"comment before a statement that fails", "Program p{\nint x; /* one\ntwo */ int y;\nvoid 5(){}}\n"},
        {"empty statements", "Program p{void main(){{;};if(true){;}else{;}}}\n"},
        {"comments around a left-out semicolon", "Program p{void main(){if (true) { // a\n; // b\n/*c*/;/*d*/}}}\n"},
        {"nested constructs",
         "Program p{void main(){int i;for(i=0;i<3;i++)if(i==1)while(false)do forward(1);while(false);"
         "else{right(1);}}}\n"},
        {"unclosed block comment", "Program p{void main(){forward(1);}} /* trailing\nstill\n"},
        {"unclosed comment before the end", "Program p{void main(){forward(1);/* open\n}}\n"},
        {"lexical error", "Program p{void main(){forward(1);}}\n$\n"},
    };
}

struct LexemesAndComments {
    std::vector<std::string> lexemes;
    std::vector<std::string> lexemesKeptByFormat;  // without a ; right after a block's {, which formats drop
    std::vector<std::string> comments;  // blanks removed: automatic layout re-spaces them
};

// Compiles the text whatever its errors and reads back the lexeme and comment tables the compiler
// built.
LexemesAndComments Scan(const std::string& text) {
    const Compilation compilation = Compile(text);
    const Compiler& compiler = compilation.compiler();
    LexemesAndComments result;
    for (int k = 1; k <= compiler.lexCount(); ++k) {
        const Tlexeme& lexeme = compiler.lexTable(k);
        result.lexemes.push_back(lexeme.text);
        // A semicolon with a negative indent is the kind the formatting modes leave out.
        if (lexeme.type != LexType::Semicolon || lexeme.indent >= 0) result.lexemesKeptByFormat.push_back(lexeme.text);
    }
    for (int c = 1; c <= compiler.commentCount(); ++c) {
        std::string words = compiler.commentTable(c).text;
        std::erase_if(words, [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; });
        if (!words.empty()) result.comments.push_back(words);
    }
    return result;
}

// Example programs with comments of every kind dropped in at random places
// between lexemes (a fixed seed, so every run checks the same programs).
std::vector<Program> ProgramsWithScatteredComments() {
    // Five forms: block and line comments with and without text, one spanning two rows; each line
    // comment brings its own line feed so the code after it stays outside the comment.
    const std::string comments[] = {"/*x*/", "// y\n", "/* a\nb */", "/**/", "//\n"};
    std::mt19937 random(20261216);
    std::vector<Program> programs;
    for (const Program& example : ExamplePrograms()) {
        if (example.name.find("broken") != std::string::npos) continue;
        for (int variant = 0; variant < 8; ++variant) {
            std::string text = example.text;
            for (int insertion = 0; insertion < 4; ++insertion) {
                // Gaps are collected again after each insertion, since inserting shifts every
                // later position.
                std::vector<std::size_t> gaps;  // blanks and line ends: no lexeme is split
                for (std::size_t i = 0; i < text.size(); ++i)
                    if (text[i] == ' ' || text[i] == '\n') gaps.push_back(i);
                if (gaps.empty()) break;
                const std::size_t at = gaps[random() % gaps.size()];
                text.insert(at, comments[random() % std::size(comments)]);
            }
            programs.push_back({example.name + " scattered " + std::to_string(variant), text});
        }
    }
    return programs;
}

TEST(Preservation, NoModeLosesOrHidesALexeme) {
    std::vector<Program> programs = ExamplePrograms();
    for (const auto& more : {AwkwardPrograms(), ProgramsWithScatteredComments()}) {
        programs.insert(programs.end(), more.begin(), more.end());
    }
    for (const Program& program : programs) {
        const LexemesAndComments before = Scan(program.text);
        // The casts take the four comment modes as 0 to 3 and the two spacing modes as 0 and 1;
        // comment modes 0 and 1 are treated as the ones that keep comments.
        for (int mode = 0; mode <= 3; ++mode) {
            for (int spacing = 0; spacing <= 1; ++spacing) {
                const FormatOutput out =
                    FormatText(program.text, static_cast<CommentMode>(mode), static_cast<SpacingMode>(spacing));
                // An unchanged output, such as after a lexical error or a failure on the first
                // row, has nothing to check.
                if (!out.changed) continue;
                const std::string context = program.name + " mode " + std::to_string(mode) + " spacing " +
                                            std::to_string(spacing) + ":\n" + TextOf(out.lines);
                const LexemesAndComments after = Scan(TextOf(out.lines));
                const bool formats = mode != static_cast<int>(CommentMode::kStripOnly);
                // Strip-only does not re-lay from the parse, so it keeps even the semicolons the
                // other modes drop.
                EXPECT_EQ(after.lexemes, formats ? before.lexemesKeptByFormat : before.lexemes) << context;
                const bool keepsComments = mode <= 1;
                if (keepsComments) EXPECT_EQ(after.comments, before.comments) << context;
                // In strip modes the unchanged rest may still hold comments, so only their number
                // is bounded.
                if (!keepsComments && after.comments != before.comments) {
                    // Stripped comments may only survive in the unchanged rest.
                    EXPECT_LE(after.comments.size(), before.comments.size()) << context;
                }
            }
        }
    }
}

// Formatting a stripped, standard-spaced result again must give the same rows; copies whose first
// format does not compile, such as the broken ones, are skipped.
TEST(Preservation, StrippedStandardFormatIsStable) {
    for (const Program& program : ExamplePrograms()) {
        const FormatOutput once = FormatText(program.text, CommentMode::kStripAndFormat);
        if (!once.changed) continue;
        if (!Compile(TextOf(once.lines)).ok()) continue;  // broken copies
        const FormatOutput twice = FormatText(TextOf(once.lines), CommentMode::kStripAndFormat);
        ASSERT_TRUE(twice.changed) << program.name;
        EXPECT_EQ(twice.lines, once.lines) << program.name;
    }
}

}  // namespace
}  // namespace velkor

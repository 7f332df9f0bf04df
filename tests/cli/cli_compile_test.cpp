/*
 * Runs the compile command of velkor-cli through the CliTest fixture, which writes program files
 * into its directory dir and whose Run returns a CliResult with the exit status, standard output
 * and standard error. The tests pin the status for usage errors, unreadable files, compile errors
 * and an unwritable p-code path. They also check the tab-separated listing and table formats, the
 * binary p-code file layout and the effect of the compile options. Most cases compile kSquare,
 * whose first instruction and comment are known.
 */
#include "cli_fixture.h"

namespace {

using namespace velkor::cli_test;
namespace fs = std::filesystem;

// Thirteen rows: the global initialiser gives a known first instruction and the comment on row 10
// feeds the comments table check.
const char* const kSquare =
    "Program Square {\n"
    "  int size = 50;\n"
    "\n"
    "  void side(int length) {\n"
    "    forward(length);\n"
    "    right(90);\n"
    "  }\n"
    "\n"
    "  void main() {\n"
    "    // four sides\n"
    "    for (int k = 0; k < 4; k++) side(size);\n"
    "  }\n"
    "}\n";

TEST_F(CliTest, UsageErrorsExitWith64) {
    const fs::path program = Write("square.tgj", kSquare);
    // Each row must be refused: no arguments, a misspelt command, no file, an unknown option, an
    // unknown listing name (matched by case, so DEC fails where dec works), --pcode with no path
    // or an empty one, two files, and --tables with no file.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"compiles", program.string()},
        {"compile"},
        {"compile", program.string(), "--bogus"},
        {"compile", program.string(), "--listing=octal"},
        {"compile", program.string(), "--listing=DEC"},
        {"compile", program.string(), "--pcode"},
        {"compile", program.string(), "--pcode="},
        {"compile", program.string(), program.string()},
        {"compile", "--tables"},
    };
    for (const auto& args : cases) {
        const CliResult result = Run(args);
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(result.status, 64) << shown;
        EXPECT_NE(result.err.find("usage: velkor-cli compile FILE.tgj"), std::string::npos) << shown;
        // Usage errors print the usage line on stderr and nothing on stdout.
        EXPECT_EQ(result.out, "") << shown;
    }
}

TEST_F(CliTest, UnreadableProgramExitsWith66) {
    // Ten bytes so the NUL and the control bytes after Program are written; with a missing path
    // and a directory this gives three ways a file cannot be read, each named in the error.
    const std::string binary = Write("binary.tgj", std::string("Program\0\x01\x02", 10)).string();
    for (const std::string& path : {(dir / "missing.tgj").string(), dir.string(), binary}) {
        const CliResult result = Run({"compile", path});
        EXPECT_EQ(result.status, 66) << path;
        EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
    }
}

TEST_F(CliTest, SuccessfulCompileIsSilentAndExitsWith0) {
    const CliResult result = Run({"compile", Write("square.tgj", kSquare).string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, ListingRowsAreTabSeparatedWithoutTrailingEmptyCells) {
    const fs::path program = Write("square.tgj", kSquare);
    const CliResult asm1 = Run({"compile", program.string(), "--listing"});
    const CliResult asm2 = Run({"compile", "--listing=decasm", program.string()});
    const CliResult hexasm = Run({"compile", program.string(), "--listing=hexasm"});
    const CliResult dec = Run({"compile", program.string(), "--listing=dec"});
    const CliResult hex = Run({"compile", program.string(), "--listing=hex"});
    for (const CliResult* r : {&asm1, &asm2, &hexasm, &dec, &hex}) {
        ASSERT_EQ(r->status, 0) << r->err;
        ASSERT_FALSE(r->out.empty());
        // Each row is non-empty, has no trailing tab and never three tabs in a row, so empty cells
        // are left out rather than printed.
        for (const std::string& line : Lines(r->out)) {
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.back(), '\t') << line;
            EXPECT_EQ(line.find("\t\t\t"), std::string::npos) << line;
        }
    }
    // Plain --listing is the decimal assembly form, and options may come before the file.
    EXPECT_EQ(asm1.out, asm2.out);
    const auto decRows = Lines(asm1.out);
    const auto hexRows = Lines(hexasm.out);
    ASSERT_EQ(decRows.size(), hexRows.size());
    EXPECT_TRUE(decRows[0].starts_with("1\t")) << decRows[0];
    EXPECT_TRUE(hexRows[0].starts_with("01\t")) << hexRows[0];
    // The global initialiser int size = 50 loads 50 first.
    EXPECT_TRUE(decRows[0].starts_with("1\tLDIN\t50\t")) << decRows[0];
    // The numeric listings start the same row with its code and operand: 16 and 50 in decimal are
    // 10 and 32 in hex.
    EXPECT_TRUE(Lines(dec.out)[0].starts_with("1\t16\t50\t")) << dec.out;
    EXPECT_TRUE(Lines(hex.out)[0].starts_with("01\t10\t32\t")) << hex.out;
}

TEST_F(CliTest, TablesPrintFiveSectionsWithHeadings) {
    const CliResult result = Run({"compile", Write("square.tgj", kSquare).string(), "--tables"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lines = Lines(result.out);
    std::vector<std::size_t> sections;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with("== ")) sections.push_back(i);
    // Each table section starts with a row beginning "== "; the row after it names the columns and
    // the first data row is two below the heading.
    ASSERT_EQ(sections.size(), 5u) << result.out;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"== Syntax ==", "Line\tLexeme\tPCode\tString\tType\tEntry State\tExit State\tIndent"},
        {"== Comments ==", "Line\tLexeme\tNewlines\tSpaces\tComment Text"},
        {"== Expressions ==", "Expression\tCount\tProgram Lines\tCategory\tTotal"},
        {"== Variables ==", "Identifier\tContext\tIndex\tType\tvalue/ref\tLine Scope\tPCode Scope"},
        {"== Methods ==", "Declaration\tIdentifier\tParams\tHeap\tLine Scope\tPCode Scope\tEntry\tExit"},
    };
    for (std::size_t s = 0; s < 5; ++s) {
        EXPECT_EQ(lines[sections[s]], expected[s].first);
        EXPECT_EQ(lines[sections[s] + 1], expected[s].second);
    }
    EXPECT_TRUE(lines[sections[0] + 2].starts_with("1\t1\t")) << lines[sections[0] + 2];
    // The // four sides comment sits on row 10 after one line break and four blanks, and its text
    // keeps the blank after the //.
    EXPECT_EQ(lines[sections[1] + 2], "10\t31\t1\t4\t four sides");
    // Variables start with turtx in PROGRAM scope, whose rows 1 to 13 are the whole of kSquare.
    EXPECT_TRUE(lines[sections[3] + 2].starts_with("turtx\tPROGRAM\t1\tint\tvalue\t1 to 13\t")) << lines[sections[3] + 2];
    EXPECT_TRUE(lines[sections[4] + 2].starts_with("PROGRAM\tSquare\t0\t6\t1 to 13\t")) << lines[sections[4] + 2];
    EXPECT_TRUE(lines[sections[4] + 2].ends_with("\t1\t2")) << lines[sections[4] + 2];
}

TEST_F(CliTest, CompileErrorPrintsTheReportAndExitsWith1) {
    const fs::path program = Write("broken.tgj",
                                   "Program Broken {\n"
                                   "  void main() {\n"
                                   "    forward(10 20);\n"
                                   "  }\n"
                                   "}\n");
    // Even with --pcode given, a failed compile must leave no output file behind.
    const CliResult result = Run({"compile", program.string(), "--pcode", (dir / "out.tgc").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The report on stderr is the error code line, the message with its row number, the row itself
    // and a caret row.
    EXPECT_EQ(result.err,
              "Velkor Compiler Error (code c3)\n"
              "ERROR in line 3:  Error in parameters to command forward\n"
              "3        forward(10 20);\n"
              "                    ^^\n");
    EXPECT_FALSE(fs::exists(dir / "out.tgc"));
}

TEST_F(CliTest, TablesAfterAnErrorShowWhatWasBuiltAndCommentsStayOnOneLine) {
    const fs::path program = Write("broken.tgj",
                                   "Program Broken { /* spans\n two lines */\n"
                                   "  void main() {\n"
                                   "    forward(10 20);\n"
                                   "  }\n"
                                   "}\n");
    const CliResult result = Run({"compile", program.string(), "--tables"});
    EXPECT_EQ(result.status, 1);
    const auto lines = Lines(result.out);
    const auto comments = std::find(lines.begin(), lines.end(), "== Comments ==");
    ASSERT_NE(comments, lines.end());
    ASSERT_LT(comments + 2, lines.end());
    // The comment's line break comes out as a blank, so the two-row comment fits in one
    // tab-separated row.
    EXPECT_EQ(*(comments + 2), "1\t3\t0\t1\t spans  two lines ");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "== Syntax =="), lines.end());
    EXPECT_TRUE(result.err.starts_with("Velkor Compiler Error (code c3)\n")) << result.err;
}

TEST_F(CliTest, ProgramBeyondTheLexemeTableIsACompileError) {
    std::string text = "Program Big {\n  void main() {\n";
    // 2100 calls of five lexemes each give 10,500 lexemes before the closing braces, more than the
    // lexeme table holds.
    for (int i = 0; i < 2100; ++i) text += "    forward(1);\n";  // five lexemes each
    text += "  }\n}\n";
    const CliResult result = Run({"compile", Write("big.tgj", text).string()});
    EXPECT_EQ(result.status, 1);
    const auto lines = Lines(result.err);
    ASSERT_GE(lines.size(), 2u) << result.err;
    EXPECT_TRUE(lines[0].starts_with("Velkor Compiler Error (code ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("ERROR in line ")) << lines[1];
}

TEST_F(CliTest, ReadingFollowsTheProgramFileRules) {
    // CR LF and LF CR are one break each, CR CR two; the tab is dropped;
    // nothing after the Ctrl+Z is read.
    const fs::path program = Write("mixed.tgj",
                                   "Program P {\r\n\r\n  void main() {\n\r\t    $\r  }\r}\r\x1A garbage $$$");
    // Trace: CR LF ends row 1, CR LF ends the empty row 2, LF CR ends row 3, and with the tab
    // dropped row 4 reads four blanks then $, which is where the error points.
    const CliResult result = Run({"compile", program.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "Velkor Compiler Error (code u1)\n"
              "ERROR in line 4:  Character \"$\" is invalid within Velkor\n"
              "4        $\n"
              "         ^\n");
    // Bare CRs break the rows and the $$$ after Ctrl+Z is never read, so this file compiles.
    const fs::path fine = Write("fine.tgj", "Program P {\r  void main() {\r    forward(1);\r  }\r}\x1A$$$");
    EXPECT_EQ(Run({"compile", fine.string()}).status, 0);
}

TEST_F(CliTest, PCodeFileIsWrittenInTheFileFormat) {
    const fs::path program = Write("square.tgj", kSquare);
    const fs::path out = dir / "square.tgc";
    const CliResult listing = Run({"compile", program.string(), "--listing=dec", "--pcode", out.string()});
    ASSERT_EQ(listing.status, 0) << listing.err;
    const std::string bytes = ReadFile(out);
    ASSERT_GE(bytes.size(), 12u);
    // Words are 32-bit little-endian: byte 0 of each group of four is the lowest.
    auto word = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[i * 4 + static_cast<std::size_t>(b)]);
        return static_cast<std::int32_t>(v);
    };
    EXPECT_EQ(word(1), 1);  // start line
    EXPECT_EQ(word(2), 6);  // five turtle variables and one global
    // Count words line by line; the line count is the listing's last line number.
    std::size_t position = 3;
    // After the three header words, each row is a count followed by that many words; walking them
    // row by row must end exactly at the file's end.
    for (std::int32_t line = 0; line < word(0); ++line) {
        ASSERT_LT(position * 4, bytes.size());
        position += 1 + static_cast<std::size_t>(word(position));
    }
    EXPECT_EQ(position * 4, bytes.size());
    const auto rows = Lines(listing.out);
    std::string lastNumbered;
    for (const auto& row : rows)
        if (!row.starts_with("...") && !row.starts_with("\t")) lastNumbered = row.substr(0, row.find('\t'));
    EXPECT_EQ(std::to_string(word(0)), lastNumbered);

    // An output path inside a missing directory fails with status 73 and the system's error text.
    const CliResult failed = Run({"compile", program.string(), "--pcode=" + (dir / "no" / "x.tgc").string()});
    EXPECT_EQ(failed.status, 73);
    EXPECT_NE(failed.err.find("No such file or directory"), std::string::npos) << failed.err;
}

TEST_F(CliTest, CompileOptionsChangeTheCode) {
    const fs::path program = Write("square.tgj", kSquare);
    const std::string standard = Run({"compile", program.string(), "--listing"}).out;
    // Each option must change the generated code for kSquare.
    for (const char* option : {"--no-return-stack", "--no-heap-stack", "--no-method-register"}) {
        const CliResult result = Run({"compile", program.string(), "--listing", option});
        EXPECT_EQ(result.status, 0) << option << result.err;
        EXPECT_NE(result.out, standard) << option;
    }
    const fs::path refs = Write("refs.tgj",
                                "Program R {\n"
                                "  int total;\n"
                                "  void add(Integer sum) {\n"
                                "    sum = sum + 1;\n"
                                "  }\n"
                                "  void main() {\n"
                                "    add(total);\n"
                                "  }\n"
                                "}\n");
    // An Integer parameter given a global is accepted only with --integer-ref; without it the same
    // file is a compile error.
    EXPECT_EQ(Run({"compile", refs.string(), "--integer-ref"}).status, 0);
    EXPECT_EQ(Run({"compile", refs.string()}).status, 1);
}

}  // namespace

// Colour classes of program rows, found by the compiler's lexical analyser.
#include "compiler/program_colouring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkor {
namespace {

// Pairs editable rows with a colouring. Source captures this, so the Program must outlive the
// returned function. Rows are read when called, which means edits to rows take effect on the next
// Line call. Line numbers are 1-based and map to index line - 1.
struct Program {
    explicit Program(std::vector<std::string> rows) : rows(std::move(rows)) {}
    ProgramColouring::LineSource Source() const {
        return [this](int line) -> const std::string& { return rows[static_cast<std::size_t>(line - 1)]; };
    }
    // Passes the row source along so the colouring can read other rows, for example to tell
    // whether a block comment is still open from above.
    std::vector<ClassSpan> Line(int line) { return colouring.Line(line, Source()); }
    std::vector<std::string> rows;
    ProgramColouring colouring;
};

// The text of each coloured span with its class, e.g. "Keyword:void".
std::vector<std::string> Described(const std::string& row, const std::vector<ClassSpan>& spans) {
    // Indexed by the numeric value of textClass, so the order assumes Plain through Comment run 0
    // to 6.
    static const char* const kNames[] = {"Plain", "Keyword", "Command", "Method", "Colour", "Number", "Comment"};
    std::vector<std::string> out;
    // Spans are offsets into the row with end exclusive. For example, first 2 and end 6 on "  void
    // main() {" give "void".
    for (const ClassSpan& span : spans)
        out.push_back(std::string(kNames[static_cast<int>(span.textClass)]) + ":" +
                      row.substr(static_cast<std::size_t>(span.first), static_cast<std::size_t>(span.end - span.first)));
    return out;
}

struct RowCase {
    const char* row;
    std::vector<std::string> expected;
};

// Only classified lexemes produce spans. Identifiers such as "x", operators and punctuation appear
// in none of the expected lists. "red" is classed as a colour, and a line comment covers the rest
// of its row.
TEST(ProgramColouringTest, EachLexemeClassOnARow) {
    const RowCase cases[] = {
        {"  void main() {", {"Keyword:void", "Method:main"}},
        {"colour(red); forward(100); x = #FF + 0x1F;",
         {"Command:colour", "Colour:red", "Command:forward", "Number:100", "Number:#FF", "Number:0x1F"}},
        {"for (int i = 1; i <= 3; i++) square(i); // draw",
         {"Keyword:for", "Keyword:int", "Number:1", "Number:3", "Method:square", "Comment:// draw"}},
        {"do { right(9); } while (true);", {"Keyword:do", "Command:right", "Number:9", "Keyword:while", "Keyword:true"}},
        {"a /* note */ = b / 2;", {"Comment:/* note */", "Number:2"}},
    };
    for (const RowCase& c : cases) {
        Program program({c.row});
        EXPECT_EQ(Described(c.row, program.Line(1)), c.expected) << c.row;
    }
}

TEST(ProgramColouringTest, BlockCommentsSpanRows) {
    Program program({"x = 1; /* starts", "inside forward(5);", "still ** */ y = 2;", "/**/ z = 3;"});
    EXPECT_EQ(Described(program.rows[0], program.Line(1)), (std::vector<std::string>{"Number:1", "Comment:/* starts"}));
    EXPECT_EQ(Described(program.rows[1], program.Line(2)), (std::vector<std::string>{"Comment:inside forward(5);"}));
    EXPECT_EQ(Described(program.rows[2], program.Line(3)), (std::vector<std::string>{"Comment:still ** */", "Number:2"}));
    EXPECT_EQ(Described(program.rows[3], program.Line(4)), (std::vector<std::string>{"Comment:/**/", "Number:3"}));
}

// Invalidate(1) follows each edit of row 1, so row 2 is recoloured from the changed row above.
// Opening a comment turns all of row 2 into comment, and removing it restores the command and
// number.
TEST(ProgramColouringTest, AnEditAboveChangesTheRowsBelow) {
    Program program({"x = 1;", "forward(5);"});
    EXPECT_EQ(program.Line(2).size(), 2u);
    program.rows[0] = "x = 1; /*";
    program.colouring.Invalidate(1);
    EXPECT_EQ(Described(program.rows[1], program.Line(2)), (std::vector<std::string>{"Comment:forward(5);"}));
    program.rows[0] = "x = 1;";
    program.colouring.Invalidate(1);
    EXPECT_EQ(Described(program.rows[1], program.Line(2)), (std::vector<std::string>{"Command:forward", "Number:5"}));
}

// Colouring stops at "3.5", so "right(90)" gets no spans. On row 3 the "$" likewise leaves "2" and
// "blot(3)" uncoloured.
TEST(ProgramColouringTest, ALexicalErrorLeavesTheRestOfTheRowPlain) {
    Program program({"forward(12); x = 3.5; right(90);", "left(4);", "int a = 1 $ 2; blot(3);"});
    EXPECT_EQ(Described(program.rows[0], program.Line(1)),
              (std::vector<std::string>{"Command:forward", "Number:12"}));
    // The next row starts afresh.
    EXPECT_EQ(Described(program.rows[1], program.Line(2)), (std::vector<std::string>{"Command:left", "Number:4"}));
    EXPECT_EQ(Described(program.rows[2], program.Line(3)), (std::vector<std::string>{"Keyword:int", "Number:1"}));
}

// The same row gives no spans until SetIntegerRef(true). After that, Integer is coloured as a
// keyword.
TEST(ProgramColouringTest, IntegerIsAKeywordOnlyWithReferenceParameters) {
    Program program({"Integer n;"});
    EXPECT_TRUE(program.Line(1).empty());
    program.colouring.SetIntegerRef(true);
    EXPECT_EQ(Described(program.rows[0], program.Line(1)), (std::vector<std::string>{"Keyword:Integer"}));
}

}  // namespace
}  // namespace velkor

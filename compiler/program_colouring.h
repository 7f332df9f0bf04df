#pragma once
// The classes of program text the editor colours, found by the compiler's
// own lexical analyser row by row. The state each row starts in (inside a
// block comment or not) is remembered, so colouring the visible rows after
// an edit lexes only the rows from the edit down to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/lex_span.h"

namespace velkor {

class Lexer;
struct Tlexeme;
struct Tcomment;

enum class TextClass : std::uint8_t { Plain, Keyword, Command, Method, Colour, Number, Comment };

struct ClassSpan {
    int first = 0;
    int end = 0;  // one past the last character
    TextClass textClass = TextClass::Plain;
    friend bool operator==(const ClassSpan&, const ClassSpan&) = default;
};

class ProgramColouring {
public:
    // The text of program line 1..count.
    using LineSource = std::function<const std::string&(int line)>;

    ProgramColouring();
    ~ProgramColouring();
    ProgramColouring(const ProgramColouring&) = delete;
    ProgramColouring& operator=(const ProgramColouring&) = delete;

    // The coloured spans of one line (characters outside every span are
    // plain). After a lexical error the rest of the line is plain.
    std::vector<ClassSpan> Line(int line, const LineSource& lines);
    // Where the ordinal-th lexeme (from 0) of a line stands, as the
    // compiler reads the line; nothing when the line has fewer.
    std::optional<LexSpan> LexemeSpan(int line, int ordinal, const LineSource& lines);
    // The text of line `first` or a later one changed, or lines moved.
    void Invalidate(int first);
    // Integer and Boolean are keywords only with this option on.
    void SetIntegerRef(bool on);

private:
    int EntryState(int line, const LineSource& lines);

    // The lexer's own tables, which nothing else reads.
    std::vector<Tlexeme> lexemes_;
    std::vector<Tcomment> comments_;
    int lexCount_ = 0;
    int lexHighWater_ = 0;
    int commentCount_ = 0;
    bool integerRef_ = false;
    std::unique_ptr<Lexer> lexer_;
    // The state line i + 1 starts in, known for lines 1..size().
    std::vector<std::uint8_t> entryStates_;
    std::vector<LexSpan> spans_;
};

}  // namespace velkor

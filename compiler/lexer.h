#pragma once
// The lexical analyser: a character state machine run over one program line
// at a time. It owns its state; the lexeme and comment tables it fills
// belong to the compiler, which reads them after lexing.
#include <string>
#include <string_view>
#include <vector>

#include "compiler/lex_span.h"
#include "compiler/lexeme.h"

namespace velkor {

class Lexer {
public:
    // The compiler's tables and their counts, which the lexer appends to.
    struct Tables {
        std::vector<Tlexeme>& lexemes;  // 0..lexHighWater, grown up to kMaxLexemes as lexemes come
        int& lexCount;
        int& lexHighWater;               // highest entry written since the tables were blanked
        std::vector<Tcomment>& comments;  // 0..kMaxComments + 1
        int& commentCount;
    };

    explicit Lexer(Tables tables);
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    // A fresh start for the first line of a program; integerRef makes
    // "Integer" and "Boolean" keywords.
    void Start(bool integerRef);
    // Lexes one more line (1-based lineNumber). Only the state and the
    // newline counter carry over between lines, so block comments can span
    // lines. Does nothing once failed().
    void LexLine(std::string_view text, int lineNumber);

    // Lexes one row on its own, starting in entryState (0 for a row outside
    // any comment), and appends where its lexemes and comments stand to
    // spans. Returns the state the next row starts in. It empties the
    // tables first, so it is meant for tables that no compilation reads.
    int LexRow(std::string_view text, int entryState, std::vector<LexSpan>& spans);

    bool failed() const { return !error_.empty(); }
    // The message of the first lexical error, empty while none.
    const std::string& error() const { return error_; }

private:
    void AddLexeme(std::string_view text, int type);
    bool AddSignOperator(char sign, char ch);
    void StartComment();
    void EndComment();
    void AppendToComment(std::string_view text);
    void SetError(std::string_view message);
    void NoteSpans(int stateBefore, std::size_t tokenStart, std::size_t end, int lexCountBefore);

    Tables tables_;
    bool integerRef_ = false;
    int state_ = 0;
    int newlineCounter_ = 0;
    int spaceCounter_ = 0;
    std::string pending_;
    int lineNumber_ = 0;
    std::string error_;
    std::vector<LexSpan>* spans_ = nullptr;  // set only while LexRow runs
    std::size_t commentStart_ = 0;
};

}  // namespace velkor

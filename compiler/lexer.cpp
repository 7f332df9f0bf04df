/*
 * Runs a character state machine over program rows, filling the compiler's lexeme and comment
 * tables. LexLine feeds each character, plus a carriage return appended to the row, to the current
 * state. A state that cannot use a character goes back to idle and reads it again. AddLexeme
 * resolves keywords and records spacing, the comment methods build Tcomment entries, and SetError
 * halts at the first error. LexRow reuses the same machine for the editor, and NoteSpans records
 * columns as steps add lexemes or enter or leave comments.
 */
#include "compiler/lexer.h"

#include <algorithm>

#include "compiler/capacity_messages.h"
#include "compiler/message_text.h"

namespace velkor {

namespace {

// kBlockComment and kBlockStar are the only states that outlive a row's end, and they are what
// LexRow returns.
enum LexState {
    kIdle = 0,
    kIdentifier = 1,
    kDecimal = 2,
    kZero = 3,
    kHex = 4,
    kPlus = 5,
    kMinus = 6,
    kSlash = 7,
    kOperator = 8,
    kLineComment = 9,
    kBlockComment = 10,
    kBlockStar = 11,
    kError = 12,
};

constexpr char kCR = '\r';

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char ch) { return IsDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }
// Only space and tab are blanks; any other unlisted character read in the idle state becomes an
// error lexeme.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool InBlockComment(int state) { return state == kBlockComment || state == kBlockStar; }
bool InComment(int state) { return state == kLineComment || InBlockComment(state); }

// Punctuation that is a lexeme on its own.
int SingleCharType(char ch) {
    switch (ch) {
        case ';': return LexType::Semicolon;
        case ',': return LexType::Comma;
        case '(': return LexType::LParen;
        case ')': return LexType::RParen;
        case '&': return LexType::And;
        case '|': return LexType::Or;
        case '^': return LexType::Xor;
        case '{': return LexType::LBrace;
        case '}': return LexType::RBrace;
        default: return LexType::Blank;
    }
}

bool IsOperatorStart(char ch) {
    return ch == '!' || ch == '%' || ch == '*' || ch == '<' || ch == '=' || ch == '>';
}

// The pending operator alone, or followed by "=".
int OperatorType(char op, bool withEquals) {
    switch (op) {
        case '!': return withEquals ? LexType::NotEquals : LexType::Not;
        case '%': return withEquals ? LexType::ModAssign : LexType::Mod;
        case '*': return withEquals ? LexType::TimesAssign : LexType::Times;
        case '<': return withEquals ? LexType::LessEq : LexType::Less;
        case '=': return withEquals ? LexType::Equals : LexType::Assign;
        default: return withEquals ? LexType::MoreEq : LexType::More;
    }
}

}  // namespace

Lexer::Lexer(Tables tables) : tables_(tables) { pending_.reserve(64); }

void Lexer::Start(bool integerRef) {
    integerRef_ = integerRef;
    state_ = kIdle;
    newlineCounter_ = 0;
    error_.clear();
}

void Lexer::LexLine(std::string_view text, int lineNumber) {
    if (failed()) return;
    // Counts rows started since the last lexeme or comment; AddLexeme and StartComment store it
    // and reset it.
    ++newlineCounter_;
    lineNumber_ = lineNumber;
    spaceCounter_ = 0;
    pending_.clear();
    char pendingOp = 0;
    std::size_t pos = 0;
    std::size_t tokenStart = 0;
    commentStart_ = 0;  // a row that starts inside a block comment
    const std::size_t end = text.size() + 1;  // the appended carriage return
    while (pos < end && state_ != kError) {
        // Past the text the character is the appended CR. It flushes a token still pending at the
        // row end and ends a line comment, and inside a block comment it is kept in the text as
        // the line end.
        const char ch = pos < text.size() ? text[pos] : kCR;
        // reread leaves pos unchanged so the idle state reads the same character after a finished
        // token: for "ab;" the ';' ends "ab" and is then read again as a semicolon.
        bool reread = false;
        const int lexState = state_;
        // A token starts at the column where the idle state read its first character, and its span
        // starts there too.
        if (lexState == kIdle) tokenStart = pos;
        const int lexCountBefore = tables_.lexCount;
        switch (lexState) {
            case kIdle:
                if (IsLetter(ch)) {
                    pending_.assign(1, ch);
                    state_ = kIdentifier;
                } else if (ch == '0') {
                    state_ = kZero;
                } else if (IsDigit(ch)) {
                    pending_.assign(1, ch);
                    state_ = kDecimal;
                } else if (ch == '#') {
                    pending_.assign(1, '#');
                    state_ = kHex;
                } else if (ch == '+') {
                    state_ = kPlus;
                } else if (ch == '-') {
                    state_ = kMinus;
                } else if (ch == '/') {
                    state_ = kSlash;
                } else if (IsOperatorStart(ch)) {
                    pendingOp = ch;
                    state_ = kOperator;
                } else if (int type = SingleCharType(ch); type != LexType::Blank) {
                    AddLexeme(std::string_view(&ch, 1), type);
                } else if (ch == kCR) {
                    spaceCounter_ = 0;
                } else if (IsBlank(ch)) {
                    ++spaceCounter_;
                } else {
                    AddLexeme(std::string_view(&ch, 1), LexType::Error);
                }
                break;
            case kIdentifier:
                if (IsLetter(ch) || IsDigit(ch)) {
                    pending_ += ch;
                } else {
                    AddLexeme(pending_, LexType::KeywordLookup);
                    state_ = kIdle;
                    reread = true;
                }
                break;
            case kDecimal:
                if (IsDigit(ch)) {
                    pending_ += ch;
                } else if (ch == '.') {
                    // The error ends the row at once: SetError switches to kError, which stops the
                    // loop, so "1.5" yields a single error lexeme.
                    AddLexeme("n1: Only integer (whole) numbers are permitted", LexType::Error);
                } else if (IsLetter(ch)) {
                    AddLexeme(JoinText({"n2: Decimal number cannot contain \"", std::string_view(&ch, 1), "\""}), LexType::Error);
                } else {
                    AddLexeme(pending_, LexType::Decimal);
                    state_ = kIdle;
                    reread = true;
                }
                break;
            case kZero:
                if (ch == 'x') {
                    pending_.assign("0x");
                    state_ = kHex;
                } else {
                    // Any other character makes the zero the start of a decimal and is read again,
                    // so "05" is the decimal "05" and "0X1" fails on the letter X.
                    pending_.assign("0");
                    state_ = kDecimal;
                    reread = true;
                }
                break;
            case kHex:
                if (IsHexDigit(ch)) {
                    pending_ += ch;
                } else if (IsLetter(ch)) {
                    AddLexeme(JoinText({"n3: Hexadecimal number cannot contain \"", std::string_view(&ch, 1), "\""}), LexType::Error);
                } else if (pending_ == "#" || pending_ == "0x") {
                    AddLexeme("n4: Hexadecimal number expected", LexType::Error);
                } else {
                    AddLexeme(pending_, LexType::Hex);
                    state_ = kIdle;
                    reread = true;
                }
                break;
            case kPlus:
            case kMinus:
                state_ = kIdle;
                // AddSignOperator reports whether ch belonged to the operator: in "+=" the '=' is
                // used, while "+a" adds Plus and reads 'a' again.
                reread = !AddSignOperator(lexState == kPlus ? '+' : '-', ch);
                break;
            case kSlash:
                if (ch == '*') {
                    StartComment();
                    // StartComment can fail at the comment limit and leave kError, which must not
                    // be overwritten or lexing would go on.
                    if (state_ != kError) state_ = kBlockComment;
                } else if (ch == '/') {
                    StartComment();
                    if (state_ != kError) state_ = kLineComment;
                } else if (ch == '=') {
                    state_ = kIdle;
                    AddLexeme("/=", LexType::DivideAssign);
                } else {
                    state_ = kIdle;
                    AddLexeme("/", LexType::Divide);
                    reread = true;
                }
                break;
            case kOperator: {
                state_ = kIdle;
                const bool withEquals = ch == '=';
                const char both[2] = {pendingOp, '='};
                // Two characters when '=' follows, otherwise one: "<=" is LessEq, and "<a" is Less
                // with 'a' read again.
                AddLexeme(std::string_view(both, withEquals ? 2 : 1), OperatorType(pendingOp, withEquals));
                reread = !withEquals;
                break;
            }
            case kLineComment:
                // A line comment ends only at the appended CR, so it never carries into the next
                // row and its text holds no CR.
                if (ch == kCR) {
                    EndComment();
                    state_ = kIdle;
                } else {
                    AppendToComment(std::string_view(&ch, 1));
                }
                break;
            case kBlockComment:
                if (ch == '*') state_ = kBlockStar;
                else AppendToComment(std::string_view(&ch, 1));
                break;
            case kBlockStar:
                if (ch == '/') {
                    // Line breaks inside the comment must not count toward the next lexeme's
                    // newlines.
                    newlineCounter_ = 0;
                    EndComment();
                    state_ = kIdle;
                } else if (ch == '*') {
                    AppendToComment("*");
                } else {
                    // A star followed by anything else is text after all, so both characters are
                    // kept.
                    const char both[2] = {'*', ch};
                    AppendToComment(std::string_view(both, 2));
                    state_ = kBlockComment;
                }
                break;
            default:
                break;
        }
        // A character read again is not part of the finished token, so the span ends before it.
        if (spans_ != nullptr) NoteSpans(lexState, tokenStart, reread ? pos : pos + 1, lexCountBefore);
        if (!reread) ++pos;
    }
    // A comment still open at the row end gets a span to the row's last column; commentStart_ is 0
    // for a row entered inside a block comment.
    if (spans_ != nullptr && InComment(state_))
        spans_->push_back({static_cast<int>(commentStart_), static_cast<int>(text.size()), kCommentSpanType});
}

void Lexer::NoteSpans(int stateBefore, std::size_t tokenStart, std::size_t end, int lexCountBefore) {
    const bool wasComment = InComment(stateBefore);
    const bool isComment = InComment(state_);
    if (!wasComment && isComment) commentStart_ = tokenStart;
    // A comment span is pushed when a step leaves comment state, and it runs from the opening
    // slash, or column 0, to end.
    if (wasComment && !isComment)
        spans_->push_back({static_cast<int>(commentStart_), static_cast<int>(end), kCommentSpanType});
    // A step adds at most one lexeme, so a changed count means the newest entry is the one to
    // span, and its type (Error included) goes with it.
    if (tables_.lexCount != lexCountBefore)
        spans_->push_back({static_cast<int>(tokenStart), static_cast<int>(end),
                           tables_.lexemes[static_cast<std::size_t>(tables_.lexCount)].type});
}

int Lexer::LexRow(std::string_view text, int entryState, std::vector<LexSpan>& spans) {
    // Emptying the tables on each row keeps the counts from building up toward the lexeme and
    // comment limits across rows.
    tables_.lexCount = 0;
    tables_.commentCount = 0;
    tables_.comments[0].text.clear();
    error_.clear();
    newlineCounter_ = 0;
    state_ = InBlockComment(entryState) ? entryState : kIdle;
    const std::size_t firstNew = spans.size();
    spans_ = &spans;
    LexLine(text, 1);
    spans_ = nullptr;
    const int rowEnd = static_cast<int>(text.size());
    // The appended CR can put an end at text.size() + 1, as a closing line comment does, so ends
    // are clamped to the row.
    for (std::size_t i = firstNew; i < spans.size(); ++i) spans[i].end = std::min(spans[i].end, rowEnd);
    for (int k = 0; k <= tables_.commentCount; ++k) tables_.comments[static_cast<std::size_t>(k)].text.clear();
    // Line comments and errors end with the row, so the next row starts idle unless a block
    // comment is still open.
    const int exitState = InBlockComment(state_) ? state_ : kIdle;
    state_ = kIdle;
    return exitState;
}

// "+" or "-" followed by ch: doubled, with "=", or alone. False when ch
// was not used and must be read again.
bool Lexer::AddSignOperator(char sign, char ch) {
    const bool plus = sign == '+';
    const char pair[2] = {sign, ch};
    if (ch == sign) {
        AddLexeme(std::string_view(pair, 2), plus ? LexType::Increment : LexType::Decrement);
    } else if (ch == '=') {
        AddLexeme(std::string_view(pair, 2), plus ? LexType::PlusAssign : LexType::MinusAssign);
    } else {
        AddLexeme(std::string_view(pair, 1), plus ? LexType::Plus : LexType::Minus);
        return false;
    }
    return true;
}

void Lexer::AddLexeme(std::string_view text, int type) {
    int& lexCount = tables_.lexCount;
    // At the limit SetError stops lexing and no entry is written.
    if (lexCount >= kMaxLexemes) {
        SetError(capacity::kLexemes);
        return;
    }
    if (type == LexType::Error) {
        // A one-character error text is the offending character and gets the u1 message; longer
        // texts are already messages (n1..n4 or the capacity message) and are used as they stand.
        SetError(text.size() == 1 ? JoinText({"u1: Character \"", text, "\" is invalid within Velkor"})
                                     : std::string(text));
    } else if (type == LexType::KeywordLookup) {
        type = LexType::Identifier;
        // Keywords are 2 to 7 characters long.
        for (int k = text.size() >= 2 && text.size() <= 7 ? LexType::While : 0; k >= LexType::BooleanKw; --k) {
            if (LexTypeName(k) != text) continue;
            if ((k == LexType::BooleanRef || k == LexType::IntegerRef) && !integerRef_) continue;
            type = k;
            break;
        }
    }
    ++lexCount;
    if (tables_.lexemes.size() <= static_cast<std::size_t>(lexCount))
        tables_.lexemes.resize(static_cast<std::size_t>(lexCount) + 1);
    Tlexeme& lexeme = tables_.lexemes[static_cast<std::size_t>(lexCount)];
    lexeme.line = lineNumber_;
    lexeme.type = static_cast<std::uint8_t>(type);
    lexeme.text.assign(text.substr(0, kMaxNameLength));
    lexeme.scopePCode = 0;
    lexeme.pcodeLine = 0;
    lexeme.indent = 0;
    // The blank and line-break counts describe the gap before this lexeme and restart from zero
    // after it.
    lexeme.spaces = spaceCounter_;
    lexeme.newlines = newlineCounter_;
    spaceCounter_ = 0;
    newlineCounter_ = 0;
    if (lexCount > tables_.lexHighWater) tables_.lexHighWater = lexCount;
}

void Lexer::StartComment() {
    int& commentCount = tables_.commentCount;
    if (commentCount >= kMaxComments) {
        // Reported like a lexical error, at an error lexeme after the last one.
        AddLexeme(capacity::kComments, LexType::Error);
        return;
    }
    // Entry 0 is not used for comments; the first comment goes to entry 1.
    Tcomment& comment = tables_.comments[static_cast<std::size_t>(++commentCount)];
    comment.line = lineNumber_;
    comment.lexeme = tables_.lexCount;
    // The comment takes over the gap counts, so the next lexeme's gap is measured from after the
    // comment.
    comment.newlines = newlineCounter_;
    comment.spaces = spaceCounter_;
    comment.text.clear();
    comment.ended = false;
    spaceCounter_ = 0;
    newlineCounter_ = 0;
}

void Lexer::EndComment() {
    tables_.comments[static_cast<std::size_t>(tables_.commentCount)].ended = true;
}

void Lexer::AppendToComment(std::string_view text) {
    tables_.comments[static_cast<std::size_t>(tables_.commentCount)].text.append(text);
}

void Lexer::SetError(std::string_view message) {
    // Only the first error message is kept; later calls just stop the machine again.
    if (error_.empty()) error_.assign(message);
    state_ = kError;
}

}  // namespace velkor

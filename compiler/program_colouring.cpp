/*
 * Colours editor rows by lexing one row at a time and mapping lexeme types to text classes.
 * entryStates_ caches the state each row starts in, and EntryState lexes forward from the last
 * known row to fill it. Line and LexemeSpan then lex the requested row from that state, and
 * Invalidate drops the entries an edit made stale.
 */
#include "compiler/program_colouring.h"

#include <algorithm>

#include "compiler/command_table.h"
#include "compiler/lexeme.h"
#include "compiler/lexer.h"
#include "pcode/named_colours.h"

namespace velkor {

namespace {

bool IsKeyword(int type) {
    return (type >= LexType::BooleanKw && type <= LexType::While) || type == LexType::DoWhile;
}

// An identifier's class: a command and a colour by name, a method by the
// bracket after it, the rest (variables) plain.
TextClass IdentifierClass(std::string_view name, bool bracketFollows) {
    if (FindCommand(name) != nullptr) return TextClass::Command;
    if (NamedColourByName(name) != 0) return TextClass::Colour;
    return bracketFollows ? TextClass::Method : TextClass::Plain;
}

}  // namespace

ProgramColouring::ProgramColouring()
    : lexemes_(kMaxLexemes + 1),
      comments_(kMaxComments + 2),
      lexer_(std::make_unique<Lexer>(Lexer::Tables{lexemes_, lexCount_, lexHighWater_, comments_, commentCount_})),
      entryStates_{0} {}

ProgramColouring::~ProgramColouring() = default;

void ProgramColouring::SetIntegerRef(bool on) {
    if (integerRef_ == on) return;
    integerRef_ = on;
    // Only the keyword lookup changes; entry states depend on block comments alone, so the cache
    // stays valid.
    lexer_->Start(on);
}

void ProgramColouring::Invalidate(int first) {
    const std::size_t keep = static_cast<std::size_t>(std::max(first, 1));
    if (entryStates_.size() > keep) entryStates_.resize(keep);
}

int ProgramColouring::EntryState(int line, const LineSource& lines) {
    while (entryStates_.size() < static_cast<std::size_t>(line)) {
        const int known = static_cast<int>(entryStates_.size());
        spans_.clear();
        entryStates_.push_back(static_cast<std::uint8_t>(lexer_->LexRow(lines(known), entryStates_.back(), spans_)));
    }
    return entryStates_[static_cast<std::size_t>(line - 1)];
}

std::optional<LexSpan> ProgramColouring::LexemeSpan(int line, int ordinal, const LineSource& lines) {
    if (line < 1 || ordinal < 0) return std::nullopt;
    const int entryState = EntryState(line, lines);
    spans_.clear();
    lexer_->LexRow(lines(line), entryState, spans_);
    for (const LexSpan& span : spans_) {
        if (span.type == kCommentSpanType) continue;
        if (ordinal-- == 0) return span;
    }
    return std::nullopt;
}

std::vector<ClassSpan> ProgramColouring::Line(int line, const LineSource& lines) {
    std::vector<ClassSpan> classes;
    if (line < 1) return classes;
    const std::string& text = lines(line);
    const int entryState = EntryState(line, lines);
    spans_.clear();
    const int exitState = lexer_->LexRow(text, entryState, spans_);
    // When the row just lexed is the last one with a known entry, its exit state is stored, so the
    // next row needs no extra pass.
    if (entryStates_.size() == static_cast<std::size_t>(line)) entryStates_.push_back(static_cast<std::uint8_t>(exitState));
    classes.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const LexSpan& span = spans_[i];
        TextClass textClass = TextClass::Plain;
        if (span.type == kCommentSpanType) {
            textClass = TextClass::Comment;
        } else if (IsKeyword(span.type)) {
            textClass = TextClass::Keyword;
        } else if (span.type == LexType::Decimal || span.type == LexType::Hex) {
            textClass = TextClass::Number;
        } else if (span.type == LexType::Identifier) {
            // Only the next span decides: an identifier directly before "(" counts as a method
            // unless it names a command or a colour.
            const bool bracketFollows = i + 1 < spans_.size() && spans_[i + 1].type == LexType::LParen;
            textClass = IdentifierClass(std::string_view(text).substr(span.first, span.end - span.first), bracketFollows);
        }
        if (textClass != TextClass::Plain) classes.push_back({span.first, span.end, textClass});
    }
    return classes;
}

}  // namespace velkor

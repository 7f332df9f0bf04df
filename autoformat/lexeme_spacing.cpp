/*
 * Decides standard spacing from lexeme type codes, relying on the LexType values keeping the
 * keywords, the spaced operators with the braces, and the numbers up to identifiers in contiguous
 * ranges. BlankBetween puts a blank when the left lexeme wants one after, the right wants one
 * before, or both are word-like; WouldMerge is a separate check on the actual text, which the
 * formatter applies when spacing gave no blank.
 */
#include "autoformat/lexeme_spacing.h"

#include "compiler/lexeme.h"

namespace velkor {
namespace {

bool InRange(int type, int first, int last) { return type >= first && type <= last; }

// %, & | ^ ! and the four brace codes: spaced on both sides and word-like.
bool IsSpacedOperatorOrBrace(int type) {
    return type == LexType::DoWhile || type == LexType::Mod || InRange(type, LexType::And, LexType::BlockRBrace);
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool IsWordType(int type) {
    return InRange(type, LexType::BooleanKw, LexType::While) || IsSpacedOperatorOrBrace(type) ||
           InRange(type, LexType::Decimal, LexType::Identifier);
}

bool IsSpaceAfterType(int type) {
    // true and false sit in the keyword range and count as words, but as literals they take no
    // blank after them.
    const bool keywordButLiteral = InRange(type, LexType::BooleanKw, LexType::While) &&
                                   type != LexType::False && type != LexType::True;
    return keywordButLiteral || type == LexType::Semicolon || IsSpacedOperatorOrBrace(type);
}

bool IsSpaceBeforeType(int type) {
    switch (type) {
        case LexType::Do:
        case LexType::Else:
        case LexType::For:
        case LexType::If:
        case LexType::ProgramKw:
        case LexType::Void:
        case LexType::While: return true;
        default: return IsSpacedOperatorOrBrace(type);
    }
}

// Only the last character of prev and the first of next are compared: "a" then "b1" merge, "a"
// then "+" do not, and "-" then "-b" do because "--" is listed.
bool WouldMerge(std::string_view prev, std::string_view next) {
    if (prev.empty() || next.empty()) return false;
    const char last = prev.back();
    const char first = next.front();
    if (IsNameCharacter(last) && IsNameCharacter(first)) return true;
    constexpr std::string_view kJoinedPairs[] = {"++", "--", "+=", "-=", "*=", "/=", "%=",
                                                 "==", "!=", "<=", ">=", "//", "/*"};
    const char pair[] = {last, first};
    for (std::string_view joined : kJoinedPairs) {
        if (joined == std::string_view(pair, 2)) return true;
    }
    return false;
}

bool BlankBetween(int prevType, int type) {
    return IsSpaceAfterType(prevType) || IsSpaceBeforeType(type) || (IsWordType(prevType) && IsWordType(type));
}

}  // namespace velkor

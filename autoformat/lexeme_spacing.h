#pragma once
// Standard lexical spacing: whether one blank separates two lexemes that
// stand on the same formatted line, decided by their type codes.

#include <string_view>

namespace velkor {

bool IsWordType(int type);         // keywords, numbers, identifiers, %, & | ^ ! and the braces
bool IsSpaceAfterType(int type);   // a blank follows: most keywords, ; % & | ^ ! and the braces
bool IsSpaceBeforeType(int type);  // a blank precedes: do else for if Program void while, % & | ^ ! and braces

// One blank between a lexeme of type prevType and the next of type type.
bool BlankBetween(int prevType, int type);

// Writing next directly after prev would read back as other lexemes: two
// names or numbers run together, or two operator characters make one
// operator or a comment opening (a - -b as a--b, a /* c */ b as ab).
bool WouldMerge(std::string_view prev, std::string_view next);

}  // namespace velkor

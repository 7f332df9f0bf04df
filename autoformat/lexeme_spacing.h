#pragma once
// Standard lexical spacing: whether one blank separates two lexemes that
// stand on the same formatted line, decided by their type codes.

namespace velkor {

bool IsWordType(int type);         // keywords, numbers, identifiers, %, & | ^ ! and the braces
bool IsSpaceAfterType(int type);   // a blank follows: most keywords, ; % & | ^ ! and the braces
bool IsSpaceBeforeType(int type);  // a blank precedes: do else for if Program void while, % & | ^ ! and braces

// One blank between a lexeme of type prevType and the next of type type.
bool BlankBetween(int prevType, int type);

}  // namespace velkor

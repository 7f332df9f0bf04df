/*
 * Gives the display names of lexeme type codes for the analysis tables; the lexer's keyword lookup
 * compares identifiers against entries 1..13 of the same table.
 */
#include "compiler/lexeme.h"

#include <array>

namespace velkor {

namespace {
// Entries 1..13 are also the keywords' spellings.
constexpr std::array<std::string_view, LexType::kCount> kLexTypeNames = {
    "",        "boolean", "Boolean",    "do",         "else",    "false",   "for",
    "if",      "int",     "Integer",    "Program",    "true",    "void",    "while",
    ";",       "\"while\"", ",",        "(",          ")",       "assignment", "+",
    "*",       "/",       "%",          "+=",         "-=",      "*=",      "/=",
    "%=",      "++",      "--",         "-",          "- subt",  "- neg",   "equals",
    "!=",      "<",       ">",          "<=",         ">=",      "&",       "|",
    "^",       "!",       "{",          "{",          "}",       "}",       "decimal num",
    "hex number", "IdK",  "identifier", "Eol",        "error",
};
}  // namespace

std::string_view LexTypeName(int type) {
    // Negative or too-large codes give an empty name, as code 0 does, so the table is never read
    // out of range.
    if (type < 0 || type >= LexType::kCount) return {};
    return kLexTypeNames[static_cast<std::size_t>(type)];
}

}  // namespace velkor

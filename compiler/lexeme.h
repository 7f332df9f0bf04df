#pragma once
// The lexeme and comment records that the lexical analyser produces and every
// later stage reads by index: the parser, the analysis tables, the error
// report and the autoformatter.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

constexpr int kMaxLexemes = 10000;   // lexTable entries 1..10000
constexpr int kMaxComments = 999;    // commentTable entries 1..999, plus a blank terminator
constexpr int kMaxNameLength = 32;   // lexeme texts and names are cut to this

// Lexeme type codes. The names in LexTypeName are what the analysis tables
// show in the "Type" column; entries 1..13 double as the keyword spellings.
namespace LexType {
enum : std::uint8_t {
    Blank = 0,
    BooleanKw = 1,     // boolean
    BooleanRef = 2,    // Boolean (keyword only while integerRef is on)
    Do = 3,
    Else = 4,
    False = 5,
    For = 6,
    If = 7,
    Int = 8,
    IntegerRef = 9,    // Integer (keyword only while integerRef is on)
    ProgramKw = 10,    // Program
    True = 11,
    Void = 12,
    While = 13,
    Semicolon = 14,
    DoWhile = 15,      // the while that ends a do loop
    Comma = 16,
    LParen = 17,
    RParen = 18,
    Assign = 19,       // =
    Plus = 20,
    Times = 21,
    Divide = 22,
    Mod = 23,
    PlusAssign = 24,
    MinusAssign = 25,
    TimesAssign = 26,
    DivideAssign = 27,
    ModAssign = 28,
    Increment = 29,
    Decrement = 30,
    Minus = 31,        // - as read
    Subtract = 32,     // binary minus, retyped by the expression compiler
    Negate = 33,       // unary minus, retyped by the expression compiler
    Equals = 34,       // ==
    NotEquals = 35,
    Less = 36,
    More = 37,
    LessEq = 38,
    MoreEq = 39,
    And = 40,
    Or = 41,
    Xor = 42,
    Not = 43,
    LBrace = 44,
    BlockLBrace = 45,  // a { that opens the body of a statement
    RBrace = 46,
    BlockRBrace = 47,  // a } that closes such a body
    Decimal = 48,
    Hex = 49,
    KeywordLookup = 50,  // request code for the keyword lookup; never stored
    Identifier = 51,
    Eol = 52,          // not produced
    Error = 53,        // the lexeme at which a lexical error was found
};
constexpr int kCount = 54;
}  // namespace LexType

// Display name of a type code ("" for 0 and for codes outside 0..53).
std::string_view LexTypeName(int type);

struct Tlexeme {
    std::int32_t line = 0;        // program line, from 1
    std::uint8_t type = LexType::Blank;
    std::string text;             // as written, at most 32 characters
    std::int32_t scopePCode = 0;  // PCode line where a scope starts or ends here
    std::int32_t pcodeLine = 0;   // PCode line count after the parser processed it
    std::int32_t indent = 0;      // layout code for the autoformatter (see Compiler)
    std::int32_t spaces = 0;      // blanks in front of it since the previous lexeme or comment
    std::int32_t newlines = 0;    // line breaks in front of it since the previous lexeme or comment
};

struct Tcomment {
    std::int32_t line = 0;      // program line on which the comment starts
    std::int32_t lexeme = -1;   // lexCount when it started; -1 marks the blank entry
    std::int32_t newlines = 0;
    std::int32_t spaces = 0;
    std::string text;           // without delimiters; a CR (13) for each line end inside it
    bool ended = false;         // its end was reached (only ended comments get a grid row)
};

}  // namespace velkor

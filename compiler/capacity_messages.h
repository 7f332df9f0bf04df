/*
 * Constant texts for a program that overflows one of the compiler's fixed tables or a 32-bit
 * number, plus the expression depth limit as a number. Each is a string_view over a string
 * literal, so it stays valid for the whole run and can be handed to error routines without
 * copying.
 */
#pragma once
// Messages for programs that exceed one of the compiler's fixed tables or
// a machine word. Codes are chosen so the error report splits them like
// every other compile message.
#include <string_view>

namespace velkor::capacity {

inline constexpr std::string_view kLexemes =
    "p10: Program too long - the lexeme table holds at most 10000 lexemes";
inline constexpr std::string_view kComments =
    "p11: Too many comments - the comment table holds at most 999 comments";
inline constexpr std::string_view kProgramLines =
    "p12: Program too long - the program line table holds at most 5000 lines";
inline constexpr std::string_view kPCodeLines =
    "p13: Program too long - the PCode store holds at most 10000 PCode lines";
inline constexpr std::string_view kLineWords =
    "p14: Statement too long - a PCode line holds at most 50 words";
inline constexpr std::string_view kExpressionTable =
    "p15: Too many different statements - the expression table holds at most 1000 entries";
inline constexpr std::string_view kControlStack =
    "p16: Statements nested too deeply - the control stack holds at most 1000 open constructs";
inline constexpr std::string_view kExpressionDepth =
    "p17: Expression nested too deeply - at most 1000 brackets and signs can be nested";
inline constexpr std::string_view kVariables =
    "v9: Too many variables - the variable table holds at most 1000 variables";
inline constexpr std::string_view kMethods =
    "m15: Too many methods - the method table holds at most 255 methods";
// 2147483647 is 2^31 - 1, the largest signed 32-bit integer, so a decimal literal one higher
// cannot be held.
inline constexpr std::string_view kDecimalNumber =
    "n6: Number too large - the largest decimal number is 2147483647";
// Eight hexadecimal digits of four bits each make 32 bits, so a ninth significant digit would
// overflow.
inline constexpr std::string_view kHexNumber =
    "n7: Number too large - a hexadecimal number has at most 32 bits (8 digits)";

// The expression depth is checked against this value, not against the message text, so it must be
// kept equal to the 1000 written in kExpressionDepth.
constexpr int kMaxExpressionDepth = 1000;

}  // namespace velkor::capacity

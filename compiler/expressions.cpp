// Expressions: recursive descent over the lexeme table emitting postfix
// code into the current PCode line. Each parse function returns the index of
// the first lexeme after its phrase, or 0 when the phrase is in error.
#include <array>
#include <cstdint>
#include <string>

#include "compiler/capacity_messages.h"
#include "compiler/compiler.h"
#include "pcode/named_colours.h"

namespace velkor {

namespace {
// Relies on the relational types lying together from Equals to MoreEq.
bool IsRelop(int type) { return type >= LexType::Equals && type <= LexType::MoreEq; }
// Minus counts as an addop as well as Subtract, because a minus between terms arrives untyped and
// is retyped by ParseOperatorChain.
bool IsAddop(int type) {
    return type == LexType::Plus || type == LexType::Minus || type == LexType::Subtract || type == LexType::Or ||
           type == LexType::Xor;
}
bool IsMulop(int type) {
    return type == LexType::Times || type == LexType::Divide || type == LexType::Mod || type == LexType::And;
}

// Letters are mapped in either case; other characters are not checked here.
int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return ch - 'A' + 10;
}

// Counts nesting of brackets and signs, so hostile input cannot exhaust the
// native stack.
class DepthGuard {
public:
    // The shared counter rises when a guard is built and falls when it is destroyed, so it always
    // equals the number of live ParseFactor calls, early returns included.
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    // Checked after the increment, so a depth of exactly kMaxExpressionDepth is still allowed.
    bool TooDeep() const { return depth_ > capacity::kMaxExpressionDepth; }

private:
    int& depth_;
};

}  // namespace

// Lexeme types that can appear inside an expression. It relies on the ranges Plus to Mod and Minus
// to Not. ForUpdateLineCount uses it to find where a for test ends.
bool IsExpressionType(int type) {
    return type == LexType::False || type == LexType::True || type == LexType::LParen || type == LexType::RParen ||
           (type >= LexType::Plus && type <= LexType::Mod) || (type >= LexType::Minus && type <= LexType::Not) ||
           type == LexType::Decimal || type == LexType::Hex || type == LexType::Identifier;
}

// Allows at most one relational operator. The right operand is emitted before the operator, so "a
// < b" gives load a, load b, LESS. A second relational operator is not consumed; the returned
// index points at it.
int Compiler::ParseExpression(int i) {
    const int r = ParseSimple(i);
    if (r == 0) return 0;
    if (!IsRelop(Type(r))) return r;
    const int r2 = ParseSimple(r + 1);
    EmitOperator(r);
    return r2;
}

int Compiler::ParseSimple(int i) { return ParseOperatorChain(i, true); }

int Compiler::ParseTerm(int i) { return ParseOperatorChain(i, false); }

// Terms joined by addops (additive) or factors joined by mulops, each
// operator emitted after its right operand. A binary minus is retyped.
int Compiler::ParseOperatorChain(int i, bool additive) {
    auto isOperator = additive ? IsAddop : IsMulop;
    // Index of the operator lexeme still waiting for its right operand, or 0 when none is waiting.
    int pending = 0;
    int position = i;
    for (;;) {
        const int r = additive ? ParseTerm(position) : ParseFactor(position);
        // Each operator is emitted once its right operand is done, which makes chains
        // left-associative: for "a - b + c", a is loaded; "-" becomes pending; b is loaded and
        // SUBT emitted; "+" becomes pending; c is loaded and PLUS emitted.
        if (pending != 0) EmitOperator(pending);
        if (isOperator(Type(r))) {
            // Retyped so that EmitOperator maps it to SUBT and later passes see a binary operator.
            if (Type(r) == LexType::Minus) Lex(r).type = LexType::Subtract;
            pending = r;
        }
        if (r == 0) return 0;
        if (!isOperator(Type(r))) return r;
        position = r + 1;
    }
}

// Handles unary minus, "not", brackets and single operands. A unary operator is emitted after its
// operand, so "-x" gives load x, NEG.
int Compiler::ParseFactor(int i) {
    DepthGuard guard(expressionDepth_);
    if (guard.TooDeep()) {
        CapacityError(i, capacity::kExpressionDepth);
        return 0;
    }
    switch (Type(i)) {
        case LexType::Minus: {
            // Retyped to Negate so the lexeme is no longer taken as an additive operator.
            Lex(i).type = LexType::Negate;
            const int r = ParseFactor(i + 1);
            const EmittingFor source(*this, i);
            EmitWord(Op::NEG);
            return r;
        }
        case LexType::Not: {
            const int r = ParseFactor(i + 1);
            const EmittingFor source(*this, i);
            EmitWord(Op::NOT);
            return r;
        }
        case LexType::LParen: {
            const int r = ParseExpression(i + 1);
            if (r == 0) return 0;
            // On success, the index past the closing bracket is returned. Any other lexeme there
            // is marked as the error.
            if (Type(r) == LexType::RParen) return r + 1;
            MarkErrorLexeme(r);
            return 0;
        }
        case LexType::False:
        case LexType::True:
        case LexType::Decimal:
        case LexType::Hex:
        case LexType::Identifier:
            CompileOperand(i);
            return i + 1;
        default:
            MarkErrorLexeme(i);
            return 0;
    }
}

void Compiler::CompileOperand(int i) {
    const EmittingFor source(*this, i);
    switch (Type(i)) {
        case LexType::False: EmitLoadImmediate(0); break;
        // true loads -1, a word with every bit set, and false loads 0.
        case LexType::True: EmitLoadImmediate(-1); break;
        case LexType::Decimal: CompileDecimalOperand(i); break;
        case LexType::Hex: CompileHexOperand(i); break;
        default: CompileIdentifierOperand(i); break;
    }
}

void Compiler::EmitLoadImmediate(Word value) {
    EmitWord(Op::LDIN);
    EmitWord(value);
}

// Builds the value in 64 bits and stops as soon as it passes INT32_MAX. "2147483647" loads as is;
// "2147483648" fails and loads 0.
void Compiler::CompileDecimalOperand(int i) {
    std::int64_t value = 0;
    for (char ch : lexTable(i).text) {
        value = value * 10 + (ch - '0');
        if (value > INT32_MAX) {
            Fail(i, capacity::kDecimalNumber);
            value = 0;
            break;
        }
    }
    EmitLoadImmediate(static_cast<Word>(value));
}

void Compiler::CompileHexOperand(int i) {
    const std::string& text = lexTable(i).text;
    // A colour code keeps at most its last six digits, failing when there are more. The bytes are
    // reversed so red lands in the low byte: #FF8000 gives red FF, green 80, blue 00, and loads
    // 0x0080FF.
    if (!text.empty() && text[0] == '#') {
        std::string_view digits = std::string_view(text).substr(1);
        if (digits.size() > 6) {
            Fail(i, "n5: Hexadecimal colour code after \"#\" can have at most six digits");
            digits = digits.substr(digits.size() - 6);
        }
        std::uint32_t rgb = 0;
        for (char ch : digits) rgb = rgb * 16 + static_cast<std::uint32_t>(HexDigitValue(ch));
        const std::uint32_t red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
        EmitLoadImmediate(static_cast<Word>((blue << 16) | (green << 8) | red));
        return;
    }
    std::uint64_t value = 0;
    // The first two characters of other hex text are skipped as its prefix. A value over
    // 0xFFFFFFFF fails and loads 0.
    for (char ch : std::string_view(text).substr(2)) {
        value = value * 16 + static_cast<std::uint64_t>(HexDigitValue(ch));
        if (value > 0xFFFFFFFFu) {
            Fail(i, capacity::kHexNumber);
            value = 0;
            break;
        }
    }
    EmitLoadImmediate(static_cast<Word>(static_cast<std::uint32_t>(value)));
}

void Compiler::CompileIdentifierOperand(int i) {
    const std::string& name = lexTable(i).text;
    // A variable name takes precedence over a named colour of the same spelling. A variable found
    // but not initialised fails rather than falling through to the colour lookup.
    if (const int v = FindVariable(name); v != 0) {
        const Tvaritem& variable = varTable_[static_cast<std::size_t>(v)];
        if (!variable.initialised) Fail(i, "v8: Variable \"" + variable.name + "\" must be initialised before use");
        else EmitVariableAccess(v, false);
        return;
    }
    if (const int colour = NamedColourByName(name); colour != 0) {
        EmitLoadImmediate(static_cast<Word>(NamedColourNumber(colour).rgb));
        return;
    }
    Fail(i, "u3: \"" + name + "\" is not recognised as a variable name");
}

// Globals take the opcode then the slot index. Locals take the opcode, the owning method's number,
// then the index, choosing the reference or value form by passMode. A value local at index 2 in
// method 3 loads as LDVV 3 2.
void Compiler::EmitVariableAccess(int v, bool store) {
    const Tvaritem& variable = varTable_[static_cast<std::size_t>(v)];
    if (variable.context == 0) {
        EmitWord(store ? Op::STVG : Op::LDVG);
    } else {
        if (variable.passMode == kPassReference) EmitWord(store ? Op::STVR : Op::LDVR);
        else EmitWord(store ? Op::STVV : Op::LDVV);
        EmitWord(variable.context);
    }
    EmitWord(variable.index);
}

}  // namespace velkor

/*
 * Sets up a Compiler with its fixed tables sized to their capacities, switches its host, and gives
 * checked read access to every table. An index outside a table's live range returns a shared blank
 * entry instead of a stale or missing row. It also builds parser state names for the grid and
 * keeps the error state. The first capacity overflow freezes the message and the lexeme, so later
 * errors cannot replace them.
 */
#include "compiler/compiler.h"

#include "compiler/capacity_messages.h"

namespace velkor {

namespace {
// Const blank entries shared by every checked accessor; nothing ever writes to them.
const Tlexeme kBlankLexeme{};
const Tcomment kBlankComment{};
const Tvaritem kBlankVariable{};
const Tmethitem kBlankMethod{};
const Texpritem kBlankExpression{};
const Tcontrolitem kBlankControl{};

// The range first..last is inclusive and last is the live count, so with lexCount 5 both
// lexTable(0) and lexTable(6) return the blank. The caller must keep last below table.size().
template <typename T>
const T& Checked(const std::vector<T>& table, int k, int first, int last, const T& blank) {
    if (k < first || k > last) return blank;
    return table[static_cast<std::size_t>(k)];
}
}  // namespace

CompileHost& HeadlessCompileHost() {
    // Function-local static: built on first use and shared by every Compiler that has no host of
    // its own.
    static CompileHost host;
    return host;
}

// Tables indexed from 1, or from 0 for methods and the control stack, get one slot beyond their
// capacity and comments get two. compileLines_ and lexTable_ start with a single slot.
Compiler::Compiler()
    : host_(&HeadlessCompileHost()),
      compileLines_(1),
      lexTable_(1),
      commentTable_(kMaxComments + 2),
      varTable_(kMaxVariables + 1),
      methodTable_(kMaxMethods + 1),
      names_(kMaxVariables, kMaxMethods),
      exprTable_(kMaxExpressionItems + 1),
      controlStack_(kMaxControlItems + 1),
      entryLines_(kMaxMethods + 1, 0) {}

// Substituting the headless host keeps host_ from ever being null.
void Compiler::SetHost(CompileHost* host) { host_ = host ? host : &HeadlessCompileHost(); }

std::string_view Compiler::compileLines(int i) const {
    // The size check is needed too, because compileLines_ grows with the program and may hold
    // fewer entries than lineCount_ implies.
    if (i < 1 || i > lineCount_ || static_cast<std::size_t>(i) >= compileLines_.size()) return {};
    return compileLines_[static_cast<std::size_t>(i)];
}

const Tlexeme& Compiler::lexTable(int k) const { return Checked(lexTable_, k, 1, lexCount_, kBlankLexeme); }
const Tcomment& Compiler::commentTable(int k) const {
    return Checked(commentTable_, k, 1, commentCount_, kBlankComment);
}
const Tvaritem& Compiler::varTable(int v) const { return Checked(varTable_, v, 1, varCount_, kBlankVariable); }
const Tmethitem& Compiler::methodTable(int m) const {
    // Method indexes start at 0, unlike lexemes and variables.
    return Checked(methodTable_, m, 0, methodCount_, kBlankMethod);
}
const Texpritem& Compiler::exprTable(int k) const {
    return Checked(exprTable_, k, 1, exprCount_, kBlankExpression);
}
const Tcontrolitem& Compiler::controlStack(int k) const {
    // Inclusive 0..controlTop, so the bottom entry 0 is readable as well.
    return Checked(controlStack_, k, 0, controlTop_, kBlankControl);
}

void Compiler::SetLexemeIndent(int k, int indent) {
    if (k >= 1 && k <= lexCount_) lexTable_[static_cast<std::size_t>(k)].indent = indent;
}

Tlexeme& Compiler::Lex(int k) {
    if (k >= 1 && k <= lexCount_) return lexTable_[static_cast<std::size_t>(k)];
    // Writes beyond the program (the parser may step one past its end after
    // an error) go to a scratch entry, so the blank entries stay blank.
    static thread_local Tlexeme scratch;
    // Reset on every call so a later out-of-range access never sees an earlier write; thread_local
    // keeps compilers on different threads apart.
    scratch = Tlexeme{};
    return scratch;
}

std::string_view Compiler::LexemeEntryState(int k) const {
    // Rows above stateHighWater_ read as empty even when the vector still holds older text.
    if (k < 0 || k > stateHighWater_ || static_cast<std::size_t>(k) >= entryStates_.size()) return {};
    return entryStates_[static_cast<std::size_t>(k)];
}

std::string_view Compiler::LexemeExitState(int k) const {
    if (k < 0 || k > stateHighWater_ || static_cast<std::size_t>(k) >= exitStates_.size()) return {};
    return exitStates_[static_cast<std::size_t>(k)];
}

std::string Compiler::StateName(ParserState state) const {
    std::string name;
    AppendStateName(name, state);
    return name;
}

void Compiler::AppendStateName(std::string& out, ParserState state) const {
    out += ParserStateName(state);
    if (state != ParserState::Method) return;
    out += ' ';
    // Starts at 1, so entry 0 adds no letter; each open construct adds the letter kControlLetters
    // gives for its kind, bottom first.
    for (int k = 1; k <= controlTop_; ++k) out += kControlLetters[controlStack_[static_cast<std::size_t>(k)].kind];
}

// --- errors ---------------------------------------------------------------

void Compiler::Fail(int lexeme, std::string_view message) {
    // Once capacityExceeded_ is set, Fail, FailKeepPosition and MarkErrorLexeme all return at
    // once, so the overflow message and its lexeme stand.
    if (capacityExceeded_) return;
    errorLexeme_ = lexeme;
    parse_.errorText.assign(message);
}

void Compiler::FailKeepPosition(std::string_view message) {
    if (capacityExceeded_) return;
    parse_.errorText.assign(message);
}

void Compiler::MarkErrorLexeme(int lexeme) {
    if (!capacityExceeded_) errorLexeme_ = lexeme;
}

void Compiler::CapacityError(int lexeme, std::string_view message) {
    // Fail must run before the flag is set, or it would ignore this very message; a second
    // overflow is then dropped.
    Fail(lexeme, message);
    capacityExceeded_ = true;
}

}  // namespace velkor

#pragma once
// The compiler's declaration, statistics and control tables, and the parse
// context handed from the structure parser to the statement, expression and
// call compilers.
#include <cstdint>
#include <string>
#include <string_view>

namespace velkor {

constexpr int kMaxVariables = 1000;        // varTable entries 1..1000, turtle variables included
constexpr int kMaxMethods = 255;           // methodTable entries 1..255, entry 0 is PROGRAM
constexpr int kMaxExpressionItems = 1000;  // expression table entries 1..1000
constexpr int kExpressionTemplateSize = 41;
constexpr int kMaxControlItems = 1000;     // controlStack entries 1..1000 above the bottom entry 0
constexpr int kMaxProgramLines = 5000;     // compileLines entries 1..5000
constexpr int kTurtleVariableCount = 5;    // turtx, turty, turtd, turtt, turtc

// Pass modes of a variable, shown through PassModeText.
enum PassMode : std::uint8_t { kPassUnset = 0, kPassValue = 1, kPassReference = 2 };
std::string_view PassModeText(int passMode);  // "?", "value", "reference"

struct Tvaritem {
    std::string name;        // at most 32 characters
    std::string typeName;    // "int", "boolean", "Integer" or "Boolean"
    std::uint8_t passMode = kPassUnset;
    std::int32_t context = 0;     // declaring method; 0 at program level
    std::int32_t index = 0;       // slot number within its context
    std::int32_t scopeStart = 0;  // lexeme index of the declaring name (globals: the first lexeme)
    std::int32_t scopeEnd = 0;    // lexeme index of the } ending the scope; 0 while open
    bool active = false;
    bool initialised = false;
};

struct Tmethitem {
    std::string name;             // "PROGRAM" for entry 0
    std::int32_t parent = 0;
    std::int32_t firstLexeme = 0;
    std::int32_t lastLexeme = 0;
    std::int32_t firstLine = 0;   // PCode line where the method's code starts
    std::int32_t entry = 0;       // PCode line a call enters at; 0 until the method's end
    std::int32_t lastLine = 0;
    std::int32_t firstVar = 0;    // varCount at the declaration
    std::int32_t params = 0;
    std::int32_t heap = 0;        // variable slots the method needs
};

// Category of an expression table entry.
enum ExprCategory : std::uint8_t { kExprMember = 0, kExprGroupFirst = 1, kExprGroupTitle = 2 };

struct Texpritem {
    std::string name;    // keyword, command name, assignment operator or group title
    std::int32_t count = 0;
    std::string lines;   // each occurrence's program line in decimal followed by one blank
    std::uint8_t category = kExprMember;
};

// Kinds of open constructs on the control stack.
namespace ControlKind {
enum : std::uint8_t {
    Block = 0,        // a { standing as a statement of its own
    BodyBlock = 1,    // the { opening the body of a construct
    If = 2,
    Else = 3,
    DoStatement = 4,  // do whose body is a single statement
    DoBlock = 5,      // do whose body is a { block
    For = 6,
    While = 7,
};
}  // namespace ControlKind

// The letters the lexeme grid shows for open constructs, by kind.
constexpr std::string_view kControlLetters = "{{CEDDFW";

struct Tcontrolitem {
    std::uint8_t kind = ControlKind::Block;
    std::int32_t line = 0;            // the PCode line the construct returns to or completes
    std::int32_t localCountMark = 0;  // localCount when it opened; 0 when it opens no scope
    std::int32_t indent = 0;          // nesting level
    // For a for loop: the line holding the test and its incomplete IFNO. It is
    // line + 1 unless the update needs several lines, which then all lie
    // between line and testLine.
    std::int32_t testLine = 0;
    // varCount when the construct opened: only variables after it can go
    // out of scope when it closes.
    std::int32_t varCountMark = 0;
};

enum class ParserState : std::uint8_t {
    Start = 0,
    Fields = 1,
    GlobalVar = 2,
    Program = 3,
    VoidName = 4,
    ParamId = 5,
    ParComma = 6,
    Method = 7,
    LocalVar = 8,
    ProgEnd = 9,
};

// Name of a state as the lexeme grid shows it, without the construct letters
// that follow "Method" (see Compiler::StateName for the full text).
std::string_view ParserStateName(ParserState state);

// Where the parse stands: the compiler's one parse context, which the
// structure parser and the statement, expression and call compilers read
// and update in place.
struct ParseContext {
    int position = 0;        // index into lexTable
    int pcodeLineCount = 0;  // the current PCode line, into which emission goes
    ParserState state = ParserState::Start;
    std::string errorText;   // empty while no error has been found
};

}  // namespace velkor

// The program structure parser: a state machine that the driver steps one
// lexeme at a time. It handles the heading, declarations, method headings
// and the final brace, and hands everything inside method bodies to the
// statement compiler.
#include <string>

#include "compiler/compiler.h"

namespace velkor {

namespace {
bool IsParameterType(int type) {
    return type == LexType::Int || type == LexType::BooleanKw || type == LexType::IntegerRef ||
           type == LexType::BooleanRef;
}
}  // namespace

void Compiler::ParseLexeme() {
    // DirectError sets this flag, so that the PCode line is not recorded on a lexeme whose
    // position it may have moved.
    directError_ = false;
    const int type = Type(parse_.position);
    switch (parse_.state) {
        case ParserState::Start:
            ParseProgramHeading();
            break;
        case ParserState::Fields:
            // No method exists yet in Fields, so "void" here starts the first method, which also
            // emits the prologue.
            if (type == LexType::Int || type == LexType::BooleanKw) ParseDeclarationType();
            else if (type == LexType::Void) ParseMethodHeading(true);
            else if (type == LexType::RBrace) DirectError("p5: Program contains no methods before final \"}\"", 0);
            else DirectError("p6: \"int\", \"boolean\", or \"void\" expected", 0);
            break;
        case ParserState::GlobalVar:
        case ParserState::LocalVar:
            ParseAfterVariableName();
            break;
        case ParserState::Program:
            if (type == LexType::Int || type == LexType::BooleanKw) {
                DirectError("v1: Global variables must be declared before any methods", 0);
            } else if (type == LexType::Void) {
                ParseMethodHeading(false);
            } else if (type == LexType::RBrace) {
                // This is the program's final "}": entry 0 is closed and every later lexeme is an
                // error.
                Lex(parse_.position).indent = 1;
                EndProgram(parse_.position);
                parse_.state = ParserState::ProgEnd;
            } else {
                DirectError("p7: \"void\" or \"}\" expected", 0);
            }
            break;
        case ParserState::VoidName:
            // Parameters are checked against the current method's name, so any parameter of "main"
            // is refused.
            if (IsParameterType(type) && methodTable_[static_cast<std::size_t>(currentMethod_)].name == "main")
                DirectError("p9: \"main()\" method should not have any parameters", 0);
            else if (IsParameterType(type)) ParseParameter();
            else if (type == LexType::RParen) ExpectMethodBody();
            else DirectError("m7: \")\", \"int\", or \"boolean\" expected after \"(\"", 1);
            break;
        case ParserState::ParamId:
            if (type == LexType::Comma) parse_.state = ParserState::ParComma;
            else if (type == LexType::RParen) ExpectMethodBody();
            else DirectError("m6: Method name must be followed by \"()\" or \"(...)\"", 1);
            break;
        case ParserState::ParComma:
            if (IsParameterType(type)) ParseParameter();
            else DirectError("m10: \"int\" or \"boolean\" expected after \",\"", 0);
            break;
        case ParserState::Method:
            // Inside a body, every lexeme other than a declaration type starts a statement,
            // including the body's closing "}".
            if (type == LexType::Int || type == LexType::BooleanKw) ParseDeclarationType();
            else CompileStatement();
            break;
        case ParserState::ProgEnd:
            DirectError("u7: Illegal \"" + lexTable(parse_.position).text + "\" after final \"}\" of program", 0);
            break;
    }
    // The position may have been advanced by Expect, so the line is recorded on the last lexeme
    // the step consumed.
    if (!directError_) Lex(parse_.position).pcodeLine = parse_.pcodeLineCount;
}

bool Compiler::Expect(int type, ParserState next, std::string_view message) {
    // On a match, the position moves onto the next lexeme and the state changes. On a mismatch,
    // the error is placed on that lexeme and neither state nor position changes.
    if (Type(parse_.position + 1) == type) {
        parse_.state = next;
        ++parse_.position;
        return true;
    }
    Fail(parse_.position + 1, message);
    return false;
}

void Compiler::DirectError(std::string_view message, int moveBack) {
    Fail(parse_.position, message);
    // A moveBack of 1 leaves the position on the lexeme before the one in error.
    parse_.position -= moveBack;
    directError_ = true;
}

void Compiler::ParseProgramHeading() {
    if (Type(parse_.position) != LexType::ProgramKw) {
        DirectError("p1: Program must start with keyword \"Program\"", 0);
        return;
    }
    Lex(parse_.position).indent = 1;
    // The name is read before Expect checks that it is an identifier.
    programName_ = lexTable(parse_.position + 1).text;
    if (programName_ == "main") {
        Fail(parse_.position + 1, "p3: \"main\" cannot be used as the name of the program");
        directError_ = true;
        return;
    }
    // The first Expect keeps state Start and steps onto the name; the second steps onto "{" and
    // moves to Fields.
    if (Expect(LexType::Identifier, ParserState::Start, "p2: \"Program\" must be followed by program name") &&
        Expect(LexType::LBrace, ParserState::Fields, "p4: Program name must be followed by \"{\""))
        Lex(parse_.position).indent = 1;
}

// "int" or "boolean" starting a global declaration (state Fields) or a
// local one (state Method).
void Compiler::ParseDeclarationType() {
    const bool local = parse_.state == ParserState::Method;
    const bool isInt = Type(parse_.position) == LexType::Int;
    // Locals are indented 3 past the innermost open construct; globals sit at level 2.
    Lex(parse_.position).indent = local ? TopIndent() + 3 : 2;
    const ParserState next = local ? ParserState::LocalVar : ParserState::GlobalVar;
    // The variable is declared only after its name is confirmed, as a non-parameter passed by
    // value.
    if (Expect(LexType::Identifier, next,
               isInt ? "v2: \"int\" must be followed by variable name" : "v3: \"boolean\" must be followed by variable name"))
        DeclareVariable(parse_.position, false, isInt ? "int" : "boolean", kPassValue);
}

void Compiler::ParseAfterVariableName() {
    const bool local = parse_.state == ParserState::LocalVar;
    const ParserState back = local ? ParserState::Method : ParserState::Fields;
    // The position is on the lexeme after the name, and both errors move back onto the name.
    switch (Type(parse_.position)) {
        case LexType::Semicolon:
            parse_.state = back;
            break;
        case LexType::Assign:
            ParseInitialiser(local);
            break;
        case LexType::Equals:
            DirectError("a1: Variable assignment requires \"=\" rather than \"==\"", 1);
            break;
        default:
            DirectError("v7: Variable name must be followed by \";\" or \"=\"", 1);
            break;
    }
}

void Compiler::ParseInitialiser(bool local) {
    const int name = parse_.position - 1;  // the position is on the "="
    RecordExpression("=", parse_.position);
    NewPCodeLine();
    // r is the lexeme after the expression, so the position is set on the expression's last lexeme
    // and Expect then checks r for ";".
    const int r = ParseExpression(parse_.position + 1);
    if (r == 0) {
        FailKeepPosition("a2: Error in assignment expression");
        return;
    }
    parse_.position = r - 1;
    Tvaritem& variable = varTable_[static_cast<std::size_t>(varCount_)];
    const EmittingFor source(*this, name);
    // A local store also carries the declaring method's context, while a global store needs only
    // the index.
    if (local) {
        variable.initialised = true;
        EmitWord(Op::STVV);
        EmitWord(variable.context);
    } else {
        EmitWord(Op::STVG);
    }
    EmitWord(variable.index);
    Lex(parse_.position).pcodeLine = parse_.pcodeLineCount;
    Expect(LexType::Semicolon, local ? ParserState::Method : ParserState::Fields,
           "a3: Semicolon needed after variable assignment");
}

// "void" at program level: the name, the prologue before the first method,
// the declaration and the "(".
void Compiler::ParseMethodHeading(bool first) {
    Lex(parse_.position).indent = 2;
    // The state is kept while the name is read, so a first method stays in Fields until "(" moves
    // the parser to VoidName.
    const ParserState stay = first ? ParserState::Fields : ParserState::Program;
    if (!Expect(LexType::Identifier, stay, "m4: \"void\" must be followed by method name")) return;
    // The prologue is emitted before the first method is declared, so its lines come ahead of all
    // method code.
    if (first) EmitProgramPrologue();
    DeclareMethod(parse_.position);
    if (HasError()) return;
    Expect(LexType::LParen, ParserState::VoidName, "m5: Method name must be followed by \"(\"");
}

void Compiler::ParseParameter() {
    const int type = Type(parse_.position);
    std::string_view typeName = "int";
    std::string_view message = "m8: \"int\" must be followed by parameter name";
    // Integer and Boolean parameters are passed by reference, and int and boolean by value.
    int passMode = kPassValue;
    if (type == LexType::BooleanKw) {
        typeName = "boolean";
        message = "m9: \"boolean\" must be followed by parameter name";
    } else if (type == LexType::IntegerRef) {
        typeName = "Integer";
        message = "m13: \"Integer\" must be followed by parameter name";
        passMode = kPassReference;
    } else if (type == LexType::BooleanRef) {
        typeName = "Boolean";
        message = "m14: \"Boolean\" must be followed by parameter name";
        passMode = kPassReference;
    }
    if (Expect(LexType::Identifier, ParserState::ParamId, message))
        DeclareVariable(parse_.position, true, typeName, passMode);
}

void Compiler::ExpectMethodBody() {
    // The body's "{" is not pushed on the control stack, which is why CompileBlockEnd treats a "}"
    // with an empty stack as this body's end.
    if (Expect(LexType::LBrace, ParserState::Method, "m11: Method body must start with \"{\""))
        Lex(parse_.position).indent = 2;
}

void Compiler::EmitProgramPrologue() {
    NewPCodeLine();
    // LDRJ is emitted only when the returnStack option is off.
    if (!options_.returnStack) EmitWord(Op::LDRJ);
    EmitWord(Op::METH);
    EmitWord(0);
    // The METH line is recorded as the call line, and HALT stands alone on the following line.
    store_.MarkCallLine(parse_.pcodeLineCount);
    NewPCodeLine();
    EmitWord(Op::HALT);
}

void Compiler::EndProgram(int lexeme) {
    Tmethitem& program = methodTable_[0];
    program.lastLexeme = lexeme;
    program.lastLine = parse_.pcodeLineCount;
}

}  // namespace velkor

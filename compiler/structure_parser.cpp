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

void Compiler::ParseLexeme(ParseContext& c) {
    directError_ = false;
    const int type = Type(c.position);
    switch (c.state) {
        case ParserState::Start:
            ParseProgramHeading(c);
            break;
        case ParserState::Fields:
            if (type == LexType::Int || type == LexType::BooleanKw) ParseDeclarationType(c);
            else if (type == LexType::Void) ParseMethodHeading(c, true);
            else if (type == LexType::RBrace) DirectError(c, "p5: Program contains no methods before final \"}\"", 0);
            else DirectError(c, "p6: \"int\", \"boolean\", or \"void\" expected", 0);
            break;
        case ParserState::GlobalVar:
        case ParserState::LocalVar:
            ParseAfterVariableName(c);
            break;
        case ParserState::Program:
            if (type == LexType::Int || type == LexType::BooleanKw) {
                DirectError(c, "v1: Global variables must be declared before any methods", 0);
            } else if (type == LexType::Void) {
                ParseMethodHeading(c, false);
            } else if (type == LexType::RBrace) {
                Lex(c.position).indent = 1;
                EndProgram(c, c.position);
                c.state = ParserState::ProgEnd;
            } else {
                DirectError(c, "p7: \"void\" or \"}\" expected", 0);
            }
            break;
        case ParserState::VoidName:
            if (IsParameterType(type) && methodTable_[static_cast<std::size_t>(currentMethod_)].name == "main")
                DirectError(c, "p9: \"main()\" method should not have any parameters", 0);
            else if (IsParameterType(type)) ParseParameter(c);
            else if (type == LexType::RParen) ExpectMethodBody(c);
            else DirectError(c, "m7: \")\", \"int\", or \"boolean\" expected after \"(\"", 1);
            break;
        case ParserState::ParamId:
            if (type == LexType::Comma) c.state = ParserState::ParComma;
            else if (type == LexType::RParen) ExpectMethodBody(c);
            else DirectError(c, "m6: Method name must be followed by \"()\" or \"(...)\"", 1);
            break;
        case ParserState::ParComma:
            if (IsParameterType(type)) ParseParameter(c);
            else DirectError(c, "m10: \"int\" or \"boolean\" expected after \",\"", 0);
            break;
        case ParserState::Method:
            if (type == LexType::Int || type == LexType::BooleanKw) ParseDeclarationType(c);
            else CompileStatement(c);
            break;
        case ParserState::ProgEnd:
            DirectError(c, "u7: Illegal \"" + lexTable(c.position).text + "\" after final \"}\" of program", 0);
            break;
    }
    if (!directError_) Lex(c.position).pcodeLine = c.pcodeLineCount;
}

bool Compiler::Expect(ParseContext& c, int type, ParserState next, std::string_view message) {
    if (Type(c.position + 1) == type) {
        c.state = next;
        ++c.position;
        return true;
    }
    Fail(c.position + 1, message);
    return false;
}

void Compiler::DirectError(ParseContext& c, std::string_view message, int moveBack) {
    Fail(c.position, message);
    c.position -= moveBack;
    directError_ = true;
}

void Compiler::ParseProgramHeading(ParseContext& c) {
    if (Type(c.position) != LexType::ProgramKw) {
        DirectError(c, "p1: Program must start with keyword \"Program\"", 0);
        return;
    }
    Lex(c.position).indent = 1;
    programName_ = lexTable(c.position + 1).text;
    if (programName_ == "main") {
        Fail(c.position + 1, "p3: \"main\" cannot be used as the name of the program");
        directError_ = true;
        return;
    }
    if (Expect(c, LexType::Identifier, ParserState::Start, "p2: \"Program\" must be followed by program name") &&
        Expect(c, LexType::LBrace, ParserState::Fields, "p4: Program name must be followed by \"{\""))
        Lex(c.position).indent = 1;
}

// "int" or "boolean" starting a global declaration (state Fields) or a
// local one (state Method).
void Compiler::ParseDeclarationType(ParseContext& c) {
    const bool local = c.state == ParserState::Method;
    const bool isInt = Type(c.position) == LexType::Int;
    Lex(c.position).indent = local ? TopIndent() + 3 : 2;
    const ParserState next = local ? ParserState::LocalVar : ParserState::GlobalVar;
    if (Expect(c, LexType::Identifier, next,
               isInt ? "v2: \"int\" must be followed by variable name" : "v3: \"boolean\" must be followed by variable name"))
        DeclareVariable(c.position, false, isInt ? "int" : "boolean", kPassValue);
}

void Compiler::ParseAfterVariableName(ParseContext& c) {
    const bool local = c.state == ParserState::LocalVar;
    const ParserState back = local ? ParserState::Method : ParserState::Fields;
    switch (Type(c.position)) {
        case LexType::Semicolon:
            c.state = back;
            break;
        case LexType::Assign:
            ParseInitialiser(c, local);
            break;
        case LexType::Equals:
            DirectError(c, "a1: Variable assignment requires \"=\" rather than \"==\"", 1);
            break;
        default:
            DirectError(c, "v7: Variable name must be followed by \";\" or \"=\"", 1);
            break;
    }
}

void Compiler::ParseInitialiser(ParseContext& c, bool local) {
    RecordExpression("=", c.position);
    NewPCodeLine(c);
    const int r = ParseExpression(c, c.position + 1);
    if (r == 0) {
        FailKeepPosition("a2: Error in assignment expression");
        return;
    }
    c.position = r - 1;
    Tvaritem& variable = varTable_[static_cast<std::size_t>(varCount_)];
    if (local) {
        variable.initialised = true;
        EmitWord(c, Op::STVV);
        EmitWord(c, variable.context);
    } else {
        EmitWord(c, Op::STVG);
    }
    EmitWord(c, variable.index);
    Lex(c.position).pcodeLine = c.pcodeLineCount;
    Expect(c, LexType::Semicolon, local ? ParserState::Method : ParserState::Fields,
           "a3: Semicolon needed after variable assignment");
}

// "void" at program level: the name, the prologue before the first method,
// the declaration and the "(".
void Compiler::ParseMethodHeading(ParseContext& c, bool first) {
    Lex(c.position).indent = 2;
    const ParserState stay = first ? ParserState::Fields : ParserState::Program;
    if (!Expect(c, LexType::Identifier, stay, "m4: \"void\" must be followed by method name")) return;
    if (first) EmitProgramPrologue(c);
    DeclareMethod(c.position);
    if (HasError()) return;
    Expect(c, LexType::LParen, ParserState::VoidName, "m5: Method name must be followed by \"(\"");
}

void Compiler::ParseParameter(ParseContext& c) {
    const int type = Type(c.position);
    std::string_view typeName = "int";
    std::string_view message = "m8: \"int\" must be followed by parameter name";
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
    if (Expect(c, LexType::Identifier, ParserState::ParamId, message))
        DeclareVariable(c.position, true, typeName, passMode);
}

void Compiler::ExpectMethodBody(ParseContext& c) {
    if (Expect(c, LexType::LBrace, ParserState::Method, "m11: Method body must start with \"{\""))
        Lex(c.position).indent = 2;
}

void Compiler::EmitProgramPrologue(ParseContext& c) {
    NewPCodeLine(c);
    if (!options_.returnStack) EmitWord(c, Op::LDRJ);
    EmitWord(c, Op::METH);
    EmitWord(c, 0);
    store_.MarkCallLine(c.pcodeLineCount);
    NewPCodeLine(c);
    EmitWord(c, Op::HALT);
}

void Compiler::EndProgram(ParseContext& c, int lexeme) {
    Tmethitem& program = methodTable_[0];
    program.lastLexeme = lexeme;
    program.lastLine = c.pcodeLineCount;
}

}  // namespace velkor

// Simple statements (assignments, command calls, method calls) and the
// calling convention: the code at a call, at a method's start and at its end.
#include <string>

#include "compiler/command_table.h"
#include "compiler/compiler.h"
#include "compiler/message_text.h"

namespace velkor {

namespace {

bool IsAssignmentOperator(int type) {
    return type == LexType::Assign || (type >= LexType::PlusAssign && type <= LexType::Decrement);
}

// "takes 1 parameter" / "takes n parameters".
std::string TakesParameters(std::string_view head, std::string_view name, int n) {
    return JoinText({head, name, " takes ", std::to_string(n), n == 1 ? " parameter" : " parameters"});
}

}  // namespace

Compiler::SimpleKind Compiler::ClassifySimpleStatement(int i, int& target) const {
    const std::string& name = lexTable(i).text;
    target = FindVariable(name);
    if (target != 0) return SimpleKind::Assignment;
    const int next = Type(i + 1);
    if (IsAssignmentOperator(next) || next == LexType::Equals) return SimpleKind::UnknownAssignment;
    target = FindMethod(name);
    return target >= 0 ? SimpleKind::MethodCall : SimpleKind::Command;
}

void Compiler::CompileSimpleStatement(ParseContext& c) {
    const int i = c.position;
    int target = 0;
    switch (ClassifySimpleStatement(i, target)) {
        case SimpleKind::Assignment:
            CompileAssignment(c, target);
            break;
        case SimpleKind::UnknownAssignment:
            Fail(i, "u3: \"" + lexTable(i).text + "\" is not recognised as a variable name");
            break;
        case SimpleKind::MethodCall:
            CompileMethodCall(c, target);
            break;
        case SimpleKind::Command: {
            RecordExpression(lexTable(i).text, i);
            const CommandInfo* command = FindCommand(lexTable(i).text);
            if (command == nullptr) {
                Fail(i, "u4: Command or method \"" + lexTable(i).text + "\" not recognised");
                break;
            }
            CompileCommandCall(c, *command);
            Lex(c.position).pcodeLine = c.pcodeLineCount;
            break;
        }
    }
}

void Compiler::CompileAssignment(ParseContext& c, int v) {
    const int i = c.position;
    varTable_[static_cast<std::size_t>(v)].initialised = true;
    const int op = Type(i + 1);
    if (op == LexType::Equals) {
        Fail(i + 1, "a1: Variable assignment requires \"=\" rather than \"==\"");
        return;
    }
    if (!IsAssignmentOperator(op)) {
        Fail(i + 1, JoinText({"a4: assignment operator expected after variable name \"", lexTable(i).text, "\""}));
        return;
    }
    RecordExpression(lexTable(i + 1).text, i);
    NewPCodeLine(c);
    if (op != LexType::Assign) EmitVariableAccess(c, v, false);
    if (op == LexType::Increment || op == LexType::Decrement) {
        EmitLoadImmediate(c, 1);
        EmitWord(c, op == LexType::Increment ? Op::PLUS : Op::SUBT);
        c.position = i + 1;
    } else {
        const int r = ParseExpression(c, i + 2);
        if (r == 0) {
            FailKeepPosition("a2: Error in assignment expression");
        } else {
            switch (op) {
                case LexType::PlusAssign: EmitWord(c, Op::PLUS); break;
                case LexType::MinusAssign: EmitWord(c, Op::SUBT); break;
                case LexType::TimesAssign: EmitWord(c, Op::MULT); break;
                case LexType::DivideAssign: EmitWord(c, Op::DIV); break;
                case LexType::ModAssign: EmitWord(c, Op::MOD); break;
                default: break;
            }
            c.position = r - 1;
        }
    }
    EmitVariableAccess(c, v, true);
    Lex(c.position).pcodeLine = c.pcodeLineCount;
}

namespace {

enum class ArgumentsMessage { EmptyForm, FullForm, ListError };

// c1 to c3 for commands, c5 to c7 for methods.
std::string ArgumentsError(bool method, ArgumentsMessage which, std::string_view name) {
    const std::string_view kind = method ? "method" : "command";
    switch (which) {
        case ArgumentsMessage::EmptyForm:
            return JoinText({method ? "c5" : "c1", ": Call of ", kind, " should take form \"", name, "();\""});
        case ArgumentsMessage::FullForm:
            return JoinText({method ? "c6" : "c2", ": Call of ", kind, " should take form \"", name, "(...);\""});
        default:
            return JoinText({method ? "c7" : "c3", ": Error in parameters to ", kind, " ", name});
    }
}

}  // namespace

// "(" arguments ")" of a command or method call; the position is on the
// name. Returns the number of arguments, or -1 after an error. Each argument
// is passed to onArgument (index from 1, first lexeme, words before it),
// which may reject it by returning false.
template <typename OnArgument>
int Compiler::CompileArguments(ParseContext& c, int parameters, bool method, std::string_view name,
                               OnArgument onArgument) {
    const int s = c.position;
    if (Type(s + 1) != LexType::LParen) {
        Fail(s + 1, ArgumentsError(method, parameters == 0 ? ArgumentsMessage::EmptyForm : ArgumentsMessage::FullForm,
                                   name));
        return -1;
    }
    c.position = s + 1;
    if (Type(c.position + 1) == LexType::RParen) {
        ++c.position;
        return 0;
    }
    if (parameters == 0) {
        Fail(c.position + 1, ArgumentsError(method, ArgumentsMessage::EmptyForm, name));
        return -1;
    }
    int count = 0;
    int r = 0;
    do {
        const int before = WordCount(c.pcodeLineCount);
        const int start = c.position + 1;
        ++count;
        r = ParseExpression(c, start);
        if (r != 0) {
            c.position = r;
            if (!onArgument(count, start, before)) return -1;
        }
    } while (r != 0 && Type(c.position) == LexType::Comma);
    if (r == 0 || Type(c.position) != LexType::RParen) {
        if (errorLexeme_ == 0) MarkErrorLexeme(c.position);
        FailKeepPosition(ArgumentsError(method, ArgumentsMessage::ListError, name));
        return -1;
    }
    return count;
}

void Compiler::CompileCommandCall(ParseContext& c, const CommandInfo& command) {
    const int s = c.position;
    NewPCodeLine(c);
    const int n = command.parameters;
    const int count = CompileArguments(c, n, false, command.name, [](int, int, int) { return true; });
    if (count < 0) return;
    if (count != n) Fail(s, TakesParameters("c4: Command ", command.name, n));
    EmitWord(c, command.opcode);
}

void Compiler::CompileMethodCall(ParseContext& c, int m) {
    const bool saveHeap = CallNeedsHeapLines(m);
    if (saveHeap) {
        NewPCodeLine(c);
        if (currentMethod_ != 0) {
            EmitWord(c, Op::LDHB);
            EmitWord(c, currentMethod_);
        }
        EmitWord(c, Op::LDHT);
    }
    NewPCodeLine(c);
    if (!options_.returnStack) EmitWord(c, Op::LDRJ);
    CompileMethodArguments(c, m);
    EmitWord(c, Op::METH);
    EmitWord(c, m);
    store_.MarkCallLine(c.pcodeLineCount);
    if (saveHeap) {
        NewPCodeLine(c);
        EmitWord(c, Op::STHT);
        if (currentMethod_ != 0) {
            EmitWord(c, Op::STHB);
            EmitWord(c, currentMethod_);
        }
    }
    Lex(c.position).pcodeLine = c.pcodeLineCount;
}

void Compiler::CompileMethodArguments(ParseContext& c, int m) {
    const Tmethitem& method = methodTable_[static_cast<std::size_t>(m)];
    const int s = c.position;
    const int p = method.params;
    const int count = CompileArguments(
        c, p, true, method.name, [&](int k, int start, int before) {
            // Only the method's own parameters are looked at; surplus
            // arguments are reported by the count check below.
            if (k > p) return true;
            const Tvaritem& formal = varTable_[static_cast<std::size_t>(method.firstVar + k)];
            if (formal.passMode != kPassReference) return true;
            if (MakeReferenceArgument(c.pcodeLineCount, before)) return true;
            Fail(start, "c9: Reference (object) parameters must be simple variables");
            return false;
        });
    if (count >= 0 && count != p) Fail(s, TakesParameters("c8: Method ", method.name, p));
}

// Turns the load of a plain variable, just compiled as an argument, into
// the load of its address.
bool Compiler::MakeReferenceArgument(int line, int before) {
    if (!store_.ValidLine(line)) return false;
    Tpcodeline& code = store_.MutableLine(line);
    const int words = code.wordCount - before;
    if (before < 0 || words < 2 || words > 3) return false;
    Word& opcode = code.words[static_cast<std::size_t>(before + 1)];
    if (words == 2 && opcode == Op::LDVG) opcode = Op::LDAG;
    else if (words == 3 && opcode == Op::LDVV) opcode = Op::LDAV;
    else if (words == 3 && opcode == Op::LDVR) opcode = Op::LDAR;
    else return false;
    return true;
}

bool Compiler::CallNeedsHeapLines(int m) const {
    return methodTable_[static_cast<std::size_t>(m)].heap > 0 && !options_.heapControlStack;
}

void Compiler::EndMethod(ParseContext& c, int lexeme) {
    const int m = currentMethod_;
    if (m <= 0 || m > methodCount_) return;
    Tmethitem& method = methodTable_[static_cast<std::size_t>(m)];
    const int h = method.heap;
    NewPCodeLine(c);
    if (options_.methodRegister) EmitWord(c, Op::PULM);
    if (h > 0 && options_.heapControlStack) {
        EmitWord(c, Op::HPRE);
        EmitWord(c, m);
    }
    EmitWord(c, options_.returnStack ? Op::ENDM : Op::PLRJ);
    int entry = method.firstLine;
    if (h > 0) {
        entry = c.pcodeLineCount + 1;
        EmitEntryCode(c, m);
    }
    method.entry = entry;
    if (method.name == "main") methodTable_[0].entry = entry;
    method.lastLexeme = lexeme;
    method.lastLine = c.pcodeLineCount;
    DeactivateVariables(method.firstVar, 0, lexeme);
    Lex(lexeme).scopePCode = c.pcodeLineCount;
}

// Allocates the frame, stores the arguments (last first) and jumps back to
// the method's first line.
void Compiler::EmitEntryCode(ParseContext& c, int m) {
    const Tmethitem& method = methodTable_[static_cast<std::size_t>(m)];
    NewPCodeLine(c);
    if (options_.heapControlStack) {
        EmitWord(c, Op::HPCL);
        EmitWord(c, m);
        EmitWord(c, method.heap);
    } else {
        EmitWord(c, Op::LDHT);
        EmitWord(c, Op::STHB);
        EmitWord(c, m);
        NewPCodeLine(c);
        EmitWord(c, Op::LDHT);
        EmitLoadImmediate(c, method.heap);
        EmitWord(c, Op::PLUS);
        EmitWord(c, Op::STHT);
    }
    if (method.params > 0) {
        NewPCodeLine(c);
        for (int k = method.params; k >= 1; --k) {
            const Tvaritem& parameter = varTable_[static_cast<std::size_t>(method.firstVar + k)];
            EmitWord(c, parameter.passMode == kPassReference ? Op::STAR : Op::STVV);
            EmitWord(c, m);
            EmitWord(c, k);
        }
    }
    NewPCodeLine(c);
    EmitWord(c, Op::JUMP);
    EmitWord(c, method.firstLine);
}

}  // namespace velkor

// Simple statements (assignments, command calls, method calls) and the
// calling convention: the code at a call, at a method's start and at its end.
#include <string>

#include "compiler/command_table.h"
#include "compiler/compiler.h"
#include "compiler/message_text.h"

namespace velkor {

namespace {

// True for "=" and for every lexeme type from PlusAssign through Decrement, which takes in "++"
// and "--".
bool IsAssignmentOperator(int type) {
    return type == LexType::Assign || (type >= LexType::PlusAssign && type <= LexType::Decrement);
}

// "takes 1 parameter" / "takes n parameters".
std::string TakesParameters(std::string_view head, std::string_view name, int n) {
    // For example, head "c8: Method ", name "box" and n 2 give "c8: Method box takes 2
    // parameters".
    return JoinText({head, name, " takes ", std::to_string(n), n == 1 ? " parameter" : " parameters"});
}

}  // namespace

// A known variable comes before a method or command of the same name. Next, an unknown name
// followed by an assignment operator or "==" is an unknown variable. Then comes a method that
// FindMethod finds (index 0 or more), and last a command. target gets the variable or method
// index.
Compiler::SimpleKind Compiler::ClassifySimpleStatement(int i, int& target) const {
    const std::string& name = lexTable(i).text;
    target = FindVariable(name);
    // FindVariable gives 0 when the name is not found, so a nonzero index means a variable.
    if (target != 0) return SimpleKind::Assignment;
    const int next = Type(i + 1);
    // "==" is counted here, so "x == 3;" with an unknown x is reported as an unknown variable and
    // not as an unknown command.
    if (IsAssignmentOperator(next) || next == LexType::Equals) return SimpleKind::UnknownAssignment;
    target = FindMethod(name);
    return target >= 0 ? SimpleKind::MethodCall : SimpleKind::Command;
}

void Compiler::CompileSimpleStatement() {
    const int i = parse_.position;
    int target = 0;
    switch (ClassifySimpleStatement(i, target)) {
        case SimpleKind::Assignment:
            CompileAssignment(target);
            break;
        case SimpleKind::UnknownAssignment:
            Fail(i, "u3: \"" + lexTable(i).text + "\" is not recognised as a variable name");
            break;
        case SimpleKind::MethodCall:
            CompileMethodCall(target);
            break;
        case SimpleKind::Command: {
            RecordExpression(lexTable(i).text, i);
            const CommandInfo* command = FindCommand(lexTable(i).text);
            if (command == nullptr) {
                Fail(i, "u4: Command or method \"" + lexTable(i).text + "\" not recognised");
                break;
            }
            CompileCommandCall(*command);
            // Links the lexeme where parsing stopped to the last pcode line emitted for the
            // statement.
            Lex(parse_.position).pcodeLine = parse_.pcodeLineCount;
            break;
        }
    }
}

void Compiler::CompileAssignment(int v) {
    const int i = parse_.position;
    // The variable is marked initialised before the operator is checked, so a failed assignment
    // still marks it.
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
    NewPCodeLine();
    // Compound operators and "++"/"--" first load the variable's current value; plain "=" only
    // stores. EmitVariableAccess loads with false and stores with true.
    if (op != LexType::Assign) {
        const EmittingFor source(*this, i);
        EmitVariableAccess(v, false);
    }
    // "x++" compiles to: load x, load 1, PLUS, store x. The position stays on the operator because
    // no expression follows it.
    if (op == LexType::Increment || op == LexType::Decrement) {
        const EmittingFor source(*this, i + 1);
        EmitLoadImmediate(1);
        EmitWord(op == LexType::Increment ? Op::PLUS : Op::SUBT);
        parse_.position = i + 1;
    } else {
        // ParseExpression gives the lexeme just after the expression, or 0 when the expression
        // fails.
        const int r = ParseExpression(i + 2);
        if (r == 0) {
            FailKeepPosition("a2: Error in assignment expression");
        } else {
            const EmittingFor source(*this, i + 1);
            // Plain "=" adds no operator here, so the expression's value is stored as it is. "x +=
            // 2" becomes: load x, load 2, PLUS, store x.
            switch (op) {
                case LexType::PlusAssign: EmitWord(Op::PLUS); break;
                case LexType::MinusAssign: EmitWord(Op::SUBT); break;
                case LexType::TimesAssign: EmitWord(Op::MULT); break;
                case LexType::DivideAssign: EmitWord(Op::DIV); break;
                case LexType::ModAssign: EmitWord(Op::MOD); break;
                default: break;
            }
            parse_.position = r - 1;
        }
    }
    {
        // The store is attributed to the variable's name, after whatever the expression emitted.
        const EmittingFor source(*this, i);
        EmitVariableAccess(v, true);
    }
    Lex(parse_.position).pcodeLine = parse_.pcodeLineCount;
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
int Compiler::CompileArguments(int parameters, bool method, std::string_view name,
                               OnArgument onArgument) {
    const int s = parse_.position;
    // A missing "(" is reported with the "name();" form when the callee takes no parameters, and
    // with "name(...);" otherwise.
    if (Type(s + 1) != LexType::LParen) {
        Fail(s + 1, ArgumentsError(method, parameters == 0 ? ArgumentsMessage::EmptyForm : ArgumentsMessage::FullForm,
                                   name));
        return -1;
    }
    parse_.position = s + 1;
    // "()" returns 0 arguments even when parameters are expected; the caller's count check reports
    // the mismatch.
    if (Type(parse_.position + 1) == LexType::RParen) {
        ++parse_.position;
        return 0;
    }
    // Arguments given to something that takes none are reported with the empty form.
    if (parameters == 0) {
        Fail(parse_.position + 1, ArgumentsError(method, ArgumentsMessage::EmptyForm, name));
        return -1;
    }
    int count = 0;
    int r = 0;
    do {
        // The word count of the current pcode line before this argument lets onArgument find the
        // words the argument itself added.
        const int before = WordCount(parse_.pcodeLineCount);
        const int start = parse_.position + 1;
        ++count;
        r = ParseExpression(start);
        if (r != 0) {
            // The position moves to the lexeme after the argument, which must be "," to continue
            // or ")" to end.
            parse_.position = r;
            if (!onArgument(count, start, before)) return -1;
        }
    } while (r != 0 && Type(parse_.position) == LexType::Comma);
    if (r == 0 || Type(parse_.position) != LexType::RParen) {
        // The error lexeme is marked here only when parsing the expression did not already mark
        // one.
        if (errorLexeme_ == 0) MarkErrorLexeme(parse_.position);
        FailKeepPosition(ArgumentsError(method, ArgumentsMessage::ListError, name));
        return -1;
    }
    return count;
}

void Compiler::CompileCommandCall(const CommandInfo& command) {
    const int s = parse_.position;
    NewPCodeLine();
    const int n = command.parameters;
    const int count = CompileArguments(n, false, command.name, [](int, int, int) { return true; });
    if (count < 0) return;
    // A wrong argument count is reported at the command's name, with the expected number.
    if (count != n) Fail(s, TakesParameters("c4: Command ", command.name, n));
    const EmittingFor source(*this, s);
    EmitWord(command.opcode);
}

void Compiler::CompileMethodCall(int m) {
    const EmittingFor source(*this, parse_.position);  // the method's name; arguments are their own
    // When the callee has heap variables and the heap is not kept on the control stack, the caller
    // saves its heap pointers around the call. Before the call it loads its own heap base (skipped
    // when currentMethod_ is 0) and the heap top. After the call it restores them in reverse
    // order, STHT then STHB.
    const bool saveHeap = CallNeedsHeapLines(m);
    if (saveHeap) {
        NewPCodeLine();
        if (currentMethod_ != 0) {
            EmitWord(Op::LDHB);
            EmitWord(currentMethod_);
        }
        EmitWord(Op::LDHT);
    }
    NewPCodeLine();
    // LDRJ is emitted only when options_.returnStack is off; EndMethod's PLRJ pairs with it.
    if (!options_.returnStack) EmitWord(Op::LDRJ);
    CompileMethodArguments(m);
    EmitWord(Op::METH);
    EmitWord(m);
    // Marks this pcode line as a call line in the store.
    store_.MarkCallLine(parse_.pcodeLineCount);
    if (saveHeap) {
        NewPCodeLine();
        EmitWord(Op::STHT);
        if (currentMethod_ != 0) {
            EmitWord(Op::STHB);
            EmitWord(currentMethod_);
        }
    }
    Lex(parse_.position).pcodeLine = parse_.pcodeLineCount;
}

void Compiler::CompileMethodArguments(int m) {
    const Tmethitem& method = methodTable_[static_cast<std::size_t>(m)];
    const int s = parse_.position;
    const int p = method.params;
    const int count = CompileArguments(
        p, true, method.name, [&](int k, int start, int before) {
            // Only the method's own parameters are looked at; surplus
            // arguments are reported by the count check below.
            if (k > p) return true;
            // Parameter k sits at firstVar + k, so k counts from 1 and the entry at firstVar is
            // not a parameter.
            const Tvaritem& formal = varTable_[static_cast<std::size_t>(method.firstVar + k)];
            if (formal.passMode != kPassReference) return true;
            // A reference parameter needs its argument to have compiled to a single variable load
            // that can become an address load.
            if (MakeReferenceArgument(parse_.pcodeLineCount, before)) return true;
            Fail(start, "c9: Reference (object) parameters must be simple variables");
            return false;
        });
    // A count below 0 means CompileArguments has already reported an error.
    if (count >= 0 && count != p) Fail(s, TakesParameters("c8: Method ", method.name, p));
}

// Turns the load of a plain variable, just compiled as an argument, into
// the load of its address.
bool Compiler::MakeReferenceArgument(int line, int before) {
    if (!store_.ValidLine(line)) return false;
    Tpcodeline& code = store_.MutableLine(line);
    // The words this argument added. Words are indexed from 1, so the argument's first word is at
    // before + 1. For example, with before 3 and wordCount 5, the words are 4 and 5, and word 4
    // must be LDVG for it to become LDAG.
    const int words = code.wordCount - before;
    // A global load is 2 words and an LDVV or LDVR load is 3; any other length is an expression
    // and cannot be passed by reference.
    if (before < 0 || words < 2 || words > 3) return false;
    Word& opcode = code.words[static_cast<std::size_t>(before + 1)];
    if (words == 2 && opcode == Op::LDVG) opcode = Op::LDAG;
    else if (words == 3 && opcode == Op::LDVV) opcode = Op::LDAV;
    else if (words == 3 && opcode == Op::LDVR) opcode = Op::LDAR;
    else return false;
    return true;
}

bool Compiler::CallNeedsHeapLines(int m) const {
    // With heapControlStack, the frame is handled instead by HPCL at entry and HPRE at the end.
    return methodTable_[static_cast<std::size_t>(m)].heap > 0 && !options_.heapControlStack;
}

void Compiler::EndMethod(int lexeme) {
    const int m = currentMethod_;
    // Outside a method, or with an index beyond the table, nothing is emitted.
    if (m <= 0 || m > methodCount_) return;
    Tmethitem& method = methodTable_[static_cast<std::size_t>(m)];
    const int h = method.heap;
    NewPCodeLine();
    if (options_.methodRegister) EmitWord(Op::PULM);
    if (h > 0 && options_.heapControlStack) {
        EmitWord(Op::HPRE);
        EmitWord(m);
    }
    // ENDM returns when the return stack is used; otherwise PLRJ pairs with the LDRJ emitted at
    // each call.
    EmitWord(options_.returnStack ? Op::ENDM : Op::PLRJ);
    // A method without heap variables is entered at its first line. Otherwise it is entered at
    // entry code placed after its end, which sets up the frame and jumps back to the first line.
    int entry = method.firstLine;
    if (h > 0) {
        // This is the next pcode line, the one that EmitEntryCode's first NewPCodeLine starts.
        entry = parse_.pcodeLineCount + 1;
        EmitEntryCode(m);
    }
    method.entry = entry;
    // Method table slot 0 holds the entry point where a run begins, so main's entry is copied
    // there.
    if (method.name == "main") methodTable_[0].entry = entry;
    method.lastLexeme = lexeme;
    method.lastLine = parse_.pcodeLineCount;
    // The method's variables go out of scope at its closing lexeme.
    DeactivateVariables(method.firstVar, 0, lexeme);
    Lex(lexeme).scopePCode = parse_.pcodeLineCount;
}

// Allocates the frame, stores the arguments (last first) and jumps back to
// the method's first line.
void Compiler::EmitEntryCode(int m) {
    const Tmethitem& method = methodTable_[static_cast<std::size_t>(m)];
    NewPCodeLine();
    // With heapControlStack, one HPCL takes the method and its heap size. Otherwise the current
    // heap top becomes the method's heap base, and the top then moves up by the heap size.
    if (options_.heapControlStack) {
        EmitWord(Op::HPCL);
        EmitWord(m);
        EmitWord(method.heap);
    } else {
        EmitWord(Op::LDHT);
        EmitWord(Op::STHB);
        EmitWord(m);
        NewPCodeLine();
        EmitWord(Op::LDHT);
        EmitLoadImmediate(method.heap);
        EmitWord(Op::PLUS);
        EmitWord(Op::STHT);
    }
    if (method.params > 0) {
        NewPCodeLine();
        // The arguments were pushed first to last, so they are stored last first. With 2
        // parameters this emits STVV m 2, then STVV m 1; a reference parameter uses STAR.
        for (int k = method.params; k >= 1; --k) {
            const Tvaritem& parameter = varTable_[static_cast<std::size_t>(method.firstVar + k)];
            EmitWord(parameter.passMode == kPassReference ? Op::STAR : Op::STVV);
            EmitWord(m);
            EmitWord(k);
        }
    }
    NewPCodeLine();
    // After the frame is ready, control continues at the method's body.
    EmitWord(Op::JUMP);
    EmitWord(method.firstLine);
}

}  // namespace velkor

// The identifier tables: declaring variables and methods, the clash rules,
// lookups by name, and the closing of scopes.
#include <algorithm>
#include <string>

#include "compiler/capacity_messages.h"
#include "compiler/compiler.h"
#include "compiler/message_text.h"

namespace velkor {

// Fills the next free slot of varTable_ but commits it (varCount_, the name index, the owner's
// counts) only when no clash is found, so a rejected declaration leaves that slot to be
// overwritten by the next one.
void Compiler::DeclareVariable(int lexeme, bool isParam, std::string_view typeName, int passMode) {
    if (varCount_ >= kMaxVariables) {
        CapacityError(lexeme, capacity::kVariables);
        return;
    }
    const int v = varCount_ + 1;
    Tvaritem& variable = varTable_[static_cast<std::size_t>(v)];
    variable.name = lexTable(lexeme).text;
    variable.typeName.assign(typeName);
    variable.passMode = static_cast<std::uint8_t>(passMode);
    variable.context = currentMethod_;
    variable.active = true;
    // Context 0 is the program itself, so globals start initialised, and so do parameters; other
    // method locals must be assigned before CompileIdentifierOperand will load them.
    variable.initialised = variable.context == 0 || isParam;
    // Slot numbers count up within the current method: DeclareMethod resets localCount_ to 0, so a
    // method's first local gets index 1.
    variable.index = ++localCount_;
    variable.scopeStart = lexeme;
    variable.scopeEnd = 0;
    // The scope starts at the PCode line about to be written, one past the current last line.
    Lex(lexeme).scopePCode = parse_.pcodeLineCount + 1;

    // The name stays marked as the error lexeme while the clash checks run and is unmarked only on
    // success.
    MarkErrorLexeme(lexeme);
    const std::string& name = variable.name;
    // The order of the checks decides the message: a duplicate variable wins over the program
    // name, which wins over a method name.
    if (VariableClash(name, variable.context)) {
        Fail(lexeme, JoinText({"v6: Duplicate variable name - \"", name, "\" is already defined"}));
    } else if (name == programName_) {
        Fail(lexeme, JoinText({"v4: Variable name \"", name, "\" is already the name of the program"}));
    } else if (MethodClash(name, variable.context)) {
        Fail(lexeme, JoinText({"v5: Variable name \"", name, "\" is already the name of a method"}));
    } else {
        MarkErrorLexeme(0);
        Tmethitem& owner = methodTable_[static_cast<std::size_t>(variable.context)];
        if (isParam) ++owner.params;
        // heap ends up as the highest slot index the method uses; for example, locals with indexes
        // 1, 2 and 3 give heap 3.
        owner.heap = std::max(owner.heap, variable.index);
        varCount_ = v;
        names_.AddVariable(variable.name, v);
    }
}

// currentMethod_ moves to the new slot before the checks, so variables declared next belong to it.
void Compiler::DeclareMethod(int lexeme) {
    RecordExpression("void", lexeme);
    if (methodCount_ >= kMaxMethods) {
        CapacityError(lexeme, capacity::kMethods);
        return;
    }
    currentMethod_ = methodCount_ + 1;
    Tmethitem& method = methodTable_[static_cast<std::size_t>(currentMethod_)];
    method = Tmethitem{};
    method.name = lexTable(lexeme).text;
    method.firstLexeme = lexeme;
    method.firstLine = parse_.pcodeLineCount + 1;
    // Variables declared after this count belong to the method.
    method.firstVar = varCount_;
    localCount_ = 0;

    MarkErrorLexeme(lexeme);
    const std::string& name = method.name;
    // Passing context 0 makes any method whose parent is 0 a clash.
    if (MethodClash(name, 0)) {
        Fail(lexeme, JoinText({"m3: Duplicate method name - \"", name, "\" is already defined"}));
    } else if (name == programName_) {
        Fail(lexeme, JoinText({"m1: Method name \"", name, "\" is already the name of the program"}));
    } else if (VariableClash(name, 0)) {
        Fail(lexeme, JoinText({"m2: Method name \"", name, "\" is already the name of a variable"}));
    } else {
        MarkErrorLexeme(0);
        methodCount_ = currentMethod_;
        names_.AddMethod(method.name, currentMethod_);
        // With the methodRegister option, a line holding PSHM and the method number opens the
        // method's code.
        if (options_.methodRegister) {
            NewPCodeLine();
            EmitWord(Op::PSHM);
            EmitWord(currentMethod_);
        }
    }
}

// Walks the variables of this name from newest to oldest. Only an active variable in the same
// context clashes, so a name whose scope has closed, or one used in another method, can be
// declared again.
bool Compiler::VariableClash(std::string_view name, int context) const {
    for (int v = names_.NewestVariable(name); v != 0; v = names_.PreviousVariable(v)) {
        const Tvaritem& variable = varTable_[static_cast<std::size_t>(v)];
        if (variable.active && variable.context == context) return true;
    }
    return false;
}

bool Compiler::MethodClash(std::string_view name, int context) const {
    const int k = names_.NewestMethod(name);
    // Index 0 (the program entry) and indexes beyond methodCount_ never clash, and only the newest
    // method of the name is examined.
    if (k < 1 || k > methodCount_) return false;
    return k == context || methodTable_[static_cast<std::size_t>(k)].parent == context;
}

// Returns the newest active variable of the name, so an inner declaration hides an outer one; 0
// means none.
int Compiler::FindVariable(std::string_view name) const {
    for (int v = names_.NewestVariable(name); v != 0; v = names_.PreviousVariable(v))
        if (varTable_[static_cast<std::size_t>(v)].active) return v;
    return 0;
}

int Compiler::FindMethod(std::string_view name) const {
    const int m = names_.NewestMethod(name);
    // -1 when the index found lies above methodCount_; otherwise the index from names_ unchanged.
    return m <= methodCount_ ? m : -1;
}

// Closes, from newest down to fromVar+1, each active variable whose slot index is above localMark,
// and returns how many. With fromVar 5 and localMark 2, variable 7 at index 3 closes, but variable
// 6 at index 2 stays open.
int Compiler::DeactivateVariables(int fromVar, int localMark, int scopeEndLexeme) {
    int closed = 0;
    for (int v = varCount_; v > fromVar; --v) {
        Tvaritem& variable = varTable_[static_cast<std::size_t>(v)];
        if (!variable.active || variable.index <= localMark) continue;
        variable.active = false;
        variable.scopeEnd = scopeEndLexeme;
        ++closed;
    }
    return closed;
}

}  // namespace velkor

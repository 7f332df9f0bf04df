/*
 * Works out, from the compiler's tables and a paused machine, where execution can stop and what
 * the live variables hold. StopLines maps each PCode line whose code belongs to a statement to its
 * program line. VariablesView rebuilds the chain of calls from the machine's return stack and
 * gives each call a frame laid out after the globals. It then lists the globals, each frame's
 * locals in scope and the turtle variables, following reference parameters to what they point to.
 */
#include "diagnostics/run_view.h"

#include <algorithm>
#include <optional>

#include "diagnostics/error_report.h"

namespace velkor {
namespace {

// Turtle variable t is named by entry t - 1.
constexpr const char* kTurtleNames[] = {"turtx", "turty", "turtd", "turtt", "turtc"};

// The method whose code holds the PCode line (the innermost if methods
// nest); 0, the program, if none.
int MethodOfLine(const Compiler& compiler, std::int64_t line) {
    int best = 0;
    for (int m = 1; m <= compiler.methodCount(); ++m) {
        const Tmethitem& method = compiler.methodTable(m);
        if (line < method.firstLine || line > method.lastLine) continue;
        // A method nested in another spans fewer lines, so the smallest range holding the line
        // wins; on a tie the lower method number is kept.
        if (best == 0 || method.lastLine - method.firstLine < compiler.methodTable(best).lastLine -
                                                                   compiler.methodTable(best).firstLine)
            best = m;
    }
    return best;
}

bool InsideSomeMethod(const Compiler& compiler, int lexeme) {
    for (int m = 1; m <= compiler.methodCount(); ++m) {
        const Tmethitem& method = compiler.methodTable(m);
        if (lexeme >= method.firstLexeme && lexeme <= method.lastLexeme) return true;
    }
    return false;
}

// The opening brace of a method's body (its header's last lexeme).
int BodyStart(const Compiler& compiler, const Tmethitem& method) {
    // Only lexemes before lastLexeme are searched; without a "{" the method's first lexeme stands
    // for the start of its body.
    for (int l = method.firstLexeme; l < method.lastLexeme; ++l)
        if (compiler.lexTable(l).text == "{") return l;
    return method.firstLexeme;
}

bool InScope(const Tvaritem& variable, int lexeme) {
    // A scopeEnd of 0 marks a scope still open, which reaches every later lexeme.
    return lexeme >= variable.scopeStart && (variable.scopeEnd == 0 || lexeme <= variable.scopeEnd);
}

bool IsBoolean(const Tvaritem& variable) {
    return variable.typeName == "boolean" || variable.typeName == "Boolean";
}

Word Read(const MachineState& state, std::int64_t address) {
    // Addresses outside memory read as 0 instead of indexing past the array.
    return MachineState::InMemory(address) ? state.memory[static_cast<std::size_t>(address)] : 0;
}

std::string ValueText(const Tvaritem& variable, Word value) {
    if (IsBoolean(variable)) {
        // A boolean holds -1 for true and 0 for false; any other value is shown as a number.
        if (value == -1) return "true";
        if (value == 0) return "false";
    }
    return std::to_string(value);
}

// One active method call: its method, where its code stands, its frame.
struct Call {
    int method = 0;
    int lexeme = 0;
    std::optional<std::int64_t> base;  // none while its frame is not allocated
};

struct Named {
    std::int64_t address = 0;
    const Tvaritem* variable = nullptr;
    bool set = true;  // false for a local its call has not stored to
};

class ViewBuilder {
public:
    ViewBuilder(const Compiler& compiler, const TurtleMachine& machine)
        : compiler_(compiler), state_(machine.state()), stored_(machine.storedWords()),
          places_(PCodePlaces(compiler)) {
        // FindCalls runs in the body, after places_ is filled, because LexemeOf reads it.
        FindCalls(machine.nextLine());
    }

    std::vector<VariableRow> Build() {
        // Every variable in scope with its address first, so that a
        // reference can name what it refers to.
        std::vector<std::pair<std::string, Named>> scoped;
        for (int v = 1; v <= compiler_.varCount(); ++v) {
            const Tvaritem& variable = compiler_.varTable(v);
            // Global indexes up to kTurtleVariableCount are the turtle variables, which are listed
            // separately at the end.
            if (variable.context == 0 && variable.index > kTurtleVariableCount)
                scoped.push_back({"global", {variable.index, &variable}});
        }
        // Calls are walked innermost first, so the current method's locals follow right after the
        // globals.
        for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
            if (!call->base) continue;
            const Tmethitem& method = compiler_.methodTable(call->method);
            // Depth counts from the outermost call: with three calls the innermost is 3 deep.
            const int depth = static_cast<int>(calls_.rend() - call);  // main is 1 deep
            for (int v = 1; v <= compiler_.varCount(); ++v) {
                const Tvaritem& variable = compiler_.varTable(v);
                if (variable.context != call->method || !InScope(variable, call->lexeme)) continue;
                const std::int64_t address = *call->base + variable.index;
                const bool parameter = variable.index <= method.params;
                // A parameter counts as set because it is stored when the call is made; a local
                // counts as set once its call has stored to its address, or always when stores are
                // not being recorded.
                const bool set = parameter || !stored_.Recording() || stored_.StoredInCall(address, depth);
                scoped.push_back({method.name, {address, &variable, set}});
            }
        }
        std::vector<VariableRow> rows;
        for (const auto& [scope, named] : scoped) rows.push_back({scope, named.variable->name, Value(named, scoped)});
        for (int t = 1; t <= kTurtleVariableCount; ++t)
            rows.push_back({"turtle", kTurtleNames[t - 1], std::to_string(state_.Turtle(t))});
        return rows;
    }

private:
    int LexemeOf(std::int64_t line) const {
        if (line < 1 || line >= static_cast<std::int64_t>(places_.size())) return 0;
        return places_[static_cast<std::size_t>(line)].lexeme;
    }

    // The return stack holds the line of every pending call; frames lie one
    // after another above the globals in call order.
    void FindCalls(std::int64_t nextLine) {
        // The clamp keeps the loop inside the return stack whatever the pointer holds.
        const int depth = std::clamp(state_.returnPointer, 0, kStackTop);
        // Frames start right after the globals, at the program's heap size.
        std::int64_t heap = compiler_.methodTable(0).heap;
        for (int k = 1; k <= depth; ++k) {
            // Each call's position is the return line saved by the call inside it, and the
            // innermost call stands at the next line: with depth 2, call 1 reads returnStack[2]
            // and call 2 uses nextLine.
            const std::int64_t at = k < depth ? state_.returnStack[static_cast<std::size_t>(k + 1)] : nextLine;
            Call call{MethodOfLine(compiler_, at), LexemeOf(at), std::nullopt};
            const Word size = compiler_.methodTable(call.method).heap;
            // A frame is placed only while it fits below the heap top, and the program (method 0)
            // never gets one, so its variables appear only as globals.
            if (call.method != 0 && heap + size <= state_.HeapTop()) {
                call.base = heap;
                heap += size;
            }
            calls_.push_back(call);
        }
    }

    std::string OwnValue(const Named& named) const {
        return named.set ? ValueText(*named.variable, Read(state_, named.address)) : std::string(kNotSetText);
    }

    std::string Value(const Named& named, const std::vector<std::pair<std::string, Named>>& scoped) const {
        // A reference holds an address: it is shown as the first non-reference variable at that
        // address, else as a turtle variable, else as the bare address.
        if (named.variable->passMode != kPassReference) return OwnValue(named);
        const Word held = Read(state_, named.address);
        for (const auto& [scope, other] : scoped)
            if (other.address == held && other.variable->passMode != kPassReference)
                return other.variable->name + " = " + OwnValue(other);
        // Turtle variables occupy addresses 1 to kTurtleVariableCount.
        if (held >= 1 && held <= kTurtleVariableCount)
            return std::string(kTurtleNames[held - 1]) + " = " + std::to_string(Read(state_, held));
        return "address " + std::to_string(held) + " = " + ValueText(*named.variable, Read(state_, held));
    }

    const Compiler& compiler_;
    const MachineState& state_;
    const StoredWords& stored_;
    std::vector<PCodePlace> places_;
    std::vector<Call> calls_;  // outermost first
};

}  // namespace

StopPlaces StopLines(const Compiler& compiler) {
    const std::vector<PCodePlace> places = PCodePlaces(compiler);
    // Index 0 and every PCode line that is no statement keep 0 and false.
    StopPlaces stops{std::vector<int>(places.size(), 0), std::vector<bool>(places.size(), false)};
    for (std::size_t p = 1; p < places.size(); ++p) {
        const int method = MethodOfLine(compiler, static_cast<std::int64_t>(p));
        const Tmethitem& item = compiler.methodTable(method);
        const int lexeme = places[p].lexeme;
        // A method with a frame has its entry code after its body; the code
        // on its header (before its opening brace) is no statement either.
        const bool statement = method != 0 ? (item.entry <= item.firstLine || static_cast<int>(p) < item.entry) &&
                                                 lexeme > BodyStart(compiler, item)
                                           : !InsideSomeMethod(compiler, lexeme);
        if (!statement) continue;
        stops.programLineOf[p] = places[p].line;
        // The code that ends at a method's last lexeme is a stop for breakpoints only.
        stops.breakpointOnly[p] = method != 0 && lexeme == item.lastLexeme;
    }
    return stops;
}

std::vector<VariableRow> VariablesView(const Compiler& compiler, const TurtleMachine& machine) {
    return ViewBuilder(compiler, machine).Build();
}

// Tab-separated scope, name and value, with no trailing newline.
std::string VariableRowText(const VariableRow& row) { return row.scope + "\t" + row.name + "\t" + row.value; }

}  // namespace velkor

// The compilation driver: one compilation over the copied lines, the
// up-to-date check and auto-save its callers ask for, and the passes after
// the parse that complete the tables.
#include <algorithm>

#include "compiler/capacity_messages.h"
#include "compiler/compiler.h"

namespace velkor {

namespace {
// Used when the parse ends without an error but has not reached the ProgEnd state.
constexpr std::string_view kMissingFinalBrace = "program must end with a final \"}\"";
constexpr std::string_view kMissingMain = "p8: Program cannot run without a \"main\" method";
}  // namespace

// Finishes the editor's cell edit first so that the lines read are current. The lines, machine
// options and integerRef_ are then captured for ProgramUpToDate to compare against. pcodeUnsaved_
// follows success, so AutoSavePCodeIfDue acts only on code that compiled.
bool Compiler::CompileProgram(ParseErrors parseErrors) {
    host_->FinishCellEdit();
    lineCount_ = std::max(0, host_->EditorLineCount());
    CopyEditorLines();
    options_ = host_->MachineOptionStates();
    lastIntegerRef_ = integerRef_;

    host_->ShowBusyCursor(true);
    lastLineCount_ = lineCount_;
    errorLexeme_ = 0;
    CompileLines(parseErrors == ParseErrors::Reported);
    // An empty error text is the only test of success.
    compiledOK_ = parse_.errorText.empty();
    pcodeUnsaved_ = compiledOK_;
    host_->ShowBusyCursor(false);
    return compiledOK_;
}

// True only when the last compile succeeded and the line count, machine options, integerRef_ and
// every line still match the copies taken by CompileProgram.
bool Compiler::ProgramUpToDate() {
    host_->FinishCellEdit();
    const int count = std::max(0, host_->EditorLineCount());
    // A program over the line limit is never kept, so never up to date.
    if (!compiledOK_ || count != lastLineCount_ || count > kMaxProgramLines) return false;
    // compileLines_ is 1-based with slot 0 unused, so it needs count+1 entries; count 10 needs
    // size 11.
    if (static_cast<std::size_t>(count) >= compileLines_.size()) return false;
    if (!(host_->MachineOptionStates() == options_) || integerRef_ != lastIntegerRef_) return false;
    for (int i = 1; i <= count; ++i)
        if (compileLines_[static_cast<std::size_t>(i)] != host_->EditorLine(i)) return false;
    return true;
}

bool Compiler::CompileProgramIfChanged(ParseErrors parseErrors) {
    // Short-circuits, so an unchanged program is not compiled again.
    return ProgramUpToDate() || CompileProgram(parseErrors);
}

void Compiler::AutoSavePCodeIfDue() {
    // Saves only when the last compile succeeded, its code is marked unsaved and the host's
    // auto-save option is on.
    if (!compiledOK_ || !pcodeUnsaved_ || !host_->AutoSavePCodeChecked()) return;
    host_->ShowBusyCursor(true);
    host_->AutoSavePCode(*this);
    host_->ShowBusyCursor(false);
}

void Compiler::CopyEditorLines() {
    // Lines past the limit cannot be kept; the compilation reports the limit.
    const int kept = std::min(lineCount_, kMaxProgramLines);
    // Grows the vector only; it never shrinks, so entries past `kept` from earlier compilations
    // remain.
    if (compileLines_.size() <= static_cast<std::size_t>(kept)) compileLines_.resize(static_cast<std::size_t>(kept) + 1);
    for (int i = 1; i <= kept; ++i) compileLines_[static_cast<std::size_t>(i)].assign(host_->EditorLine(i));
}

// Runs the stages in order: reset, lex, complete the lexeme table, reset declarations, parse,
// finish. Every exit calls CompilationFinished so the host always sees the outcome. It returns the
// error text, which is empty on success.
const std::string& Compiler::CompileLines(bool reportErrors) {
    ResetTablesForCompilation();
    if (lineCount_ > kMaxProgramLines) {
        // Nothing can be analysed: the report names the whole program.
        parse_.errorText.assign(capacity::kProgramLines);
        Report(0, parse_.errorText);
        host_->CompilationFinished(*this);
        return parse_.errorText;
    }
    const bool lexedOK = LexAllLines();
    // A program with no lexemes and no lexer error finishes at once with an empty error text,
    // skipping the parse.
    if (lexCount_ == 0 && lexedOK) {
        host_->CompilationFinished(*this);
        return parse_.errorText;
    }
    if (!lexedOK) {
        parse_.errorText = lexer_.error();
        // A lexer error is reported at lexCount_, the last lexeme reached before lexing stopped.
        Report(lexCount_, parse_.errorText);
        host_->CompilationFinished(*this);
        return parse_.errorText;
    }
    CompleteLexTables();
    ResetDeclarations();
    ParseAll();
    FinishAfterParse(reportErrors);
    host_->CompilationFinished(*this);
    return parse_.errorText;
}

// Returns the parse, error, PCode and source-map state to empty before a new compilation.
// lexHighWater_ bounds the blanking to entries the previous run wrote.
void Compiler::ResetTablesForCompilation() {
    parse_.position = 0;
    parse_.pcodeLineCount = 0;
    parse_.state = ParserState::Start;
    parse_.errorText.clear();
    errorLexeme_ = 0;
    capacityExceeded_ = false;
    parseRan_ = false;
    errorPosition_ = 0;
    errorReported_ = false;
    programName_.clear();
    store_.ClearPCodeStore();
    wordSources_.Clear();
    // Blank every entry the previous compilation wrote, so that reading past
    // the last lexeme finds type 0.
    for (int k = 1; k <= lexHighWater_; ++k) {
        Tlexeme& lexeme = lexTable_[static_cast<std::size_t>(k)];
        lexeme.line = 0;
        lexeme.type = LexType::Blank;
        lexeme.text.clear();
        lexeme.scopePCode = lexeme.pcodeLine = lexeme.indent = lexeme.spaces = lexeme.newlines = 0;
    }
    for (std::string& cell : entryStates_) cell.clear();
    for (std::string& cell : exitStates_) cell.clear();
    stateHighWater_ = 0;
    lexHighWater_ = 0;
    lexCount_ = 0;
    // Clears one entry past the last comment, capped at kMaxComments+1; with commentCount_ 3,
    // entries 0 to 4 are cleared.
    const int lastComment = std::min(commentCount_ + 1, kMaxComments + 1);
    for (int k = 0; k <= lastComment; ++k) {
        Tcomment& comment = commentTable_[static_cast<std::size_t>(k)];
        comment.line = comment.newlines = comment.spaces = 0;
        comment.lexeme = -1;
        comment.text.clear();
        comment.ended = false;
    }
    commentCount_ = 0;
}

bool Compiler::LexAllLines() {
    lexer_.Start(integerRef_);
    // Lexing stops at the first line that fails; later lines are not lexed.
    for (int i = 1; i <= lineCount_ && !lexer_.failed(); ++i) {
        lexer_.LexLine(compileLines_[static_cast<std::size_t>(i)], i);
    }
    return !lexer_.failed();
}

void Compiler::CompleteLexTables() {
    // The entry after the last comment is already blank (reset above).
    for (int k = 1; k <= lexCount_; ++k) lexTable_[static_cast<std::size_t>(k)].indent = 0;
}

// Method 0 is the program. Its heap starts at kTurtleVariableCount because the turtle variables
// fill global slots 1 to 5. localCount_ starts there too, so the next global gets index 6.
void Compiler::ResetDeclarations() {
    names_.Reset();
    methodCount_ = 0;
    currentMethod_ = 0;
    controlTop_ = 0;
    controlStack_[0] = Tcontrolitem{};
    ResetExpressionTable();

    Tmethitem& program = methodTable_[0];
    program = Tmethitem{};
    program.name = "PROGRAM";
    program.firstLexeme = 1;
    program.firstLine = 1;
    program.heap = kTurtleVariableCount;
    names_.AddMethod(program.name, 0);

    static constexpr std::string_view kTurtleNames[kTurtleVariableCount] = {"turtx", "turty", "turtd",
                                                                           "turtt", "turtc"};
    // Each turtle variable is a global int that is already initialised and active, with a zero
    // scope until CompleteScopes sets it.
    for (int v = 1; v <= kTurtleVariableCount; ++v) {
        Tvaritem& variable = varTable_[static_cast<std::size_t>(v)];
        variable.name.assign(kTurtleNames[v - 1]);
        variable.typeName.assign("int");
        variable.passMode = kPassValue;
        variable.context = 0;
        variable.index = v;
        variable.scopeStart = variable.scopeEnd = 0;
        variable.active = variable.initialised = true;
        names_.AddVariable(variable.name, v);
    }
    varCount_ = kTurtleVariableCount;
    localCount_ = kTurtleVariableCount;
}

// Parses lexeme by lexeme and records the parser state before and after each position. ParseLexeme
// may move parse_.position on by more than one, and the loop continues from there. It stops after
// the last lexeme or at the first error.
void Compiler::ParseAll() {
    parseRan_ = true;
    parse_.position = 0;
    parse_.state = ParserState::Start;
    do {
        ++parse_.position;
        RecordState(entryStates_, parse_.position, parse_.state);
        ParseLexeme();
        RecordState(exitStates_, parse_.position, parse_.state);
    } while (parse_.position < lexCount_ && parse_.errorText.empty());
}

void Compiler::RecordState(std::vector<std::string>& column, int row, ParserState state) {
    // Rows outside 0 to kMaxLexemes+1 are ignored. The column grows to fit, and stateHighWater_
    // keeps the highest row written.
    if (row < 0 || row > kMaxLexemes + 1) return;
    if (column.size() <= static_cast<std::size_t>(row)) column.resize(static_cast<std::size_t>(row) + 1);
    std::string& cell = column[static_cast<std::size_t>(row)];
    cell.clear();
    AppendStateName(cell, state);
    stateHighWater_ = std::max(stateHighWater_, row);
}

void Compiler::FinishAfterParse(bool reportErrors) {
    // A parse that ran out of lexemes before reaching ProgEnd gets the missing-brace error.
    if (parse_.errorText.empty() && parse_.state != ParserState::ProgEnd) parse_.errorText.assign(kMissingFinalBrace);
    if (!parse_.errorText.empty()) {
        // When errors are not reported, the position is still kept in errorPosition_, but the host
        // is not told.
        if (reportErrors) Report(parse_.position, parse_.errorText);
        else errorPosition_ = parse_.position;
    } else if (methodTable_[0].entry == 0) {
        parse_.errorText.assign(kMissingMain);
        Report(0, parse_.errorText);
    }

    // Entry lines of methods 0 to methodCount_ go to the store to resolve calls. This runs even
    // after an error.
    for (int m = 0; m <= methodCount_; ++m)
        entryLines_[static_cast<std::size_t>(m)] = methodTable_[static_cast<std::size_t>(m)].entry;
    store_.ResolveMethodCalls(std::span<const Word>(entryLines_.data(), static_cast<std::size_t>(methodCount_) + 1));

    Tmethitem& program = methodTable_[0];
    // Forced to 1 only after the check above has read the previous value.
    program.entry = 1;
    Lex(program.firstLexeme).scopePCode = 1;
    if (program.lastLexeme != 0) Lex(program.lastLexeme).scopePCode = store_.pcodeLineCount();
    CompleteScopes();
}

// Globals (context 0) get a scope spanning the program's first to last lexeme. Method locals keep
// the scopes set when they were declared and closed.
void Compiler::CompleteScopes() {
    const Tmethitem& program = methodTable_[0];
    for (int v = 1; v <= varCount_; ++v) {
        Tvaritem& variable = varTable_[static_cast<std::size_t>(v)];
        if (variable.context != 0) continue;
        variable.scopeStart = program.firstLexeme;
        variable.scopeEnd = program.lastLexeme;
    }
}

// Records the position and the reported flag, then passes the message to the host as a
// compile-time error.
void Compiler::Report(int position, const std::string& message) {
    errorPosition_ = position;
    errorReported_ = true;
    host_->ReportError(position, message, ErrorKind::CompileTime);
}

}  // namespace velkor

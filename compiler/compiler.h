#pragma once
// One compiler instance: the tables of the last compilation (lexemes,
// comments, variables, methods, expression statistics, control stack), the
// PCode store they compiled to, the compilation state, and the driver that
// decides when to compile. The tables are allocated once and stay readable,
// unchanged, until the next compilation.
//
// Layout codes in Tlexeme::indent: 0 continues the current line; n > 0
// starts a new line indented by n - 1 blanks (1 at program level, 2 for
// declarations, method headings and method braces, 3 and more inside method
// bodies); -1 marks a ; directly after the { of a block.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_host.h"
#include "compiler/lexeme.h"
#include "compiler/lexer.h"
#include "compiler/name_index.h"
#include "compiler/tables.h"
#include "compiler/word_sources.h"
#include "pcode/pcode_store.h"

namespace velkor {

struct CommandInfo;

// Whether a compilation reports a parse error. The autoformatter keeps them:
// only lexical and capacity errors and a missing main are reported then.
enum class ParseErrors { Reported, Kept };

// True for the lexeme types that can occur inside an expression.
bool IsExpressionType(int type);

class Compiler {
public:
    Compiler();
    Compiler(const Compiler&) = delete;
    Compiler& operator=(const Compiler&) = delete;

    // The host is not owned; nullptr restores the headless default.
    void SetHost(CompileHost* host);

    // Compiles the host's program: its editor lines and option states.
    // True when it compiles without error. With ParseErrors::Kept a parse
    // error stays in the error state without being reported.
    bool CompileProgram(ParseErrors parseErrors = ParseErrors::Reported);
    // Callers that need not compile an unchanged program (running, saving
    // the PCode, formatting) ask first: true when the lines, option states
    // and integer references are those of the last compilation and it
    // succeeded. Commits an edit in progress first.
    bool ProgramUpToDate();
    // CompileProgram unless the program is up to date. True when compiled
    // without error.
    bool CompileProgramIfChanged(ParseErrors parseErrors = ParseErrors::Reported);
    // Hands the PCode to the host's auto-save when its option is checked and
    // a successful compilation's PCode is unsaved; for callers that save.
    void AutoSavePCodeIfDue();

    // One complete compilation of compileLines 1..lineCount. Returns
    // errorText: empty on success, else the message of the first error.
    const std::string& CompileLines(bool reportErrors);

    // --- options and flags held by the compiler --------------------------
    bool integerRef() const { return integerRef_; }
    void SetIntegerRef(bool on) { integerRef_ = on; }
    const MachineOptions& machineOptions() const { return options_; }

    bool compiledOK() const { return compiledOK_; }
    bool pcodeUnsaved() const { return pcodeUnsaved_; }
    void MarkPCodeSaved() { pcodeUnsaved_ = false; }
    // The user switched auto-saving on: the current PCode counts as unsaved.
    void MarkPCodeUnsaved() { pcodeUnsaved_ = true; }

    // --- program lines as copied at the last compilation ------------------
    int lineCount() const { return lineCount_; }
    std::string_view compileLines(int i) const;  // "" outside 1..min(lineCount, 5000)

    // --- error state of the last compilation ------------------------------
    const std::string& errorText() const { return parse_.errorText; }
    int errorLexeme() const { return errorLexeme_; }
    // The position handed (or, with reportErrors off, that would have been
    // handed) to ReportError: the parser's lexeme, lexCount for a lexical
    // error, 0 for a missing main.
    int errorPosition() const { return errorPosition_; }
    bool errorReported() const { return errorReported_; }

    // --- tables (checked: indexes outside the table give a blank entry) ---
    int lexCount() const { return lexCount_; }
    const Tlexeme& lexTable(int k) const;
    int commentCount() const { return commentCount_; }
    const Tcomment& commentTable(int k) const;
    int varCount() const { return varCount_; }
    const Tvaritem& varTable(int v) const;
    int methodCount() const { return methodCount_; }
    const Tmethitem& methodTable(int m) const;
    int exprCount() const { return exprCount_; }
    const Texpritem& exprTable(int k) const;
    int controlTop() const { return controlTop_; }
    const Tcontrolitem& controlStack(int k) const;
    const std::string& programName() const { return programName_; }
    const PCodeStore& pcode() const { return store_; }
    int pcodeLineCount() const { return store_.pcodeLineCount(); }
    // The lexeme word `word` of PCode line `line` was compiled from (0 when
    // none): what a run-time error in that instruction is blamed on.
    int SourceLexeme(int line, int word) const { return wordSources_.LexemeAt(line, word); }

    // The autoformatter may replace layout codes before formatting.
    void SetLexemeIndent(int k, int indent);

    // --- what the driver writes into the lexeme grid ----------------------
    // True when the last compilation reached the parse. After a lexical
    // error, or for a program without lexemes, the analysis shows only the
    // comment rows: no lexeme, variable, method or expression rows.
    bool parseRan() const { return parseRan_; }
    // "Entry State" and "Exit State" texts of lexeme row k, "" where the
    // parse did not write them.
    std::string_view LexemeEntryState(int k) const;
    std::string_view LexemeExitState(int k) const;
    // State name as the grid shows it; for Method it is "Method " followed
    // by one letter per construct open on the control stack, bottom first.
    std::string StateName(ParserState state) const;

private:
    enum class SimpleKind { Assignment, UnknownAssignment, MethodCall, Command };

    // driver (driver.cpp)
    void CopyEditorLines();
    void ResetTablesForCompilation();
    bool LexAllLines();
    void CompleteLexTables();
    void ResetDeclarations();
    void ParseAll();
    void RecordState(std::vector<std::string>& column, int row, ParserState state);
    void AppendStateName(std::string& out, ParserState state) const;
    void FinishAfterParse(bool reportErrors);
    void CompleteScopes();
    void Report(int position, const std::string& message);

    // errors (compiler.cpp); once a table overflowed nothing replaces its message
    void Fail(int lexeme, std::string_view message);  // errorLexeme := lexeme
    void FailKeepPosition(std::string_view message);  // errorLexeme unchanged
    void MarkErrorLexeme(int lexeme);
    void CapacityError(int lexeme, std::string_view message);
    bool HasError() const { return !parse_.errorText.empty(); }
    Tlexeme& Lex(int k);  // writable, checked
    int Type(int k) const { return lexTable(k).type; }

    // emission (emission.cpp)
    // While one lives, the words emitted are compiled from `lexeme`
    // (otherwise from the parser's position).
    class EmittingFor {
    public:
        EmittingFor(Compiler& compiler, int lexeme) : slot_(compiler.sourceLexeme_), saved_(slot_) { slot_ = lexeme; }
        ~EmittingFor() { slot_ = saved_; }
        EmittingFor(const EmittingFor&) = delete;
        EmittingFor& operator=(const EmittingFor&) = delete;

    private:
        int& slot_;
        int saved_;
    };
    void NewPCodeLine();
    void EmitWord(Word word);
    void EmitLoadImmediate(Word value);
    void EmitIncompleteJump(Word opcode);
    void CompleteJump(int line, int target);
    void EmitOperator(int lexeme);
    int WordCount(int line) const;

    // identifier tables (declarations.cpp)
    void DeclareVariable(int lexeme, bool isParam, std::string_view typeName, int passMode);
    void DeclareMethod(int lexeme);
    bool VariableClash(std::string_view name, int context) const;
    bool MethodClash(std::string_view name, int context) const;
    int FindVariable(std::string_view name) const;  // 0 when none
    int FindMethod(std::string_view name) const;    // -1 when none
    int DeactivateVariables(int fromVar, int localMark, int scopeEndLexeme);

    // structure parser (structure_parser.cpp)
    void ParseLexeme();
    bool Expect(int type, ParserState next, std::string_view message);
    void DirectError(std::string_view message, int moveBack);
    void ParseProgramHeading();
    void ParseDeclarationType();
    void ParseAfterVariableName();
    void ParseInitialiser(bool local);
    void ParseMethodHeading(bool first);
    void ParseParameter();
    void ExpectMethodBody();
    void EmitProgramPrologue();
    void EndProgram(int lexeme);

    // expressions (expressions.cpp, expression_table.cpp)
    int ParseExpression(int i);
    int ParseSimple(int i);
    int ParseTerm(int i);
    int ParseOperatorChain(int i, bool additive);
    int ParseFactor(int i);
    void CompileOperand(int i);
    void CompileDecimalOperand(int i);
    void CompileHexOperand(int i);
    void CompileIdentifierOperand(int i);
    void EmitVariableAccess(int v, bool store);
    void ResetExpressionTable();
    void RecordExpression(std::string_view name, int atLexeme);

    // statements (statements.cpp, for_loop.cpp)
    void CompileStatement();
    void MarkBodyBrace(int k);
    bool CompileCondition(int keywordLexeme, char area, bool lineStarted);
    void CompileDoWhileTail();
    void CompileBlockEnd();
    void CompleteConstructs();
    void CompileFor();
    bool CompileForInit();
    int ForUpdateLineCount(int testStart) const;
    bool CompileForTest();
    void EndForLoop(const Tcontrolitem& loop);
    bool PushControl(int kind, int line, int localCountMark);
    void PopControl();
    const Tcontrolitem& Top() const;
    Tcontrolitem& MutableTop();
    int TopIndent() const;
    int BelowTopIndent() const;
    int CloseScope(const Tcontrolitem& item, int endLexeme);

    // simple statements and calls (calls.cpp)
    SimpleKind ClassifySimpleStatement(int i, int& target) const;
    void CompileSimpleStatement();
    void CompileAssignment(int v);
    template <typename OnArgument>
    int CompileArguments(int parameters, bool method, std::string_view name, OnArgument onArgument);
    void CompileCommandCall(const CommandInfo& command);
    void CompileMethodCall(int m);
    void CompileMethodArguments(int m);
    bool MakeReferenceArgument(int line, int before);
    bool CallNeedsHeapLines(int m) const;
    void EndMethod(int lexeme);
    void EmitEntryCode(int m);

    CompileHost* host_;

    // program lines and change detection
    // The tables of strings grow with the program, up to their capacities,
    // so that a short program does not pay at start-up for their full size.
    std::vector<std::string> compileLines_;  // 1..kMaxProgramLines
    int lineCount_ = 0;
    int lastLineCount_ = 0;
    MachineOptions options_;
    bool integerRef_ = false;
    bool lastIntegerRef_ = false;
    bool compiledOK_ = false;
    bool pcodeUnsaved_ = false;

    // the parse: position, current PCode line, state and the first error
    ParseContext parse_;

    // error state
    int errorLexeme_ = 0;
    int errorPosition_ = 0;
    bool errorReported_ = false;
    bool capacityExceeded_ = false;  // a table overflowed: that message stands
    bool parseRan_ = false;

    // lexeme and comment tables
    std::vector<Tlexeme> lexTable_;      // 0..kMaxLexemes (see Lexer::Tables)
    int lexCount_ = 0;
    int lexHighWater_ = 0;               // highest entry written since the last reset
    std::vector<Tcomment> commentTable_; // 0..kMaxComments + 1
    int commentCount_ = 0;
    std::vector<std::string> entryStates_;  // per lexeme row, 0..kMaxLexemes + 1
    std::vector<std::string> exitStates_;
    int stateHighWater_ = 0;

    Lexer lexer_{{lexTable_, lexCount_, lexHighWater_, commentTable_, commentCount_}};
    bool directError_ = false;  // the parser step stopped with a direct error

    // identifier tables
    std::vector<Tvaritem> varTable_;     // 0..kMaxVariables
    int varCount_ = 0;
    std::vector<Tmethitem> methodTable_; // 0..kMaxMethods
    int methodCount_ = 0;
    int currentMethod_ = 0;
    int localCount_ = 0;
    std::string programName_;
    NameIndex names_;

    // expression table and control stack
    std::vector<Texpritem> exprTable_;   // 0..kMaxExpressionItems
    int exprCount_ = 0;
    std::vector<Tcontrolitem> controlStack_;  // 0..kMaxControlItems
    int controlTop_ = 0;
    int expressionDepth_ = 0;

    PCodeStore store_;
    WordSources wordSources_;
    int sourceLexeme_ = 0;  // see EmittingFor
    std::vector<Word> entryLines_;       // scratch for the method-call fix-up
};

}  // namespace velkor

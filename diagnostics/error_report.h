#pragma once
// The content of the error dialog that `ReportError` shows: a title carrying
// the error code, a label naming the program lines, and those lines rebuilt
// from the lexeme table with the offending lexeme marked. Built the same way
// for compile-time errors (position = lexeme index) and run-time errors
// (position = PCode line); the window shows it, the command line prints it.
#include <functional>
#include <string>
#include <vector>

#include "compiler/compile_host.h"
#include "compiler/compiler.h"
#include "compiler/lexeme.h"

namespace velkor {

// The width of the line-number column that starts each report line.
inline constexpr int kReportNumberColumn = 5;

struct ErrorReport {
    std::string title;               // "Velkor Compiler Error (code a2)", ...
    std::string label;               // "ERROR in line 9:  Error in assignment expression", ...
    std::vector<std::string> lines;  // each starts with its number in a five-character column
    int markedLine = -1;             // index into lines of the marked lexeme's line; -1 for none
    int markStart = 0;               // character offset of the marked lexeme in that line
    int markLength = 0;              // characters marked
    // The lexeme the error is at, for marking it and placing the caret
    // where the program is edited: the marked one for a compile-time error
    // (its line is the last one named); for a run-time error the one the
    // failing instruction was compiled from (the operator of a division by
    // zero, the command that cannot use its argument ...), or, where that
    // is not known, the one whose code holds the failing instruction's
    // line; 0 for none.
    int blamedLexeme = 0;
};

// What the report reads from the last compilation.
struct ErrorReportSource {
    std::function<const Tlexeme&(int)> lexTable;  // called only for 0..lexCount (0 is blank)
    int lexCount = 0;
    int errorLexeme = 0;  // 0 when the compiler named no lexeme
    int lineCount = 0;    // program lines that compilation read
    int failedLexeme = 0;  // run-time: the failing instruction's own lexeme; 0 when not known
};

ErrorReport BuildErrorReport(int position, const std::string& message, ErrorKind kind,
                             const ErrorReportSource& source);

// The report over the compiler's last compilation.
ErrorReport BuildErrorReport(const Compiler& compiler, int position, const std::string& message, ErrorKind kind);

// The report of a run-time error as the machine reports it: the PCode line
// and the word of the failing instruction in it (0 when not known).
ErrorReport BuildRunErrorReport(const Compiler& compiler, int pcodeLine, int word, const std::string& message);

// Where each PCode line of the compiler's last compilation comes from
// (index 0 unused): the lexeme at which its statement's code ends and that
// lexeme's program line, the line a run-time error on it names.
struct PCodePlace {
    int lexeme = 0;
    int line = 0;
};
std::vector<PCodePlace> PCodePlaces(const Compiler& compiler);

// The message without the code before it ("c3: Error in ..." gives
// "Error in ..."), as the report's label shows it.
std::string MessageWithoutCode(const std::string& message);

// The report as text: the title, the label, then the lines, the marked one
// followed by a line with '^' under each character of the marked lexeme.
std::string ErrorReportText(const ErrorReport& report);

}  // namespace velkor

#pragma once
// Compiling program lines without a window, in one call: for the command
// line, tests, benchmarks, fuzzing and the example checks. The window and
// the File menu compile the editor's lines through CompileProgram instead.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_host.h"
#include "compiler/compiler.h"

namespace velkor {

struct CompileOptions {
    MachineOptions machine;   // all three on by default
    bool integerRef = false;  // "Integer" and "Boolean" reference parameters
    // Off, as the autoformatter compiles: a parser error is kept in the
    // compiler's error state but not reported; only a lexical error, a
    // capacity error and a missing main are.
    bool reportParseErrors = true;
};

// Splits a text into program lines at "\n", "\r\n" or "\r" (a final line
// break ends the last line rather than starting an empty one).
std::vector<std::string> SplitProgramLines(std::string_view text);

// A host over a list of lines with fixed options; it records the errors
// handed to ReportError.
class LinesHost : public CompileHost {
public:
    struct Report {
        int position = 0;
        std::string message;
        ErrorKind kind = ErrorKind::CompileTime;
    };

    LinesHost() = default;
    LinesHost(std::vector<std::string> lines, MachineOptions options)
        : lines_(std::move(lines)), options_(options) {}

    void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    std::vector<std::string>& lines() { return lines_; }
    void SetOptions(MachineOptions options) { options_ = options; }
    void SetAutoSave(bool on) { autoSave_ = on; }

    int EditorLineCount() const override { return static_cast<int>(lines_.size()); }
    std::string_view EditorLine(int i) const override;
    MachineOptions MachineOptionStates() const override { return options_; }
    bool AutoSavePCodeChecked() const override { return autoSave_; }
    void ReportError(int position, const std::string& message, ErrorKind kind) override;
    void AutoSavePCode(Compiler& compiler) override;

    const std::vector<Report>& reports() const { return reports_; }
    int autoSaveCount() const { return autoSaves_; }
    void ClearReports() { reports_.clear(); }

private:
    std::vector<std::string> lines_;
    MachineOptions options_;
    bool autoSave_ = false;
    int autoSaves_ = 0;
    std::vector<Report> reports_;
};

// One finished compilation: the compiler holding the tables and the PCode,
// the lines compiled and the errors reported. Reached like a pointer to its
// compiler (compilation->errorText()).
class Compilation {
public:
    bool ok() const { return ok_; }
    Compiler& compiler() { return *compiler_; }
    const Compiler& compiler() const { return *compiler_; }
    Compiler* operator->() { return compiler_.get(); }
    const Compiler* operator->() const { return compiler_.get(); }
    Compiler& operator*() { return *compiler_; }
    const Compiler& operator*() const { return *compiler_; }

    const std::vector<std::string>& lines() const { return lines_; }
    // In the order reported; empty after a successful compilation.
    const std::vector<LinesHost::Report>& reports() const { return reports_; }

    // Compiles other lines with the same compiler, as the window compiles
    // every program of a tab with one: nothing of the earlier program may
    // remain in the tables. Returns ok().
    bool Recompile(std::vector<std::string> lines, const CompileOptions& options = {});
    bool Recompile(std::string_view text, const CompileOptions& options = {});

private:
    std::unique_ptr<Compiler> compiler_ = std::make_unique<Compiler>();
    std::vector<std::string> lines_;
    std::vector<LinesHost::Report> reports_;
    bool ok_ = false;
};

// Compiles the lines with the options (always, with no auto-save).
Compilation Compile(std::vector<std::string> lines, const CompileOptions& options = {});

// The same for a program held in one text, split by SplitProgramLines.
Compilation Compile(std::string_view text, const CompileOptions& options = {});

}  // namespace velkor

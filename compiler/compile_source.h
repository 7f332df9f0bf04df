#pragma once
// Compiling a program held in a string: for the command line, tests, the
// autoformatter's tests, the machine's tests and the example checks.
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

// Compiles text with the given options into a compiler (force on, no
// auto-save, errors reported to a recording host that is discarded).
// Returns true when the program compiled without error; the compiler's
// tables hold the result either way.
bool CompileSource(Compiler& compiler, std::string_view text, const CompileOptions& options = {});

// The same into a fresh compiler.
std::unique_ptr<Compiler> CompileSource(std::string_view text, const CompileOptions& options = {});

}  // namespace velkor

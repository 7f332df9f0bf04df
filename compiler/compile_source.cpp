/*
 * Implements the one-call compile path. SplitProgramLines turns a text into lines, and LinesHost
 * serves them to the compiler as 1-based editor lines while recording each reported error.
 * Compilation::Recompile attaches a temporary host to its compiler for one compilation, then keeps
 * the lines and reports. The Compile functions create a fresh Compilation and recompile it once.
 */
#include "compiler/compile_source.h"

namespace velkor {

std::vector<std::string> SplitProgramLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (ch == '\r' || ch == '\n') {
            // A \r\n pair counts as one break: skipping the \n here stops it from ending a second,
            // empty line.
            if (ch == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += ch;
        }
    }
    // Text after the last break becomes a line only when non-empty, so "a\nb\n" gives two lines
    // and an empty text gives none.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

std::string_view LinesHost::EditorLine(int i) const {
    // Indexes outside 1..size give an empty view, as the headless host does.
    if (i < 1 || i > static_cast<int>(lines_.size())) return {};
    return lines_[static_cast<std::size_t>(i - 1)];
}

void LinesHost::ReportError(int position, const std::string& message, ErrorKind kind) {
    reports_.push_back(Report{position, message, kind});
}

void LinesHost::AutoSavePCode(Compiler& compiler) {
    ++autoSaves_;
    compiler.MarkPCodeSaved();
}

bool Compilation::Recompile(std::vector<std::string> lines, const CompileOptions& options) {
    LinesHost host(std::move(lines), options.machine);
    // The host lives in this stack frame, so it must be detached before returning or the compiler
    // would keep a dangling pointer.
    compiler_->SetHost(&host);
    compiler_->SetIntegerRef(options.integerRef);
    ok_ = compiler_->CompileProgram(true, false, options.reportParseErrors);
    compiler_->SetHost(nullptr);
    // The lines are moved back out of the host, which is discarded anyway; the reports are copied.
    lines_ = std::move(host.lines());
    reports_ = host.reports();
    return ok_;
}

bool Compilation::Recompile(std::string_view text, const CompileOptions& options) {
    return Recompile(SplitProgramLines(text), options);
}

Compilation Compile(std::vector<std::string> lines, const CompileOptions& options) {
    Compilation compilation;
    compilation.Recompile(std::move(lines), options);
    return compilation;
}

Compilation Compile(std::string_view text, const CompileOptions& options) {
    return Compile(SplitProgramLines(text), options);
}

}  // namespace velkor

#include "compiler/compile_source.h"

namespace velkor {

std::vector<std::string> SplitProgramLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

std::string_view LinesHost::EditorLine(int i) const {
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

bool CompileSource(Compiler& compiler, std::string_view text, const CompileOptions& options) {
    LinesHost host(SplitProgramLines(text), options.machine);
    compiler.SetHost(&host);
    compiler.SetIntegerRef(options.integerRef);
    const bool ok = compiler.CompileProgram(true, false, true);
    compiler.SetHost(nullptr);
    return ok;
}

std::unique_ptr<Compiler> CompileSource(std::string_view text, const CompileOptions& options) {
    auto compiler = std::make_unique<Compiler>();
    CompileSource(*compiler, text, options);
    return compiler;
}

}  // namespace velkor

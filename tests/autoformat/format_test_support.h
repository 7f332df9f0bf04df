#pragma once
// Formatting a program text the way the autoformatter does, for tests:
// compile it, then format from the compiler's tables.
#include <string>
#include <string_view>
#include <vector>

#include "autoformat/format_lexemes.h"
#include "compiler/compile_host.h"
#include "compiler/compile_source.h"
#include "compiler/compiler.h"
#include "editor/editor_lines.h"

namespace velkor {

using Lines = std::vector<std::string>;

inline FormatOutput FormatText(std::string_view text, CommentMode comments,
                               SpacingMode spacing = SpacingMode::kStandard) {
    Compilation compilation = Compile(text);
    return FormatCompiledProgram(compilation.compiler(), compilation.ok(), {comments, spacing}, compilation.lines());
}

// A compile host that reads the editor's lines, as the window's host does.
class EditorCompileHost : public CompileHost {
public:
    explicit EditorCompileHost(const EditorLines& lines) : lines_(lines) {}
    int EditorLineCount() const override { return lines_.LineCount(); }
    std::string_view EditorLine(int i) const override { return lines_.LineText(i); }
    void ReportError(int, const std::string& message, ErrorKind) override { reports.push_back(message); }

    std::vector<std::string> reports;

private:
    const EditorLines& lines_;
};

inline void SetEditorLines(EditorLines& lines, const Lines& texts) {
    lines.Reset();
    lines.SetLineCount(static_cast<int>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) lines.SetLineText(static_cast<int>(i + 1), texts[i]);
}

inline std::string Joined(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

}  // namespace velkor

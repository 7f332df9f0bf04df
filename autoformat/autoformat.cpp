#include "autoformat/autoformat.h"

#include "autoformat/format_lexemes.h"

namespace velkor {
namespace {

void ReplaceEditorLines(EditorLines& lines, const std::vector<std::string>& texts) {
    lines.Reset();
    lines.SetLineCount(static_cast<int>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) lines.SetLineText(static_cast<int>(i + 1), texts[i]);
}

}  // namespace

AutoFormatResult AutoFormat(ProgramEditor& editor, Compiler& compiler, AutoFormatOptions options) {
    editor.TakeBackupCopy();
    const bool compiledOK = compiler.CompileProgram(false, true, false);
    FormatOutput output = FormatCompiledProgram(compiler, compiledOK, options, editor.lines().Texts());
    if (output.changed) ReplaceEditorLines(editor.lines(), output.lines);
    return {output.changed, output.error};
}

bool AutoFormatAndCompile(ProgramEditor& editor, Compiler& compiler, AutoFormatOptions options,
                          AutoFormatResult* result) {
    const AutoFormatResult formatted = AutoFormat(editor, compiler, options);
    if (result != nullptr) *result = formatted;
    const bool compiledOK = compiler.CompileProgram(false, false, true);
    editor.ResetHistory();
    return compiledOK;
}

}  // namespace velkor

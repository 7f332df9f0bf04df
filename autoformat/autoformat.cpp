/*
 * Runs the autoformat command against the editor: AutoFormat takes the backup copy, compiles when
 * the program changed, saves PCode when due, formats from the compiler's tables and writes any new
 * lines back; AutoFormatAndCompile then compiles the formatted text again and empties the edit
 * history.
 */
#include "autoformat/autoformat.h"

#include "autoformat/format_lexemes.h"

namespace velkor {
AutoFormatResult AutoFormat(ProgramEditor& editor, Compiler& compiler, AutoFormatOptions options) {
    editor.TakeBackupCopy();
    const bool compiledOK = compiler.CompileProgramIfChanged(ParseErrors::Kept);
    compiler.AutoSavePCodeIfDue();
    FormatOutput output = FormatCompiledProgram(compiler, compiledOK, options, editor.lines().Texts());
    if (output.changed) editor.lines().ReplaceLines(output.lines);
    return {output.changed, output.error};
}

bool AutoFormatAndCompile(ProgramEditor& editor, Compiler& compiler, AutoFormatOptions options,
                          AutoFormatResult* result) {
    const AutoFormatResult formatted = AutoFormat(editor, compiler, options);
    if (result != nullptr) *result = formatted;
    const bool compiledOK = compiler.CompileProgramIfChanged();
    editor.ResetHistory();
    return compiledOK;
}

}  // namespace velkor

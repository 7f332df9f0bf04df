#pragma once
// The autoformat command on the program in the editor: backup copy into the
// "( x )" tab, compilation, formatting from the compiler's tables, and the
// new lines written into the editor.
#include <string>

#include "autoformat/autoformat_options.h"
#include "compiler/compiler.h"
#include "editor/program_editor.h"

namespace velkor {

struct AutoFormatResult {
    bool formatted = false;  // the editor holds new lines
    std::string error;       // a reason to show the user when the format was refused
};

// Formats the current editor tab. The compiler's host must read the
// editor's lines. First copies the current program into the backup slot;
// the compilation reports only a lexical error or a missing main (the
// parser's error would stop nothing: the program is then formatted up to the
// line before the failing statement).
AutoFormatResult AutoFormat(ProgramEditor& editor, Compiler& compiler, AutoFormatOptions options);

// What the dialog's "Format" button does after the dialog closed: AutoFormat,
// then a compilation that reports any error of the formatted program, then an
// empty edit history. Returns the compilation's result.
bool AutoFormatAndCompile(ProgramEditor& editor, Compiler& compiler, AutoFormatOptions options,
                          AutoFormatResult* result = nullptr);

}  // namespace velkor

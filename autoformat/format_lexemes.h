#pragma once
// The heart of the autoformatter: new program lines made from the lexeme
// and comment tables of the last compilation and the layout codes the
// parser left in them. Needs no editor; the command-line formatter and the
// editor's AutoFormat both use it.
#include <string>
#include <vector>

#include "autoformat/autoformat_options.h"
#include "compiler/compiler.h"

namespace velkor {

struct FormatOutput {
    bool changed = false;            // false: nothing was formatted, keep the old lines
    std::vector<std::string> lines;  // the whole new program when changed
    std::string error;               // why a format was refused (the result would not fit)
};

// Formats the program that the compiler has just compiled from
// originalLines. compiledOK is that compilation's result: a program that did
// not compile is formatted up to the end of the line before the statement
// where the parser stopped, and its remaining lines follow unchanged.
//
// Writes into the compiler's lexeme table as the formatter reads it: in
// "Strip comments ONLY" mode every layout code becomes the lexeme's original
// indentation, and the first lexeme always starts a line.
FormatOutput FormatCompiledProgram(Compiler& compiler, bool compiledOK, AutoFormatOptions options,
                                   const std::vector<std::string>& originalLines);

}  // namespace velkor

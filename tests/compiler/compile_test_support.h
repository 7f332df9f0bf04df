#pragma once
// Helpers shared by the compiler tests: compiling a program text and
// reading its PCode as mnemonic text.
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compile_source.h"
#include "pcode/instructions.h"

namespace velkor::testing {

inline CompileOptions Options(bool returnStack, bool heapControlStack, bool methodRegister, bool integerRef = false) {
    CompileOptions options;
    options.machine = MachineOptions{returnStack, heapControlStack, methodRegister};
    options.integerRef = integerRef;
    return options;
}

// One PCode line as "MNEM operand ... MNEM ..."; words that are no opcode
// where one is expected are written as numbers.
inline std::string LineText(const Compiler& compiler, int line) {
    const Tpcodeline& code = compiler.pcode().Line(line);
    std::string text;
    int w = 1;
    while (w <= code.wordCount) {
        if (!text.empty()) text += ' ';
        const InstructionInfo& info = LookupInstruction(code.words[static_cast<std::size_t>(w)]);
        if (!info.IsOpcode()) {
            text += std::to_string(code.words[static_cast<std::size_t>(w++)]);
            continue;
        }
        text += info.mnemonic;
        ++w;
        for (int k = 0; k < info.operandCount && w <= code.wordCount; ++k, ++w)
            text += " " + std::to_string(code.words[static_cast<std::size_t>(w)]);
    }
    return text;
}

// All PCode lines, one string each.
inline std::vector<std::string> Listing(const Compiler& compiler) {
    std::vector<std::string> lines;
    for (int line = 1; line <= compiler.pcodeLineCount(); ++line) lines.push_back(LineText(compiler, line));
    return lines;
}

// Index of the n-th lexeme (from 1) with this text, 0 when there is none.
inline int LexemeIndex(const Compiler& compiler, std::string_view text, int occurrence = 1) {
    for (int k = 1; k <= compiler.lexCount(); ++k)
        if (compiler.lexTable(k).text == text && --occurrence == 0) return k;
    return 0;
}

// A whole program around a body for main.
inline std::string MainWith(std::string_view body, std::string_view before = "") {
    std::string text = "Program p {\n";
    text += before;
    text += "\nvoid main() {\n";
    text += body;
    text += "\n}\n}\n";
    return text;
}

}  // namespace velkor::testing

/*
 * Turns a compiled PCodeStore into the .tgc byte layout and writes it through WriteFileReplacing.
 * The compiler overload takes its header from PCodeFileHeaderOf and reports success back to the
 * compiler with MarkPCodeSaved.
 */
#include "files/pcode_file.h"

#include "compiler/compiler.h"
#include "files/file_io.h"

#include <algorithm>
#include <string_view>

namespace velkor {
namespace {

void AppendWord(std::vector<std::uint8_t>& bytes, Word value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Low byte first: 0x01020304 gives 04 03 02 01; a negative Word is written in its 32-bit
    // two's-complement form.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

std::vector<std::uint8_t> PCodeFileBytes(const PCodeStore& store, PCodeFileHeader header) {
    std::vector<std::uint8_t> bytes;
    const int lines = store.pcodeLineCount();
    AppendWord(bytes, lines);
    AppendWord(bytes, header.startLine);
    AppendWord(bytes, header.globalTop);
    for (int line = 1; line <= lines; ++line) {
        const Tpcodeline& code = store.Line(line);
        // Clamping keeps the written count equal to the number of words that follow, even when
        // wordCount lies outside 0..kMaxLineWords; words are indexed from 1.
        const int words = std::clamp(code.wordCount, 0, kMaxLineWords);
        AppendWord(bytes, words);
        for (int w = 1; w <= words; ++w) AppendWord(bytes, code.words[static_cast<std::size_t>(w)]);
    }
    return bytes;
}

std::string WritePCodeFile(const std::string& name, const PCodeStore& store, PCodeFileHeader header,
                           bool& pcodeUnsaved) {
    const std::vector<std::uint8_t> bytes = PCodeFileBytes(store, header);
    std::string failure =
        WriteFileReplacing(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (failure.empty()) pcodeUnsaved = false;
    return failure;
}

PCodeFileHeader PCodeFileHeaderOf(const Compiler& compiler) {
    if (!compiler.parseRan()) return {1, kTurtleVariableCount};
    const Tmethitem& program = compiler.methodTable(0);
    return {program.entry, program.heap};
}

std::string WritePCodeFile(const std::string& name, Compiler& compiler) {
    // The local copy fills the by-reference parameter; the compiler's own state changes only
    // through MarkPCodeSaved on success.
    bool unsaved = compiler.pcodeUnsaved();
    std::string failure = WritePCodeFile(name, compiler.pcode(), PCodeFileHeaderOf(compiler), unsaved);
    if (failure.empty()) compiler.MarkPCodeSaved();
    return failure;
}

}  // namespace velkor

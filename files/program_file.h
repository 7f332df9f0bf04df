#pragma once
// The program file (.tgj): plain text, one program line per file line.
//
// A file that starts with a byte-order mark is first decoded from UTF-16 or
// UTF-8 (see program_text_encoding.h); the rules below then apply to the
// decoded text. Reading accepts any mixture of line-break conventions: a
// CR LF or LF CR pair is one break, two CRs or two LFs in a row are two. Bytes 32..126 are
// kept, every other byte is dropped, and a Ctrl+Z (26) ends the text.
// Writing ends every line with CR LF and leaves out trailing empty lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/tables.h"  // kMaxProgramLines, the number of lines a program may have

namespace velkor {

constexpr std::size_t kMaxProgramFileBytes = 16 * 1024 * 1024;  // far beyond any real program

// Turns file bytes into editor lines. Always gives at least one line (an
// empty file is one empty line). Unlimited: callers that fill the editor use
// ReadProgramFile or ReadProgramBytes, which enforce the editor's limits.
std::vector<std::string> ReadProgramText(std::string_view bytes);

// How many of the lines a program file keeps: up to the last non-empty one.
std::size_t SavedLineCount(const std::vector<std::string>& lines);

// The bytes of a program file holding these lines: lines 1 to the last
// non-empty one, each followed by CR LF. All-empty lines give no bytes.
std::string ProgramFileBytes(const std::vector<std::string>& lines);

struct ProgramReadResult {
    std::vector<std::string> lines;  // at least one line when ok()
    std::string error;               // empty on success; otherwise a message for the user
    bool ok() const { return error.empty(); }
};

// ReadProgramText with the editor's limits: refuses binary data (a NUL byte
// or mostly unprintable bytes before any Ctrl+Z) and programs of more than kMaxProgramLines lines
// (empty lines at the end beyond the limit are dropped instead, since a
// saved program never keeps them). name is used in the messages.
ProgramReadResult ReadProgramBytes(std::string_view bytes, const std::string& name);

// Reads a program file from disk, with every failure (missing, a directory,
// unreadable, too large, binary, too many lines) given as a clear message.
ProgramReadResult ReadProgramFile(const std::string& path);

// Writes the lines as a program file, replacing any file at path only after
// a complete write. Returns an empty string or the failure message.
std::string WriteProgramFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace velkor

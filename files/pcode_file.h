#pragma once
// The PCode file (.tgc): little-endian 32-bit integers, no header: the
// number of PCode lines N, the start line, the global area top G, then for
// each line 1..N its word count followed by its words.
#include <cstdint>
#include <string>
#include <vector>

#include "pcode/pcode_store.h"

namespace velkor {

class Compiler;

struct PCodeFileHeader {
    Word startLine = 1;  // entry field of the PROGRAM entry
    Word globalTop = 5;  // heap field of the PROGRAM entry
};

std::vector<std::uint8_t> PCodeFileBytes(const PCodeStore& store, PCodeFileHeader header);

// Writes the file as a whole or not at all: the bytes go to a temporary file
// beside the target, which replaces the target only after every write, the
// flush and the close succeeded. Returns an empty text on success and clears
// pcodeUnsaved; otherwise returns a message with the operating system's
// reason, leaves any existing file and pcodeUnsaved as they were, and leaves
// no temporary file behind.
std::string WritePCodeFile(const std::string& name, const PCodeStore& store, PCodeFileHeader header,
                           bool& pcodeUnsaved);

// The start line and global area top of the compiler's PROGRAM entry. A
// program without lexemes is never parsed, so its PROGRAM entry may still
// hold another program's values: it gets start line 1 and no globals.
PCodeFileHeader PCodeFileHeaderOf(const Compiler& compiler);

// The PCode of the compiler's last compilation with PCodeFileHeaderOf; a
// successful write marks it saved.
std::string WritePCodeFile(const std::string& name, Compiler& compiler);

}  // namespace velkor

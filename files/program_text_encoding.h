#pragma once
// What a program file's bytes are, before its lines are read: text written
// by another editor may start with a byte-order mark and be UTF-16, and a
// file chosen by mistake may be an image or an executable.
#include <string>
#include <string_view>

namespace velkor {

// The file's text as bytes the line reader takes: a file that starts with a
// UTF-16 (little- or big-endian) or UTF-8 byte-order mark is decoded into
// UTF-8 without the mark, held in storage; a file without a mark is its
// bytes unchanged. Malformed UTF-16 gives U+FFFD, which the reader drops
// like every other character above 126.
std::string_view DecodeProgramBytes(std::string_view bytes, std::string& storage);

// Whether text holds binary data rather than a program: a NUL byte, or more
// unprintable bytes than printable ones. Tabs, line ends, form feeds and
// well-formed UTF-8 letters count as printable.
bool LooksBinary(std::string_view text);

}  // namespace velkor

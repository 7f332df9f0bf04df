#pragma once
// The clipboard's plain-text form of a block of lines.
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Each line followed by carriage return and line feed, the last included.
std::string LinesToClipboardText(const std::vector<std::string>& lines);

// Lines split at line breaks (CR LF, or a lone CR or LF); a final break
// starts no extra line and an empty text gives no lines. Characters outside
// the printable range 32..126 are dropped.
std::vector<std::string> ClipboardTextToLines(std::string_view text);

}  // namespace velkor

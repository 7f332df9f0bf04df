/*
 * Converts between a block of editor lines and clipboard text. Lines going out get CR LF endings;
 * text coming in is split at any line break and passed through PrintableOnly.
 */
#include "editor/clipboard_text.h"

#include "editor/line_text.h"

namespace velkor {

std::string LinesToClipboardText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> ClipboardTextToLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(PrintableOnly(text.substr(start)));
            break;
        }
        lines.push_back(PrintableOnly(text.substr(start, end - start)));
        // CR directly followed by LF is one break, so "a\r\nb" gives two lines, while "a\r\rb"
        // gives three with an empty middle one.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

}  // namespace velkor

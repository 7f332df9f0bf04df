/*
 * Copies the text byte by byte, escaping backslashes and hyphens, then guards a leading dot or
 * quote with \&.
 */
#include "cli/help/roff.h"

namespace velkor {

std::string Roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace velkor

/*
 * JsonString quotes and escapes one string. JsonObject keeps its members as encoded JSON text in
 * members_, separated by commas, and Text wraps them in braces. Every Add overload turns its value
 * into JSON text and goes through AddJson, which encodes the key with JsonString, so keys get the
 * same escaping and UTF-8 repair as values. Nested objects and arrays are embedded as the text of
 * their own Text().
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace velkor {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 character (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF) that starts text at i of
// more than one byte; 0 when the byte there starts none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // The second byte's range narrows at the edges: E0 needs A0..BF (no overlong forms), ED needs
    // 80..9F (no surrogates), F0 needs 90..BF and F4 needs 80..8F (nothing past U+10FFFF).
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 can only start overlong two-byte forms, and F5..FF start nothing, so all of these
    // give 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    // The length is checked before any byte is read, so a character cut short at the end gives 0:
    // "\xE2\x82" at the end has i + 3 past the size.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                out += "\\u00";
                out += kHexDigits[byte >> 4];
                out += kHexDigits[byte & 0xf];
            } else if (byte < 0x80) {
                out += c;
            } else if (const std::size_t length = Utf8Length(text, i); length > 0) {
                out += text.substr(i, length);
                i += length - 1;
            } else {
                out += kReplacement;
            }
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) { return AddJson(key, JsonString(text)); }

JsonObject& JsonObject::Add(std::string_view key, std::int64_t number) { return AddJson(key, std::to_string(number)); }

JsonObject& JsonObject::Add(std::string_view key, double number) {
    char text[32];
    // Always four decimals: 12.5 is written as 12.5000.
    std::snprintf(text, sizeof text, "%.4f", number);
    return AddJson(key, text);
}

JsonObject& JsonObject::AddArray(std::string_view key, const std::vector<JsonObject>& items) {
    std::string array = "[";
    for (std::size_t i = 0; i < items.size(); ++i) array.append(i == 0 ? "" : ",").append(items[i].Text());
    return AddJson(key, array + "]");
}

JsonObject& JsonObject::AddJson(std::string_view key, std::string_view json) {
    // A comma goes before every member except the first.
    if (!members_.empty()) members_ += ",";
    members_ += JsonString(key) + ":" + std::string(json);
    return *this;
}

}  // namespace velkor

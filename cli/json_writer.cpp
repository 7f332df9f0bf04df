#include "cli/json_writer.h"

namespace velkor {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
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
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) { return AddJson(key, JsonString(text)); }

JsonObject& JsonObject::Add(std::string_view key, std::int64_t number) { return AddJson(key, std::to_string(number)); }

JsonObject& JsonObject::AddArray(std::string_view key, const std::vector<JsonObject>& items) {
    std::string array = "[";
    for (std::size_t i = 0; i < items.size(); ++i) array += (i == 0 ? "" : ",") + items[i].Text();
    return AddJson(key, array + "]");
}

JsonObject& JsonObject::AddJson(std::string_view key, std::string_view json) {
    if (!members_.empty()) members_ += ",";
    members_ += JsonString(key) + ":" + std::string(json);
    return *this;
}

}  // namespace velkor

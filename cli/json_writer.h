#pragma once
// A small writer of JSON text for velkor-cli's machine-readable output.
// Strings are escaped as JSON requires (quote, backslash and every control
// character) and are always valid UTF-8: well-formed UTF-8 passes through,
// and every byte that is not part of a well-formed character (a file name
// in another encoding, say) becomes U+FFFD, the replacement character.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

std::string JsonString(std::string_view text);

// One JSON object, its members in the order they were added.
class JsonObject {
public:
    JsonObject& Add(std::string_view key, std::string_view text);
    JsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    JsonObject& Add(std::string_view key, std::int64_t number);
    JsonObject& Add(std::string_view key, int number) { return Add(key, static_cast<std::int64_t>(number)); }
    JsonObject& Add(std::string_view key, double number);
    JsonObject& Add(std::string_view key, const JsonObject& object) { return AddJson(key, object.Text()); }
    JsonObject& AddNull(std::string_view key) { return AddJson(key, "null"); }
    JsonObject& AddArray(std::string_view key, const std::vector<JsonObject>& items);
    // A member whose value is already JSON text.
    JsonObject& AddJson(std::string_view key, std::string_view json);

    std::string Text() const { return "{" + members_ + "}"; }

private:
    std::string members_;
};

}  // namespace velkor

#pragma once
// Compile messages are assembled from fixed pieces around a name or a
// character; this joins them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace velkor {

inline std::string JoinText(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size();
    std::string text;
    text.reserve(size);
    for (std::string_view piece : pieces) text += piece;
    return text;
}

}  // namespace velkor

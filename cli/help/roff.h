#pragma once
// Text for the manual pages, which are written in roff (man macros).
#include <string>
#include <string_view>

namespace velkor {

// The text as roff shows it literally: backslashes and hyphens escaped, and
// a leading dot or quote kept from reading as a request.
std::string Roff(std::string_view text);

}  // namespace velkor

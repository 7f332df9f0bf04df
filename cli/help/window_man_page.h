#pragma once
// The manual page velkor(1) of the window, written from the window's own
// table of options (app/startup_options.h), the one velkor --help lists.
#include <string>
#include <string_view>

namespace velkor {

std::string WindowManPage(std::string_view version);

}  // namespace velkor

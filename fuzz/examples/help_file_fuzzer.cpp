// Any bytes parsed as a help file give topics or a message, and every page
// made from them is well-formed enough to show: no crash, no hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "examples/help_file.h"
#include "examples/help_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const velkor::HelpFile file = velkor::HelpFile::Parse(bytes, "fuzz.hlp");
    velkor::ContentsPage(file);
    for (const velkor::HelpTopic& topic : file.topics()) velkor::TopicPage(file, topic.name);
    velkor::TopicPage(file, "HelpQuickRef");
    // The first few bytes double as a search word and a link.
    const std::string_view word = bytes.substr(0, 8);
    velkor::SearchPage(file, word);
    velkor::TopicOfLink(word);
    return 0;
}

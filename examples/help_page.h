#pragma once
// The pages the help viewer shows, as HTML: a topic, the contents page,
// search results, or a clear message when the file or topic is missing.
// Links to topics are written "help:" followed by the topic's name.
#include <string>
#include <string_view>

#include "examples/help_file.h"

namespace velkor {

inline constexpr const char* kHelpLinkScheme = "help:";

struct HelpPage {
    std::string title;  // for the viewer's window title
    std::string html;
    bool found = false;  // false when the page is a message about a failure
};

// The topic of that name; a message page when the file could not be read or
// does not hold the topic.
HelpPage TopicPage(const HelpFile& file, std::string_view topic);
// The topic "HelpContents" followed by a list of every topic.
HelpPage ContentsPage(const HelpFile& file);
// Links to the topics that mention the word.
HelpPage SearchPage(const HelpFile& file, std::string_view word);

// The viewer's window title for a page: "Velkor Help - " and the page's
// title, or "Velkor Help" alone when the page's title already says so (the
// contents page is titled "Velkor Help").
std::string HelpWindowTitle(const HelpPage& page);

// The topic name a link points to, or empty when it is no help link.
std::string TopicOfLink(std::string_view href);

}  // namespace velkor

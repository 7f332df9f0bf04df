// The pages the help viewer shows: topics as HTML with links and program
// text, the contents page, search results and the failure messages.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "examples/help_page.h"

namespace velkor {
namespace {

// Matches a fragment anywhere in the page, so each test pins the pieces it cares about without
// fixing the whole page's layout or whitespace.
bool Contains(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

// Parsed from text rather than read from disk; the path given is only what the failure message
// quotes. Each "@topic" line opens a topic, with its name and then its title. The other lines hold
// the cases under test: a link with and without its own text, a heading with &, < and >, inline
// code, an unclosed link, a bullet list, a program line starting "| " with quotes, and an unclosed
// backtick.
const HelpFile kFile = HelpFile::Parse(
    "@topic HelpContents Velkor Help\n"
    "Start with [[HelpQuickRef]] or [[HelpExercises|the exercises]].\n"
    "@topic HelpQuickRef Quick reference\n"
    "== Commands & <operators>\n"
    "Use `forward(d)` to move; a [[broken link stays text\n"
    "* one\n"
    "* two\n"
    "| if (a < b & c) x = \"q\";\n"
    "@topic HelpExercises Exercises\n"
    "Try `it\n",
    "/dir/Velkor.hlp");

TEST(HelpPage, TopicIsRenderedWithEscapedTextLinksAndCode) {
    const HelpPage page = TopicPage(kFile, "HelpQuickRef");
    EXPECT_TRUE(page.found);
    EXPECT_EQ(page.title, "Quick reference");
    EXPECT_TRUE(Contains(page.html, "<h2>Quick reference</h2>"));
    EXPECT_TRUE(Contains(page.html, "<h3>Commands &amp; &lt;operators&gt;</h3>"));
    EXPECT_TRUE(Contains(page.html, "<code>forward(d)</code>"));
    // A "[[" with no closing brackets is left as plain text instead of becoming a link.
    EXPECT_TRUE(Contains(page.html, "a [[broken link stays text"));
    EXPECT_TRUE(Contains(page.html, "<ul>\n<li>one</li>\n<li>two</li>\n</ul>"));
    // The leading "| " is dropped and the rest goes into a pre block, with &, < and the double
    // quotes escaped.
    EXPECT_TRUE(Contains(page.html, "<pre>if (a &lt; b &amp; c) x = &quot;q&quot;;</pre>"));
    // A lone backtick with no partner stays as written.
    EXPECT_TRUE(Contains(TopicPage(kFile, "HelpExercises").html, "Try `it"));
}

TEST(HelpPage, ContentsPageLinksEveryTopic) {
    const HelpPage page = ContentsPage(kFile);
    EXPECT_TRUE(page.found);
    // The contents page takes its title from the HelpContents topic's own title.
    EXPECT_EQ(page.title, "Velkor Help");
    EXPECT_EQ(HelpWindowTitle(page), "Velkor Help") << "the viewer's name is not doubled";
    EXPECT_EQ(HelpWindowTitle(TopicPage(kFile, "HelpQuickRef")), "Velkor Help - Quick reference");
    // Links in the HelpContents text come first. Without "|" the topic name is the link text; with
    // it, the text after the bar is.
    EXPECT_TRUE(Contains(page.html, "<a href=\"help:HelpQuickRef\">HelpQuickRef</a>"));
    EXPECT_TRUE(Contains(page.html, "<a href=\"help:HelpExercises\">the exercises</a>"));
    // After those, every topic is listed again under its title.
    EXPECT_TRUE(Contains(page.html, "<a href=\"help:HelpQuickRef\">Quick reference</a>"));
    EXPECT_TRUE(Contains(page.html, "<a href=\"help:HelpExercises\">Exercises</a>"));

    // A file with no HelpContents topic still gets a found contents page, built from the topic
    // list alone.
    const HelpFile noContents = HelpFile::Parse("@topic A Alpha\ntext\n", "x.hlp");
    const HelpPage listed = ContentsPage(noContents);
    EXPECT_TRUE(listed.found);
    EXPECT_TRUE(Contains(listed.html, "<a href=\"help:A\">Alpha</a>"));
}

TEST(HelpPage, SearchListsMatchingTopics) {
    // Only HelpQuickRef has "forward" in its text, so it alone is linked.
    const HelpPage page = SearchPage(kFile, "forward");
    EXPECT_TRUE(Contains(page.html, "<a href=\"help:HelpQuickRef\">Quick reference</a>"));
    EXPECT_FALSE(Contains(page.html, "help:HelpExercises"));
    // The query is echoed back escaped, and a search with no match says so.
    EXPECT_TRUE(Contains(SearchPage(kFile, "<zebra>").html, "Search for \"&lt;zebra&gt;\""));
    EXPECT_TRUE(Contains(SearchPage(kFile, "zebra").html, "No topic mentions it."));
}

TEST(HelpPage, MissingTopicOrFileGivesAClearMessage) {
    const HelpPage noTopic = TopicPage(kFile, "HelpCoursework");
    EXPECT_FALSE(noTopic.found);
    EXPECT_TRUE(Contains(noTopic.html,
                         "The help topic &quot;HelpCoursework&quot; is not in the help file "
                         "&quot;/dir/Velkor.hlp&quot;."));
    // The title is the asked-for name plus "(not found)", so the window shows which topic failed.
    EXPECT_EQ(noTopic.title, "HelpCoursework (not found)");

    // A file that cannot be opened still gives pages. Each kind reports the failure, and its title
    // adds "(no help file)" to what was asked for.
    const HelpFile missing = HelpFile::Load("/no/such/Velkor.hlp");
    const std::pair<HelpPage, std::string> pages[] = {
        {TopicPage(missing, "HelpQuickRef"), "HelpQuickRef (no help file)"},
        {ContentsPage(missing), "Contents (no help file)"},
        {SearchPage(missing, "x"), "Search (no help file)"},
    };
    for (const auto& [page, title] : pages) {
        EXPECT_FALSE(page.found);
        EXPECT_TRUE(Contains(page.html, "could not be found or opened."));
        EXPECT_EQ(page.title, title) << "the title names the page asked for";
    }
}

TEST(HelpPage, TopicOfLink) {
    // Only links that start with "help:" name a topic. Anything else gives an empty name,
    // including the bare word without the colon.
    EXPECT_EQ(TopicOfLink("help:HelpFactory"), "HelpFactory");
    EXPECT_EQ(TopicOfLink("http://example.org"), "");
    EXPECT_EQ(TopicOfLink("help"), "");
}

}  // namespace
}  // namespace velkor

/*
 * Renders help topics from a HelpFile as small HTML documents for the viewer. The topic, contents
 * and search pages each check the file's ok() first, and on failure return a message page with
 * found set to false. Otherwise they build a body from TopicBody or TopicList and wrap it in
 * Document. Text from the help file passes through Escape, and topic links carry kHelpLinkScheme,
 * which TopicOfLink strips again when a link is followed.
 */
#include "examples/help_page.h"

#include <algorithm>

namespace velkor {

namespace {

// Covers the characters that matter in element text and in double-quoted attributes, so it serves
// both the href in Link and the page text. Single quotes are left as they are.
std::string Escape(std::string_view text) {
    std::string html;
    for (char c : text) {
        switch (c) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            case '"': html += "&quot;"; break;
            default: html += c;
        }
    }
    return html;
}

std::string Link(std::string_view topic, std::string_view text) {
    return "<a href=\"" + std::string(kHelpLinkScheme) + Escape(topic) + "\">" + Escape(text) + "</a>";
}

// [[Topic]] and [[Topic|text]] become links, `text` program text.
std::string InlineHtml(std::string_view text) {
    std::string html;
    while (!text.empty()) {
        const std::size_t link = text.find("[[");
        const std::size_t code = text.find('`');
        // npos is the largest size_t, so min picks a found marker over a missing one, and
        // whichever marker comes first is handled. In "see `x` and [[A]]" the backquote is handled
        // first.
        const std::size_t next = std::min(link, code);
        html += Escape(text.substr(0, next));
        if (next == std::string_view::npos) break;
        text.remove_prefix(next);
        // When neither marker was found the loop has already ended, so next equals exactly one of
        // the two here.
        const bool isLink = next == link;
        // The search for the closing marker starts past the opening one, so "``" gives empty code
        // and "[[]]" an empty link.
        const std::size_t close = isLink ? text.find("]]", 2) : text.find('`', 1);
        if (close == std::string_view::npos) {  // unmatched: shown as written
            html += Escape(text);
            break;
        }
        // For "[[HelpExercises|the exercises]]", close is 29, inner is the 27 characters between
        // the brackets, and the bar at 13 splits it into topic "HelpExercises" and text "the
        // exercises". remove_prefix(31) then skips the whole link.
        const std::string_view inner = text.substr(isLink ? 2 : 1, close - (isLink ? 2 : 1));
        if (isLink) {
            const std::size_t bar = inner.find('|');
            html += bar == std::string_view::npos ? Link(inner, inner)
                                                  : Link(inner.substr(0, bar), inner.substr(bar + 1));
        } else {
            html += "<code>" + Escape(inner) + "</code>";
        }
        text.remove_prefix(close + (isLink ? 2 : 1));
    }
    return html;
}

std::string BlockHtml(const HelpBlock& block) {
    switch (block.kind) {
        case HelpBlock::Kind::Heading: return "<h3>" + InlineHtml(block.text) + "</h3>\n";
        case HelpBlock::Kind::Bullet: return "<li>" + InlineHtml(block.text) + "</li>\n";
        // Code is escaped only, so link and backquote markers inside it show literally, and <pre>
        // keeps its '\n' line breaks.
        case HelpBlock::Kind::Code: return "<pre>" + Escape(block.text) + "</pre>\n";
        case HelpBlock::Kind::Paragraph: break;
    }
    return "<p>" + InlineHtml(block.text) + "</p>\n";
}

std::string TopicBody(const HelpTopic& topic) {
    std::string html = "<h2>" + Escape(topic.title) + "</h2>\n";
    bool inList = false;
    for (const HelpBlock& block : topic.blocks) {
        const bool bullet = block.kind == HelpBlock::Kind::Bullet;
        // Opens <ul> at the first bullet of a run and closes it at the first block that is not a
        // bullet, so consecutive bullets share one list. A run that reaches the end is closed
        // after the loop.
        if (bullet != inList) html += bullet ? "<ul>\n" : "</ul>\n";
        inList = bullet;
        html += BlockHtml(block);
    }
    if (inList) html += "</ul>\n";
    return html;
}

std::string Document(std::string_view body) { return "<html><body>\n" + std::string(body) + "</body></html>\n"; }

// title names the page that was asked for, so the window says which page
// is missing as well as the page itself.
HelpPage Message(const std::string& title, const std::string& text) {
    return {title, Document("<h2>Help is not available</h2>\n<p>" + Escape(text) + "</p>\n"), false};
}

std::string MissingFileTitle(std::string_view page) { return std::string(page) + " (no help file)"; }

std::string TopicList(const std::vector<const HelpTopic*>& topics) {
    std::string html = "<ul>\n";
    for (const HelpTopic* topic : topics) html += "<li>" + Link(topic->name, topic->title) + "</li>\n";
    return html + "</ul>\n";
}

}  // namespace

HelpPage TopicPage(const HelpFile& file, std::string_view topic) {
    // A failed file gives a message page titled with the requested topic's name plus " (no help
    // file)".
    if (!file.ok()) return Message(MissingFileTitle(topic), file.error());
    const HelpTopic* found = file.Find(topic);
    if (found == nullptr) {
        return Message(std::string(topic) + " (not found)", "The help topic \"" + std::string(topic) + "\" is not in the help file \"" + file.path() +
                       "\".");
    }
    return {found->title, Document(TopicBody(*found)), true};
}

std::string HelpWindowTitle(const HelpPage& page) {
    constexpr std::string_view kViewerName = "Velkor Help";
    if (page.title.starts_with(kViewerName)) return page.title;
    return std::string(kViewerName) + " - " + page.title;
}

HelpPage ContentsPage(const HelpFile& file) {
    if (!file.ok()) return Message(MissingFileTitle("Contents"), file.error());
    // The contents topic is left out of its own list; the other topics keep their order in the
    // file.
    std::vector<const HelpTopic*> all;
    for (const HelpTopic& topic : file.topics()) {
        if (topic.name != kContentsTopic) all.push_back(&topic);
    }
    const HelpTopic* contents = file.Find(kContentsTopic);
    // Without a HelpContents topic, the page still lists all topics under a plain "Contents"
    // heading.
    std::string body = contents != nullptr ? TopicBody(*contents) : "<h2>Contents</h2>\n";
    body += "<h3>All topics</h3>\n" + TopicList(all);
    return {contents != nullptr ? contents->title : "Contents", Document(body), true};
}

HelpPage SearchPage(const HelpFile& file, std::string_view word) {
    if (!file.ok()) return Message(MissingFileTitle("Search"), file.error());
    const std::vector<const HelpTopic*> found = file.Search(word);
    // The word is shown exactly as typed, blanks included, while Search trims it.
    std::string body = "<h2>Search for \"" + Escape(word) + "\"</h2>\n";
    body += found.empty() ? "<p>No topic mentions it.</p>\n" : TopicList(found);
    return {"Search", Document(body), true};
}

std::string TopicOfLink(std::string_view href) {
    const std::string_view scheme = kHelpLinkScheme;
    // Only the prefix is checked, so "help:" alone yields an empty name, the same result as a link
    // that is no help link.
    if (href.substr(0, scheme.size()) != scheme) return {};
    return std::string(href.substr(scheme.size()));
}

}  // namespace velkor

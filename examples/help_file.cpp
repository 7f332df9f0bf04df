/*
 * Turns help text into topics made of blocks, and looks topics up by name or by a word. Load reads
 * the file whole into a string, capped at kMaxHelpFileBytes, and hands it to Parse. Parse splits
 * the text at each newline, cleans each line and feeds it to a HelpParser, whose Finish returns
 * the topics. A failure leaves the HelpFile with a message in error_, so ok() is false. Find and
 * Search return pointers into the file's own topics, so those pointers last only as long as the
 * HelpFile.
 */
#include "examples/help_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

namespace velkor {

namespace {

// Printable text only: tabs become blanks, other control bytes are dropped.
std::string CleanLine(std::string_view line) {
    // A '\r' left by a CRLF line end is a control byte, so it is dropped here. Bytes 128 and above
    // pass unchanged.
    std::string clean;
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') clean += ' ';
        else if (byte >= 32 && byte != 127) clean += c;
    }
    return clean;
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// substr clips at the end, so a string shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Builds the topics line by line; `open` is the block still being added to.
class HelpParser {
public:
    // Closes the open block and moves the topics out, so the parser is of no further use
    // afterwards.
    std::vector<HelpTopic> Finish() {
        CloseBlock();
        return std::move(topics_);
    }

    void AddLine(const std::string& line) {
        // substr(6) skips "@topic" and TrimLeft skips the blanks after it. "@topic HelpQuickRef
        // Quick reference" gives the name "HelpQuickRef" and the title "Quick reference". "@topic"
        // alone gives a topic whose name and title are both empty.
        if (line == "@topic" || StartsWith(line, "@topic ")) {
            return StartTopic(TrimLeft(std::string_view(line).substr(6)));
        }
        if (topics_.empty()) return;  // notes before the first topic
        const std::string_view text = TrimRight(line);
        // A line that is empty, or holds only blanks, ends the open block, so the next text line
        // starts a new block.
        if (text.empty()) return CloseBlock();
        // Markers are tested before any left trimming, so a code line keeps its indentation. One
        // blank after the bar is dropped: "|   x" gives "  x".
        if (StartsWith(text, "|")) return AddCode(text.substr(text.size() > 1 && text[1] == ' ' ? 2 : 1));
        if (StartsWith(text, "==")) return AddWhole(HelpBlock::Kind::Heading, TrimLeft(text.substr(2)));
        if (StartsWith(text, "* ")) return AddWhole(HelpBlock::Kind::Bullet, TrimLeft(text.substr(2)));
        AddWords(text);
    }

private:
    void StartTopic(std::string_view nameAndTitle) {
        CloseBlock();
        const std::size_t blank = nameAndTitle.find(' ');
        HelpTopic topic;
        topic.name = std::string(nameAndTitle.substr(0, blank));
        // Without a blank, the whole text is the name and doubles as the title.
        topic.title = blank == std::string_view::npos ? topic.name
                                                      : std::string(TrimLeft(nameAndTitle.substr(blank)));
        topics_.push_back(std::move(topic));
    }

    void AddCode(std::string_view text) {
        // Consecutive '|' lines join into one code block with '\n' between them. A blank line
        // closes the block, so a later '|' line starts another one.
        if (open_ != HelpBlock::Kind::Code) Begin(HelpBlock::Kind::Code);
        else Blocks().back().text += '\n';
        Blocks().back().text += text;
    }

    void AddWhole(HelpBlock::Kind kind, std::string_view text) {
        // Begin always pushes a new block, so each "==" or "* " line makes its own block, even
        // right after another of the same kind.
        Begin(kind);
        Blocks().back().text = std::string(text);
        // A bullet gathers the indented lines after it; a heading stands alone.
        if (kind == HelpBlock::Kind::Heading) CloseBlock();
    }

    // Paragraph lines, and indented lines that continue a bullet.
    void AddWords(std::string_view text) {
        // A leading blank here is the line's own indentation, because AddLine trims only the
        // right. Under an open bullet, an indented line joins the bullet. Otherwise a paragraph is
        // opened unless one is already open, so an indented line after a heading or a code block
        // starts a paragraph.
        const bool continuesBullet = open_ == HelpBlock::Kind::Bullet && StartsWith(text, " ");
        if (!continuesBullet && open_ != HelpBlock::Kind::Paragraph) Begin(HelpBlock::Kind::Paragraph);
        std::string& words = Blocks().back().text;
        // The lines of one block are joined by a single blank.
        if (!words.empty()) words += ' ';
        words += TrimLeft(text);
    }

    void Begin(HelpBlock::Kind kind) {
        Blocks().push_back({kind, {}});
        open_ = kind;
    }

    // Only forgets which block is open; the block itself stays in the topic.
    void CloseBlock() { open_.reset(); }

    // Needs at least one topic. AddLine returns before this is reached until the first @topic has
    // been seen.
    std::vector<HelpBlock>& Blocks() { return topics_.back().blocks; }

    std::vector<HelpTopic> topics_;
    std::optional<HelpBlock::Kind> open_;  // the block later lines add to
};

// Each byte goes through unsigned char, so bytes above 127 never reach tolower as negative values.
std::string Lower(std::string_view s) {
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A substring match, not a whole-word match: "for" matches "forward". Topic names are not
// searched.
bool TopicMentions(const HelpTopic& topic, const std::string& lowerWord) {
    if (Lower(topic.title).find(lowerWord) != std::string::npos) return true;
    return std::any_of(topic.blocks.begin(), topic.blocks.end(), [&](const HelpBlock& block) {
        return Lower(block.text).find(lowerWord) != std::string::npos;
    });
}

}  // namespace

// Reads in 64 KiB pieces and stops as soon as the total passes the limit, so an oversized file is
// never held whole. The loop condition also accepts the last short read, where read reports
// failure at end of file but gcount is still above zero.
HelpFile HelpFile::Load(const std::string& path) {
    HelpFile file;
    file.path_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error_ = "The help file \"" + path + "\" could not be found or opened.";
        return file;
    }
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxHelpFileBytes) {
            file.error_ = "The help file \"" + path + "\" is too large to be a help file.";
            return file;
        }
    }
    // bad() tells a real read error apart from reaching end of file, which also ends the loop.
    if (in.bad()) {
        file.error_ = "The help file \"" + path + "\" could not be read.";
        return file;
    }
    return Parse(bytes, path);
}

// The size is checked again because text may arrive here without passing through Load.
HelpFile HelpFile::Parse(std::string_view text, const std::string& path) {
    HelpFile file;
    file.path_ = path;
    if (text.size() > kMaxHelpFileBytes) {
        file.error_ = "The help file \"" + path + "\" is too large to be a help file.";
        return file;
    }
    HelpParser parser;
    // A final line without '\n' is still parsed, and a trailing '\n' adds no empty line.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        parser.AddLine(CleanLine(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    file.topics_ = parser.Finish();
    // Text with lines but no @topic, such as notes alone, is reported as an error too.
    if (file.topics_.empty()) file.error_ = "The help file \"" + path + "\" holds no help topics.";
    return file;
}

// A linear scan with an exact, case-sensitive comparison; when two topics share a name, the first
// one wins.
const HelpTopic* HelpFile::Find(std::string_view name) const {
    for (const HelpTopic& topic : topics_) {
        if (topic.name == name) return &topic;
    }
    return nullptr;
}

std::vector<const HelpTopic*> HelpFile::Search(std::string_view word) const {
    std::vector<const HelpTopic*> found;
    // Blanks around the word are trimmed. An empty or blank word finds nothing rather than every
    // topic.
    const std::string lowerWord = Lower(TrimRight(TrimLeft(word)));
    if (lowerWord.empty()) return found;
    for (const HelpTopic& topic : topics_) {
        if (TopicMentions(topic, lowerWord)) found.push_back(&topic);
    }
    return found;
}

}  // namespace velkor

#pragma once
// The help file: topics written for learners in a small text format.
//
//   @topic HelpQuickRef Quick reference    a topic: its name, then its title
//   == Commands                            a heading
//   Words on following lines ...           a paragraph, until a blank line
//   * one point                            a bullet; indented lines continue it
//   | forward(100);                        a line shown exactly as written
//
// Inside headings, paragraphs and bullets, [[HelpExercises]] or
// [[HelpExercises|the exercises]] link to another topic and `text` is shown
// as program text. Lines before the first @topic are notes for whoever edits
// the file and are not shown.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

inline constexpr const char* kHelpFileName = "Velkor.hlp";
inline constexpr const char* kContentsTopic = "HelpContents";
// A larger file is not a help file; reading stops with a message.
inline constexpr std::size_t kMaxHelpFileBytes = 4 * 1024 * 1024;

struct HelpBlock {
    enum class Kind { Heading, Paragraph, Bullet, Code };
    Kind kind = Kind::Paragraph;
    std::string text;  // code blocks keep their lines, joined by "\n"
};

struct HelpTopic {
    std::string name;
    std::string title;
    std::vector<HelpBlock> blocks;
};

class HelpFile {
public:
    // Reads the file at path; a missing, unreadable, oversized or empty file
    // gives a HelpFile whose error() says so.
    static HelpFile Load(const std::string& path);
    // Parses help text; path only names the file in messages.
    static HelpFile Parse(std::string_view text, const std::string& path);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    const std::vector<HelpTopic>& topics() const { return topics_; }

    // The topic of that exact name, or nullptr.
    const HelpTopic* Find(std::string_view name) const;
    // Topics whose title or text contains the word, ignoring case.
    std::vector<const HelpTopic*> Search(std::string_view word) const;

private:
    std::string path_;
    std::string error_;
    std::vector<HelpTopic> topics_;
};

}  // namespace velkor

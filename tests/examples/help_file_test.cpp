// The help file: the format's parser, its failures, and the content of the
// help file that ships.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "compiler/command_table.h"
#include "examples/help_file.h"

namespace velkor {
namespace {

using Kind = HelpBlock::Kind;

TEST(HelpFileFormat, TopicsHeadingsParagraphsBulletsAndCode) {
    // Text before the first @topic is dropped. Lines next to each other join with one space; a
    // blank line ends a paragraph. Indented lines continue a bullet. Each "| " line adds its rest
    // plus "\n" to a code block, and the bare "|" line adds nothing.
    const HelpFile file = HelpFile::Parse(
        "notes for editors\n"
        "@topic First The first topic\n"
        "== A heading\n"
        "Some words\n"
        "and more words.\n"
        "\n"
        "* a point\n"
        "  that goes on\n"
        "* another\n"
        "| forward(10);\n"
        "|  right(90);\n"
        "|\n"
        "@topic Second\n"
        "Alone.\n",
        "test.hlp");
    ASSERT_TRUE(file.ok()) << file.error();
    ASSERT_EQ(file.topics().size(), 2u);
    const HelpTopic& first = file.topics()[0];
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.title, "The first topic");
    ASSERT_EQ(first.blocks.size(), 5u);
    EXPECT_EQ(first.blocks[0].kind, Kind::Heading);
    EXPECT_EQ(first.blocks[0].text, "A heading");
    EXPECT_EQ(first.blocks[1].kind, Kind::Paragraph);
    EXPECT_EQ(first.blocks[1].text, "Some words and more words.");
    EXPECT_EQ(first.blocks[2].kind, Kind::Bullet);
    EXPECT_EQ(first.blocks[2].text, "a point that goes on");
    EXPECT_EQ(first.blocks[3].text, "another");
    EXPECT_EQ(first.blocks[4].kind, Kind::Code);
    // Only the first space after "|" is removed, so the second line keeps one leading space.
    EXPECT_EQ(first.blocks[4].text, "forward(10);\n right(90);\n");
    EXPECT_EQ(file.topics()[1].title, "Second");  // a topic without title is named by its name
    EXPECT_EQ(file.Find("Second"), &file.topics()[1]);
    // Find compares names exactly, case included.
    EXPECT_EQ(file.Find("second"), nullptr);
}

TEST(HelpFileFormat, LineEndsTabsAndControlBytes) {
    // The explicit length of 20 keeps the NUL at the end, which a C string would cut off. The CRs
    // go, the tab becomes a space and the two control bytes are dropped, leaving "A B C".
    const HelpFile file = HelpFile::Parse(std::string("@topic T\r\nA\tB\x01\x7f C\r\n\0", 20), "t.hlp");
    ASSERT_TRUE(file.ok());
    ASSERT_EQ(file.topics()[0].blocks.size(), 1u);
    EXPECT_EQ(file.topics()[0].blocks[0].text, "A B C");
}

TEST(HelpFileFormat, SearchIgnoresCaseAndLooksAtTitlesAndText) {
    const HelpFile file = HelpFile::Parse("@topic A Colours\nnothing\n@topic B Other\n| colour(red);\n", "t.hlp");
    // "COLOUR" matches the title of topic A and the code "colour(red);" of topic B. The padded "
    // red " still finds only B, and an empty query finds nothing.
    EXPECT_EQ(file.Search("COLOUR").size(), 2u);
    EXPECT_EQ(file.Search("  red ").size(), 1u);
    EXPECT_TRUE(file.Search("").empty());
    EXPECT_TRUE(file.Search("purple").empty());
}

TEST(HelpFileFailures, MissingEmptyAndOversizedFilesGiveMessages) {
    const HelpFile missing = HelpFile::Load("/no/such/dir/Velkor.hlp");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "The help file \"/no/such/dir/Velkor.hlp\" could not be found or opened.");

    const HelpFile empty = HelpFile::Parse("just notes\n", "e.hlp");
    EXPECT_FALSE(empty.ok());
    EXPECT_EQ(empty.error(), "The help file \"e.hlp\" holds no help topics.");

    const std::string path = testing::TempDir() + "huge.hlp";
    {
        std::ofstream out(path, std::ios::binary);
        // The header line plus kMaxHelpFileBytes bytes of 'x' exceeds the limit by nine bytes.
        out << "@topic T\n" << std::string(kMaxHelpFileBytes, 'x');
    }
    const HelpFile huge = HelpFile::Load(path);
    // The temporary file is removed before the checks, so it is gone whatever they report.
    std::remove(path.c_str());
    EXPECT_FALSE(huge.ok());
    EXPECT_EQ(huge.error(), "The help file \"" + path + "\" is too large to be a help file.");

    // A directory path must give an error, not an empty file.
    const HelpFile directory = HelpFile::Load(testing::TempDir());
    EXPECT_FALSE(directory.ok());
}

TEST(HelpFileFailures, BinaryDataParsesWithoutHarm) {
    std::string bytes = "@topic T\n";
    // 37 shares no factor with 256, so every 256 values of i give every byte value once.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37) % 256);
    const HelpFile file = HelpFile::Parse(bytes, "b.hlp");
    for (const HelpTopic& topic : file.topics()) {
        for (const HelpBlock& block : topic.blocks) {
            // The cast makes bytes above 127 count as printable; any other byte below 32 except
            // newline fails.
            for (char c : block.text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32);
        }
    }
}

// --- the help file that ships ------------------------------------------------

class ShippedHelpFile : public testing::Test {
protected:
    // The title and each block's text, each followed by a newline: the text that the content
    // checks and the link scan search.
    static std::string AllText(const HelpTopic& topic) {
        std::string text = topic.title + "\n";
        for (const HelpBlock& block : topic.blocks) text += block.text + "\n";
        return text;
    }
    std::string TopicText(const char* name) {
        const HelpTopic* topic = file.Find(name);
        // A missing topic gives an empty string, so every search in it fails with its own message.
        return topic != nullptr ? AllText(*topic) : std::string();
    }

    HelpFile file = HelpFile::Load(VELKOR_HELP_FILE_PATH);
};

TEST_F(ShippedHelpFile, HasTheContentsAndTheFourNamedTopics) {
    ASSERT_TRUE(file.ok()) << file.error();
    // The named topics that the menus and the factory open must all be present.
    for (const char* name : {"HelpContents", "HelpQuickRef", "HelpExercises", "HelpCoursework", "HelpFactory"}) {
        EXPECT_NE(file.Find(name), nullptr) << name;
    }
}

// The quick reference names the whole language: every command and alias,
// the keywords, every operator, the colour names and the canvas coordinates.
TEST_F(ShippedHelpFile, QuickReferenceCoversTheLanguage) {
    const std::string ref = TopicText("HelpQuickRef");
    for (const CommandInfo& command : CommandTable()) {
        const std::string call = std::string(command.name) + "(";
        const std::string alias = "(" + std::string(command.name) + ")";
        // A command counts as listed when it appears as a call, "name(", or as an alias in
        // parentheses, "(name)".
        EXPECT_TRUE(ref.find(call) != std::string::npos || ref.find(alias) != std::string::npos) << command.name;
    }
    for (const char* word : {"Program", "void", "int", "boolean", "if", "else", "for", "while", "do", "true",
                             "false", "Integer", "Boolean", "turtx", "turty", "turtd", "turtt", "turtc"}) {
        EXPECT_NE(ref.find(word), std::string::npos) << word;
    }
    // Operators of one character are surrounded by spaces, so that, for example, " < " is not
    // matched inside "<=" or a link.
    for (const char* op : {"+=", "-=", "*=", "/=", "%=", "++", "--", "==", "!=", "<=", ">=", " < ", " > ", " & ",
                           " | ", " ^ ", "!x", "-x", " % ", " / ", " * ", "//", "/*", "#RRGGBB", "0xBBGGRR"}) {
        EXPECT_NE(ref.find(op), std::string::npos) << op;
    }
    for (const char* colour : {"blue", "green", "cyan", "red", "magenta", "yellow", "white", "black"}) {
        EXPECT_NE(ref.find(colour), std::string::npos) << colour;
    }
    for (const char* coordinates : {"(0,0)", "(1000,1000)", "(500,500)", "(-1000,-1000)", "north"}) {
        EXPECT_NE(ref.find(coordinates), std::string::npos) << coordinates;
    }
}

TEST_F(ShippedHelpFile, FactoryTopicExplainsEverySetting) {
    const std::string factory = TopicText("HelpFactory");
    for (const char* setting : {"numSides", "initSize", "shrink", "rAngle", "polyGap", "levels", "slowDraw",
                                "mode", "firstCol", "colInc", "minThick", "addThick", "circSize", "halfAngle",
                                "recurse", "flag"}) {
        EXPECT_NE(factory.find(setting), std::string::npos) << setting;
    }
}

// The page on watching a run names every command with its key, from the
// contents page.
TEST_F(ShippedHelpFile, WatchingTopicNamesEveryDebuggerCommandAndKey) {
    const HelpTopic* topic = file.Find("HelpWatching");
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->title, "Watching your program run");
    EXPECT_NE(TopicText("HelpContents").find("HelpWatching"), std::string::npos);
    const std::string text = TopicText("HelpWatching");
    for (const char* words : {"\"Step\"", "F11", "\"Step over\"", "F10", "\"Step out\"", "Shift+F11",
                              "\"Continue\"", "F5", "\"Step back\"", "Shift+F5", "\"Toggle breakpoint\"",
                              "F9", "double-click", "Variables", "STOP"}) {
        EXPECT_NE(text.find(words), std::string::npos) << words;
    }
}

TEST_F(ShippedHelpFile, EveryLinkLeadsToATopic) {
    for (const HelpTopic& topic : file.topics()) {
        const std::string text = AllText(topic);
        // Each search restarts two characters after the last "[[", so every link in the topic is
        // checked once.
        for (std::size_t at = text.find("[["); at != std::string::npos; at = text.find("[[", at + 2)) {
            // The target ends at "|" or "]": in a link such as "[[HelpFactory|the factory]]" the
            // target is HelpFactory.
            const std::size_t end = text.find_first_of("|]", at + 2);
            // A "[[" without a closing "|" or "]" stops the test.
            ASSERT_NE(end, std::string::npos);
            const std::string target = text.substr(at + 2, end - at - 2);
            EXPECT_NE(file.Find(target), nullptr) << topic.name << " links to " << target;
        }
    }
}

// The page on options files gives the order Default.tgo is looked for in.
TEST_F(ShippedHelpFile, OptionsTopicGivesTheOrderOfDefaultOptions) {
    EXPECT_NE(TopicText("HelpContents").find("HelpOptions"), std::string::npos);
    const std::string text = TopicText("HelpOptions");
    std::size_t last = 0;
    // Each phrase must appear no earlier than the one before it, which is the order in which
    // Default.tgo is looked for.
    for (const char* words : {"portable", "~/.config/velkor", "/etc/xdg/velkor/Default.tgo", "XDG_CONFIG_DIRS"}) {
        const std::size_t at = text.find(words);
        EXPECT_NE(at, std::string::npos) << words;
        EXPECT_GE(at, last) << words << " out of order";
        // A missing phrase leaves last unchanged, so the following phrases are still checked
        // against the last one found.
        last = at == std::string::npos ? last : at;
    }
}

}  // namespace
}  // namespace velkor

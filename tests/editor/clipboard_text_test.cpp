/*
 * Tests the conversion between editor lines and clipboard text. Writing ends each line with CR LF;
 * reading splits on CR LF, a lone LF or a lone CR, and drops every character below 32 or above
 * 126.
 */
#include <gtest/gtest.h>

#include "editor/clipboard_text.h"

namespace velkor {
namespace {

using Texts = std::vector<std::string>;

TEST(ClipboardTextTest, WritesEveryLineWithCarriageReturnAndLineFeed) {
    EXPECT_EQ(LinesToClipboardText({"ab", "cd"}), "ab\r\ncd\r\n");
    // An empty line still gets its terminator, while no lines give empty text.
    EXPECT_EQ(LinesToClipboardText({""}), "\r\n");
    EXPECT_EQ(LinesToClipboardText({}), "");
}

TEST(ClipboardTextTest, ReadsLines) {
    struct Case {
        std::string text;
        Texts lines;
    };
    // A final terminator ends the last line rather than starting an empty one; "\n\r\n" reads as
    // two breaks, LF then CR LF.
    const Case cases[] = {
        {"", {}},
        {"ab\r\ncd\r\n", {"ab", "cd"}},
        {"ab\r\ncd", {"ab", "cd"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\tb\r\n", {"ab"}},              // control characters dropped, tabs too
        {"a\x7f\x80\xff" "b", {"ab"}},     // and everything above 126
        {"ab\ncd\n", {"ab", "cd"}},        // line feeds alone
        {"ab\rcd", {"ab", "cd"}},          // carriage returns alone
        {"ab\n\r\ncd", {"ab", "", "cd"}},
        {std::string("a\0b", 3), {"ab"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClipboardTextToLines(c.text), c.lines) << c.text;
}

TEST(ClipboardTextTest, LongLinesStayWhole) {
    const std::string line(100000, 'x');
    EXPECT_EQ(ClipboardTextToLines(line + "\r\n"), Texts({line}));
}

}  // namespace
}  // namespace velkor

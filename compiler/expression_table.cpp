// The expression table: how often, and on which program lines, each kind of
// statement and command occurs. Seeded from a fixed template of groups.
#include <array>
#include <string>

#include "compiler/capacity_messages.h"
#include "compiler/compiler.h"

namespace velkor {

namespace {
// First character: ':' first member of a group, '+' member, '=' group title.
constexpr std::array<std::string_view, kExpressionTemplateSize> kTemplate = {
    ":forward", "+back",     "+movexy",    "+drawxy",        "=Relative Movement",
    ":left",    "+right",    "=Direction", ":home",          "+setx",
    "+sety",    "+setxy",    "=Absolute Movement", ":circle", "+blot",
    "+polyline", "+polygon", "=Shapes",    ":colour",        "+randcol",
    "+thickness", "=Pen Settings", ":penup", "+pendown",     "+noupdate",
    "+update",  "+pause",    "=Drawing Control", ":void",    "=Methods",
    ":for",     "='for' Loops", ":while",  "='while' Loops", ":do",
    "='do' Loops", ":if",    "+else",      "=Conditionals",  ":=",
    "=Assignment",
};

// Maps a template mark to its category: ':' is the first member of a group, '=' a group title, and
// anything else, such as '+', a member.
std::uint8_t CategoryOf(char mark) {
    if (mark == ':') return kExprGroupFirst;
    if (mark == '=') return kExprGroupTitle;
    return kExprMember;
}
}  // namespace

// The first loop clears the names and line lists of every entry the previous compilation had,
// including entries appended beyond the template. The template then reloads entries 1 onwards with
// the mark stripped and the count at 0; for example, ":forward" becomes the first-of-group entry
// "forward".
void Compiler::ResetExpressionTable() {
    for (int k = 1; k <= exprCount_; ++k) {
        exprTable_[static_cast<std::size_t>(k)].name.clear();
        exprTable_[static_cast<std::size_t>(k)].lines.clear();
    }
    for (int k = 1; k <= kExpressionTemplateSize; ++k) {
        Texpritem& item = exprTable_[static_cast<std::size_t>(k)];
        const std::string_view entry = kTemplate[static_cast<std::size_t>(k - 1)];
        item.category = CategoryOf(entry[0]);
        item.name.assign(entry.substr(1));
        item.count = 0;
    }
    exprCount_ = kExpressionTemplateSize;
}

void Compiler::RecordExpression(std::string_view name, int atLexeme) {
    const int line = lexTable(atLexeme).line;
    int k = 1;
    while (k <= exprCount_ && exprTable_[static_cast<std::size_t>(k)].name != name) ++k;
    if (k > exprCount_) {
        if (exprCount_ >= kMaxExpressionItems) {
            CapacityError(atLexeme, capacity::kExpressionTable);
            return;
        }
        k = ++exprCount_;
        Texpritem& item = exprTable_[static_cast<std::size_t>(k)];
        item.name.assign(name.substr(0, kMaxNameLength));
        item.count = 0;
        item.lines.clear();
        item.category = kExprMember;
    }
    Texpritem& item = exprTable_[static_cast<std::size_t>(k)];
    ++item.count;
    item.lines += std::to_string(line);
    item.lines += ' ';
}

}  // namespace velkor

#include "autoformat/format_lexemes.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include "autoformat/lexeme_spacing.h"
#include "compiler/tables.h"

namespace velkor {
namespace {

constexpr char kCommentLineBreak = '\r';

bool CommentSpansLines(const Tcomment& comment) {
    return comment.text.find(kCommentLineBreak) != std::string::npos;
}

// What to format: lexemes 1..lastLex, then the original lines from
// restFirstLine on (0: no rest).
struct FormatRange {
    int lastLex = 0;
    int restFirstLine = 0;
};

class RangeChooser {
public:
    explicit RangeChooser(const Compiler& compiler) : c_(compiler) {}

    std::optional<FormatRange> Choose(bool compiledOK) const {
        if (compiledOK) return FormatRange{c_.lexCount(), 0};
        int last = LastLineStart();
        do {
            last = LastLexemeOfLineBefore(last);
            if (last == 0) return std::nullopt;
        } while (BlockCommentRunsOnAfter(last));
        return FormatRange{last, Line(last) + 1};
    }

private:
    int Line(int k) const { return c_.lexTable(k).line; }

    // The lexeme where the parser stopped: the last one starting a line.
    int LastLineStart() const {
        for (int k = c_.lexCount(); k >= 1; --k) {
            if (c_.lexTable(k).indent > 0) return k;
        }
        return 1;
    }

    int LastLexemeOfLineBefore(int k) const {
        while (k > 1 && Line(k - 1) == Line(k)) --k;
        return k - 1;
    }

    // A block comment that starts after lexeme k on its line and ends on a
    // later line: the unchanged rest cannot start in its middle, so the
    // format must stop a line earlier.
    bool BlockCommentRunsOnAfter(int k) const {
        for (int i = 1; i <= c_.commentCount(); ++i) {
            const Tcomment& comment = c_.commentTable(i);
            if (comment.lexeme == k && comment.line == Line(k) && CommentSpansLines(comment)) return true;
        }
        return false;
    }

    const Compiler& c_;
};

// Writes the formatted rows: lexemes from the tables, comments re-emitted
// or dropped according to the comment mode.
class LexemeFormatter {
public:
    LexemeFormatter(const Compiler& compiler, AutoFormatOptions options)
        : c_(compiler),
          mode_(options.commentMode),
          standardSpacing_(options.spacingMode == SpacingMode::kStandard && mode_ != CommentMode::kStripOnly),
          keepComments_(mode_ == CommentMode::kOriginalLayout || mode_ == CommentMode::kAutomaticLayout),
          commentIdx_(keepComments_ && compiler.commentCount() > 0 ? 1 : 0) {}

    std::vector<std::string> Format(const FormatRange& range) {
        for (int k = 1; k <= range.lastLex; ++k) {
            EmitCommentsAfter(k - 1, INT_MAX);
            const Tlexeme& lexeme = c_.lexTable(k);
            if (lexeme.indent != 0) {
                StartLineWith(lexeme);
            } else {
                ContinueLineWith(lexeme);
            }
        }
        // Comments after the last formatted lexeme; when the rest of the
        // program follows unchanged, only those on that lexeme's own line
        // (the others are part of the rest).
        const bool restFollows = range.lastLex < c_.lexCount();
        EmitCommentsAfter(range.lastLex, restFollows ? c_.lexTable(range.lastLex).line : INT_MAX);
        return std::move(rows_);
    }

private:
    // --- rows ------------------------------------------------------------------
    void AddRow() {
        rows_.emplace_back();
        rowEndsInLineComment_ = false;
    }
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) AddRow();
    }
    void Append(const std::string& text) {
        if (rows_.empty()) AddRow();  // the output always starts with a row
        rows_.back() += text;
    }
    static std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

    // --- lexemes ---------------------------------------------------------------
    void StartLineWith(const Tlexeme& lexeme) {
        const int blanks = std::abs(lexeme.indent) - 1;
        if (mode_ == CommentMode::kStripOnly) {
            AddRows(lexeme.newlines);
            WriteLineStart(lexeme, blanks);
            return;
        }
        if (lexeme.type == LexType::Semicolon && lexeme.indent < 0) return;  // ; right after a block's {
        const bool blankLineBefore = (lexeme.type == LexType::Void && afterNonBrace_) ||
                                     (lexeme.type == LexType::ProgramKw && !rows_.empty());
        if (blankLineBefore) AddRow();
        afterNonBrace_ = lexeme.type != LexType::LBrace;
        AddRow();
        WriteLineStart(lexeme, blanks);
    }

    void WriteLineStart(const Tlexeme& lexeme, int blanks) {
        Append(Blanks(blanks) + lexeme.text);
        lineIndent_ = blanks;
        prevType_ = lexeme.type;
    }

    void ContinueLineWith(const Tlexeme& lexeme) {
        if (rowEndsInLineComment_) {
            // Appending would put the lexeme inside the comment: it goes on a
            // row of its own, one step further in than its line's start.
            AddRow();
            Append(Blanks(lineIndent_ + 1) + lexeme.text);
        } else {
            const bool standard = standardSpacing_ || lexeme.newlines > 0;
            int blanks = standard ? (BlankBetween(prevType_, lexeme.type) ? 1 : 0) : lexeme.spaces;
            // Without a blank the row would read back as other lexemes (a
            // dropped comment or standard spacing brought two together).
            if (blanks == 0 && !rows_.empty() && WouldMerge(rows_.back(), lexeme.text)) blanks = 1;
            Append(Blanks(blanks) + lexeme.text);
        }
        prevType_ = lexeme.type;
    }

    // --- comments --------------------------------------------------------------
    void EmitCommentsAfter(int lexemeIndex, int lastLine) {
        bool again = false;
        while (commentIdx_ > 0) {
            const Tcomment& comment = c_.commentTable(commentIdx_);
            if (comment.lexeme != lexemeIndex || comment.line > lastLine) break;
            EmitComment(comment, again);
            again = true;
            ++commentIdx_;
        }
    }

    // Whatever comes after comment commentIdx_ (another comment at the same
    // place, else the next lexeme) stands on the same program line.
    bool FollowedOnSameLine(const Tcomment& comment) const {
        const Tcomment& next = c_.commentTable(commentIdx_ + 1);
        if (next.lexeme == comment.lexeme) return next.newlines == 0;
        const int nextLexeme = comment.lexeme + 1;
        return nextLexeme <= c_.lexCount() && c_.lexTable(nextLexeme).newlines == 0;
    }

    void EmitComment(const Tcomment& comment, bool again) {
        // A comment that spanned lines keeps /* */; so does a one-line block
        // comment with more on its line, which a // would swallow. Any other
        // comment becomes a // comment.
        const bool blockForm = CommentSpansLines(comment) || FollowedOnSameLine(comment);
        // A row that already ends in a // comment takes nothing more.
        const bool rowClosed = rowEndsInLineComment_;
        std::string prefix;
        if (mode_ == CommentMode::kOriginalLayout) {
            AddRows(comment.newlines > 0 ? comment.newlines : (rowClosed ? 1 : 0));
            prefix = Blanks(comment.spaces);
        } else if (again || CommentSpansLines(comment) || rows_.empty() || rowClosed) {
            AddRow();
        } else {
            prefix = " ";
        }
        WriteCommentPieces(comment.text, prefix + (blockForm ? "/*" : "//"), blockForm);
        rowEndsInLineComment_ = !blockForm;
    }

    void WriteCommentPieces(const std::string& text, const std::string& opening, bool blockForm) {
        std::size_t start = 0;
        bool first = true;
        for (;;) {
            const std::size_t end = text.find(kCommentLineBreak, start);
            const bool last = end == std::string::npos;
            std::string piece = text.substr(start, last ? std::string::npos : end - start);
            if (mode_ == CommentMode::kAutomaticLayout) piece = " " + TrimLeadingBlanks(piece);
            Append((first ? opening : "") + piece + (last && blockForm ? "*/" : ""));
            if (last) return;
            AddRow();
            first = false;
            start = end + 1;
        }
    }

    static std::string TrimLeadingBlanks(const std::string& s) {
        const auto first = s.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : s.substr(first);
    }

    const Compiler& c_;
    const CommentMode mode_;
    const bool standardSpacing_;
    const bool keepComments_;
    int commentIdx_;  // next comment to emit; 0 when comments are dropped
    std::vector<std::string> rows_;
    int prevType_ = 0;
    int lineIndent_ = 0;  // blanks in front of the last line-start lexeme
    bool afterNonBrace_ = false;
    bool rowEndsInLineComment_ = false;
};

// In "Strip comments ONLY" mode the lexemes keep their original layout:
// a lexeme that began a line starts a row indented as it was.
void UseOriginalLayoutCodes(Compiler& compiler) {
    for (int k = 1; k <= compiler.lexCount(); ++k) {
        const Tlexeme& lexeme = compiler.lexTable(k);
        compiler.SetLexemeIndent(k, lexeme.newlines == 0 ? 0 : lexeme.spaces + 1);
    }
}

}  // namespace

FormatOutput FormatCompiledProgram(Compiler& compiler, bool compiledOK, AutoFormatOptions options,
                                   const std::vector<std::string>& originalLines) {
    FormatOutput output;
    if (options.commentMode == CommentMode::kStripOnly) UseOriginalLayoutCodes(compiler);
    const std::optional<FormatRange> range = RangeChooser(compiler).Choose(compiledOK);
    if (!range) return output;
    if (compiler.lexCount() >= 1 && compiler.lexTable(1).indent == 0) compiler.SetLexemeIndent(1, 1);

    output.lines = LexemeFormatter(compiler, options).Format(*range);
    if (output.lines.empty()) return output;  // nothing written: the editor keeps its lines
    if (range->restFirstLine > 0) {
        for (std::size_t i = static_cast<std::size_t>(range->restFirstLine); i <= originalLines.size(); ++i) {
            output.lines.push_back(originalLines[i - 1]);
        }
    }
    if (output.lines.size() > static_cast<std::size_t>(kMaxProgramLines)) {
        output.lines.clear();
        output.error = "The formatted program would have more than " + std::to_string(kMaxProgramLines) +
                       " lines, so it was left as it was";
        return output;
    }
    output.changed = true;
    return output;
}

}  // namespace velkor

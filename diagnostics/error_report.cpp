#include "diagnostics/error_report.h"

#include <algorithm>

namespace velkor {
namespace {

// Bounds-checked reading of the lexeme table: anything outside it reads as
// the blank lexeme, whose line is 0.
class LexemeReader {
public:
    explicit LexemeReader(const ErrorReportSource& source) : source_(source) {}
    int Count() const { return source_.lexTable ? std::max(source_.lexCount, 0) : 0; }
    const Tlexeme& At(int k) const {
        static const Tlexeme kBlank;
        return k >= 0 && k <= Count() ? source_.lexTable(k) : kBlank;
    }
    int LineOf(int k) const { return At(k).line; }
    bool Holds(int k) const { return k >= 1 && k <= Count(); }

private:
    const ErrorReportSource& source_;
};

struct LineRange {
    int first = 0;       // 0 when the range is the single line `last`
    int last = 0;        // 0 for "in program"
    int markLexeme = 0;  // 0 for no mark
};

// The statement whose code includes the PCode line: the first lexeme whose
// pcodeLine reaches it, back over the lexemes consumed inside the same step
// (pcodeLine 0) or belonging to the same PCode line.
// The first lexeme whose pcodeLine reaches the PCode line (the last lexeme
// if none does), searching from `from` (a lexeme at or before it).
int FirstLexemeReaching(const LexemeReader& lex, int pcodeLine, int from = 1) {
    int i = from;
    while (lex.At(i).pcodeLine < pcodeLine && i != lex.Count()) ++i;
    return i;
}

LineRange RunTimeRange(const LexemeReader& lex, int pcodeLine) {
    if (lex.Count() == 0) return {};
    int i = FirstLexemeReaching(lex, pcodeLine);
    LineRange range;
    range.last = lex.LineOf(i);
    range.markLexeme = i;
    while (i > 1 && (lex.At(i - 1).pcodeLine == 0 || lex.At(i - 1).pcodeLine == pcodeLine)) --i;
    range.first = lex.LineOf(i) == range.last ? 0 : lex.LineOf(i);
    return range;
}

// From the parser's position, when it lies on an earlier line, to the
// lexeme the compiler blamed.
LineRange CompileTimeRange(const LexemeReader& lex, int position, int errorLexeme) {
    LineRange range;
    if (lex.Holds(errorLexeme) && lex.Holds(position) && lex.LineOf(position) < lex.LineOf(errorLexeme))
        range.first = lex.LineOf(position);
    int e = errorLexeme > 0 ? errorLexeme : std::max(position, 0);
    e = std::min(e, lex.Count());
    range.last = lex.LineOf(e);
    range.markLexeme = e;
    return range;
}

struct SplitMessage {
    std::string codeSuffix;  // " (code a2)" or empty
    std::string text;        // the message without its code
};

// A code of 2 to 4 characters before the first ": " is split off.
SplitMessage SplitCode(const std::string& message) {
    const std::size_t colon = message.find(": ");
    if (colon == std::string::npos || colon < 2 || colon > 4) return {"", message};
    std::string suffix = " (code ";
    suffix.append(message, 0, colon).append(")");
    return {std::move(suffix), message.substr(colon + 2)};
}

std::string NumberColumn(int line) {
    std::string text = std::to_string(line);
    text.resize(kReportNumberColumn, ' ');
    return text;
}

// Lines first..last rebuilt from their lexemes; lines without a lexeme are
// left out. Marks the given lexeme.
void RebuildLines(const LexemeReader& lex, int first, int last, int markLexeme, ErrorReport& report) {
    int k = 1;
    while (k <= lex.Count() && lex.LineOf(k) < first) ++k;
    while (k <= lex.Count() && lex.LineOf(k) <= last) {
        const int line = lex.LineOf(k);
        std::string text = NumberColumn(line);
        for (; k <= lex.Count() && lex.LineOf(k) == line; ++k) {
            const Tlexeme& lexeme = lex.At(k);
            text.append(static_cast<std::size_t>(std::max(lexeme.spaces, 0)), ' ');
            if (k == markLexeme) {
                report.markedLine = static_cast<int>(report.lines.size());
                report.markStart = static_cast<int>(text.size());
                report.markLength = static_cast<int>(lexeme.text.size());
            }
            text += lexeme.text;
        }
        report.lines.push_back(std::move(text));
    }
}

std::string PlaceText(LineRange& range) {
    if (range.last == 0) {
        range.first = 0;
        return "in program";
    }
    if (range.first == 0) {
        range.first = range.last;
        return "line " + std::to_string(range.last);
    }
    return "lines " + std::to_string(range.first) + " to " + std::to_string(range.last);
}

}  // namespace

ErrorReport BuildErrorReport(int position, const std::string& message, ErrorKind kind,
                             const ErrorReportSource& source) {
    const LexemeReader lex(source);
    const bool runTime = kind == ErrorKind::RunTime;
    LineRange range = runTime ? RunTimeRange(lex, position) : CompileTimeRange(lex, position, source.errorLexeme);
    const SplitMessage split = SplitCode(message);

    ErrorReport report;
    report.title = (runTime ? "Velkor Run-Time Error" : "Velkor Compiler Error") + split.codeSuffix;
    if (range.last > source.lineCount) {
        // The lexeme table belongs to another program than the one named.
        report.label = "Error line out of bounds";
        return report;
    }
    const std::string place = PlaceText(range);
    report.label = (runTime ? "RUN-TIME ERROR in " : "ERROR in ") + place + ":  " + split.text;
    if (range.last > 0) RebuildLines(lex, range.first, range.last, runTime ? 0 : range.markLexeme, report);
    if (range.last > 0)
        report.blamedLexeme = runTime && lex.Holds(source.failedLexeme) ? source.failedLexeme : range.markLexeme;
    return report;
}

namespace {

ErrorReportSource SourceOf(const Compiler& compiler) {
    ErrorReportSource source;
    source.lexTable = [&compiler](int k) -> const Tlexeme& { return compiler.lexTable(k); };
    source.lexCount = compiler.lexCount();
    source.errorLexeme = compiler.errorLexeme();
    source.lineCount = compiler.lineCount();
    return source;
}

}  // namespace

ErrorReport BuildErrorReport(const Compiler& compiler, int position, const std::string& message, ErrorKind kind) {
    return BuildErrorReport(position, message, kind, SourceOf(compiler));
}

ErrorReport BuildRunErrorReport(const Compiler& compiler, int pcodeLine, int word, const std::string& message) {
    ErrorReportSource source = SourceOf(compiler);
    source.failedLexeme = compiler.SourceLexeme(pcodeLine, word);
    return BuildErrorReport(pcodeLine, message, ErrorKind::RunTime, source);
}

std::string MessageWithoutCode(const std::string& message) { return SplitCode(message).text; }

std::vector<PCodePlace> PCodePlaces(const Compiler& compiler) {
    ErrorReportSource source;
    source.lexTable = [&compiler](int k) -> const Tlexeme& { return compiler.lexTable(k); };
    source.lexCount = compiler.lexCount();
    const LexemeReader lex(source);
    std::vector<PCodePlace> places(static_cast<std::size_t>(std::max(compiler.pcodeLineCount(), 0)) + 1);
    if (lex.Count() == 0) return places;
    // The search for PCode line p + 1 starts where that for p ended.
    int from = 1;
    for (std::size_t p = 1; p < places.size(); ++p) {
        from = FirstLexemeReaching(lex, static_cast<int>(p), from);
        places[p] = {from, lex.LineOf(from)};
    }
    return places;
}

std::string ErrorReportText(const ErrorReport& report) {
    std::string text = report.title + "\n" + report.label + "\n";
    for (std::size_t i = 0; i < report.lines.size(); ++i) {
        text += report.lines[i] + "\n";
        if (static_cast<int>(i) == report.markedLine && report.markLength > 0)
            text += std::string(static_cast<std::size_t>(report.markStart), ' ') +
                    std::string(static_cast<std::size_t>(report.markLength), '^') + "\n";
    }
    return text;
}

}  // namespace velkor

// The binding layer: what the page may ask of the core, as plain JavaScript
// values (objects, arrays, strings, typed arrays). Every rule stays in the
// core; this file only converts.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "autoformat/format_lexemes.h"
#include "compiler/program_colouring.h"
#include "diagnostics/pcode_listing.h"
#include "examples/builtin_programs.h"
#include "examples/example_table.h"
#include "examples/help_file.h"
#include "examples/help_page.h"
#include "files/program_file.h"
#include "ui/menu_table.h"
#include "web/module/batch_format.h"
#include "web/module/batch_svg.h"
#include "web/module/web_session.h"

namespace velkor::web {
namespace {

using emscripten::val;

// Where the help file is embedded in the module's file system.
constexpr const char* kEmbeddedHelpFile = "/Velkor.hlp";

template <typename T, typename Convert>
val ArrayOf(const std::vector<T>& items, Convert convert) {
    val array = val::array();
    for (std::size_t i = 0; i < items.size(); ++i) array.set(i, convert(items[i]));
    return array;
}

val Strings(const std::vector<std::string>& items) {
    return ArrayOf(items, [](const std::string& s) { return val(s); });
}

// Editor lines as the page's editor holds them: joined by "\n".
std::string Lines(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += lines[i];
    }
    return text;
}

val ReportValue(const ErrorReport& report, const Compiler& compiler, const std::vector<std::string>& lines) {
    val out = val::object();
    out.set("title", report.title);
    out.set("label", report.label);
    out.set("lines", Strings(report.lines));
    out.set("markedLine", report.markedLine);
    out.set("markStart", report.markStart);
    out.set("markLength", report.markLength);
    out.set("text", ErrorReportText(report));
    // The blamed lexeme where the page marks it in the editor: its program
    // line and its columns, found by the same lexer the compiler used.
    int line = 0;
    std::optional<LexSpan> span;
    if (report.blamedLexeme > 0 && report.blamedLexeme <= compiler.lexCount()) {
        line = compiler.lexTable(report.blamedLexeme).line;
        int ordinal = 0;
        for (int k = report.blamedLexeme - 1; k > 0 && compiler.lexTable(k).line == line; --k) ++ordinal;
        if (line >= 1 && line <= static_cast<int>(lines.size())) {
            ProgramColouring colouring;
            colouring.SetIntegerRef(compiler.integerRef());
            span = colouring.LexemeSpan(line, ordinal, [&lines](int n) -> const std::string& {
                return lines[static_cast<std::size_t>(n - 1)];
            });
        }
    }
    out.set("line", line);
    out.set("lexeme", report.blamedLexeme > 0 ? compiler.lexTable(report.blamedLexeme).text : std::string());
    out.set("column", span ? span->first : -1);
    out.set("columnEnd", span ? span->end : -1);
    return out;
}

val TableValue(const char* name, const TableView& view) {
    val table = val::object();
    table.set("name", std::string(name));
    table.set("headings", Strings(HeadingCells(view)));
    val rows = val::array();
    for (int row = 0; row < view.RowCount(); ++row) rows.set(row, Strings(RowCells(view, row)));
    table.set("rows", rows);
    table.set("fixedColumns", view.FixedColumnCount());
    return table;
}

CompileOptions OptionsOf(const val& options) {
    CompileOptions out;
    if (options.isUndefined() || options.isNull()) return out;
    auto flag = [&options](const char* name, bool fallback) {
        const val v = options[name];
        return v.isUndefined() ? fallback : v.as<bool>();
    };
    out.integerRef = flag("integerRef", false);
    out.machine.returnStack = flag("returnStack", true);
    out.machine.heapControlStack = flag("heapControlStack", true);
    out.machine.methodRegister = flag("methodRegister", true);
    return out;
}

const char* RunEndName(RunEnd end) {
    switch (end) {
    case RunEnd::Finished: return "finished";
    case RunEnd::Stopped: return "stopped";
    case RunEnd::CycleLimit: return "cycle limit";
    case RunEnd::Halted: return "halted";
    case RunEnd::RunTimeError: return "run-time error";
    case RunEnd::StackOverflow: return "stack overflow";
    case RunEnd::NotStarted: return "not started";
    }
    return "";
}

const char* SliceEndName(PageSliceEnd end) {
    switch (end) {
    case PageSliceEnd::Yield: return "yield";
    case PageSliceEnd::Pause: return "pause";
    case PageSliceEnd::Break: return "break";
    case PageSliceEnd::Over: return "over";
    }
    return "";
}

val LabelsValue(const TurtleLabels& labels) {
    val out = val::array();
    for (int which = 0; which < TurtleLabels::kCount; ++which) {
        val label = val::object();
        label.set("caption", std::string(TurtleLabels::kCaptions[static_cast<std::size_t>(which)]));
        label.set("text", labels.Text(static_cast<TurtleLabels::Which>(which)));
        // The Colour label shows the colour as its background, without text.
        if (which == TurtleLabels::Colour) label.set("background", static_cast<double>(labels.colour));
        out.set(which, label);
    }
    return out;
}

StepMode StepModeOf(const std::string& name) {
    if (name == "into") return StepMode::Into;
    if (name == "over") return StepMode::Over;
    if (name == "out") return StepMode::Out;
    return StepMode::Continue;
}

const HelpFile& Help() {
    static const HelpFile file = HelpFile::Load(kEmbeddedHelpFile);
    return file;
}

val PageValue(const HelpPage& page) {
    val out = val::object();
    out.set("title", page.title);
    out.set("html", page.html);
    out.set("found", page.found);
    return out;
}

// The session as JavaScript sees it.
class Session {
public:
    val compile(const std::string& text, const val& options) {
        const bool ok = session_.Compile(text, OptionsOf(options));
        val out = val::object();
        out.set("ok", ok);
        if (!ok) out.set("error", ReportValue(session_.CompileError(), session_.compilation().compiler(), session_.compilation().lines()));
        return out;
    }

    // notation: "decasm", "hexasm", "dec" or "hex".
    val listing(const std::string& notation) {
        if (!session_.compiled()) return val::null();
        PCodeListing& listing = session_.views().pcode;
        listing.SetDisplay(ParsePCodeNotation(notation).value_or(PCodeDisplay{}));
        listing.ShowPCodeListing();
        return TableValue("PCode", listing);
    }

    val tables() {
        val out = val::array();
        if (!session_.compiled()) return out;
        int i = 0;
        for (const AnalysisViews::Named& table : session_.views().Tables())
            out.set(i++, TableValue(table.name, *table.view));
        return out;
    }

    // settings: {canvasLarge, traceHeight, pcodeHex, blankCanvasOnRun, maxCycles}
    bool begin(bool traced, bool stepFirst, const val& settings) {
        RunSettings& run = session_.machine().settings();
        if (!settings.isUndefined() && !settings.isNull()) {
            auto flag = [&settings](const char* name, bool fallback) {
                const val v = settings[name];
                return v.isUndefined() ? fallback : v.as<bool>();
            };
            run.canvasSize = flag("canvasLarge", false) ? CanvasSize::Large : CanvasSize::Small;
            run.traceStackHeight = flag("traceHeight", false);
            run.pcodeHex = flag("pcodeHex", false);
            run.blankCanvasOnRun = flag("blankCanvasOnRun", true);
            const val limit = settings["maxCycles"];
            session_.machine().SetCycleLimit(limit.isUndefined() || limit.isNull()
                                                 ? TurtleMachine::kNoCycleLimit
                                                 : static_cast<std::int64_t>(limit.as<double>()));
        }
        return session_.Begin(traced, stepFirst);
    }

    // Runs for up to budget milliseconds; the drawing since the last call
    // comes with the result.
    val run(double budgetMilliseconds) {
        const PageSlice slice = session_.Run(budgetMilliseconds);
        val out = Shown();
        out.set("end", std::string(SliceEndName(slice.end)));
        out.set("pauseMilliseconds", slice.pauseMilliseconds);
        TakeDrawing(out);
        return out;
    }

    val state() {
        val out = Shown();
        TakeDrawing(out);
        return out;
    }

private:
    // The drawing not yet taken, as a view of the module's memory: no copy
    // and no allocation for however many operations a slice drew. The view
    // holds until the next call into the module (which reuses the batch, or
    // may move the memory), so it is set last and the page draws it at once.
    void TakeDrawing(val& out) {
        const std::span<const std::int32_t> words = session_.surface().words();
        out.set("ops", val(emscripten::typed_memory_view(words.size(), words.data())));
        session_.surface().Clear();
    }

    // What the page shows of the machine now besides the drawing: the
    // labels, whether the run goes on or stands still, and how it ended.
    val Shown() {
        val out = val::object();
        out.set("labels", LabelsValue(session_.machine().Labels()));
        out.set("running", session_.running());
        out.set("stopped", session_.stopped());
        out.set("stoppedLine", session_.stopped() ? session_.stoppedLine() : 0);
        if (!session_.running()) {
            const RunResult& result = session_.machine().lastResult();
            out.set("result", std::string(RunEndName(result.end)));
            out.set("message", std::string(result.Message()));
            out.set("cycles", static_cast<double>(result.cycles));
            if (auto report = session_.RunError())
                out.set("error", ReportValue(*report, session_.compilation().compiler(), session_.compilation().lines()));
        }
        const MachineState& machine = session_.machine().state();
        val turtle = val::object();
        turtle.set("x", machine.Turtle(TurtleAddress::X));
        turtle.set("y", machine.Turtle(TurtleAddress::Y));
        turtle.set("direction", machine.Turtle(TurtleAddress::Direction));
        turtle.set("thickness", machine.Turtle(TurtleAddress::Thickness));
        turtle.set("colour", machine.Turtle(TurtleAddress::Colour));
        out.set("turtle", turtle);
        val messages = Strings(session_.host().messages());
        out.set("messages", messages);
        return out;
    }

public:
    void stop() { session_.Stop(); }
    bool resume(const std::string& mode) { return session_.Resume(StepModeOf(mode)); }
    bool stepBack() { return session_.StepBack(); }

    void setBreakpoints(const val& lines) {
        std::set<int> marks;
        const auto count = lines["length"].as<unsigned>();
        for (unsigned i = 0; i < count; ++i) marks.insert(lines[i].as<int>());
        session_.SetBreakpoints(marks);
    }

    val variables() {
        return ArrayOf(session_.Variables(), [](const VariableRow& row) {
            val out = val::object();
            out.set("scope", row.scope);
            out.set("name", row.name);
            out.set("value", row.value);
            return out;
        });
    }

    double traceRowCount() { return static_cast<double>(session_.machine().trace().RowCount()); }

    val traceHeadings() {
        const TraceTable& trace = session_.machine().trace();
        val out = val::array();
        for (int column = 1; column <= TraceTable::kColumnCount; ++column)
            out.set(column - 1, std::string(trace.Heading(column)));
        return out;
    }

    // Rows first .. first + count - 1 (from 1), as arrays of cell texts.
    val traceRows(double first, int count) {
        const TraceTable& trace = session_.machine().trace();
        val out = val::array();
        const auto from = static_cast<std::int64_t>(first);
        for (std::int64_t row = from, i = 0; row < from + count && row <= trace.RowCount(); ++row, ++i) {
            val cells = val::array();
            for (int column = 1; column <= TraceTable::kColumnCount; ++column)
                cells.set(column - 1, trace.CellText(row, column));
            out.set(static_cast<unsigned>(i), cells);
        }
        return out;
    }

private:
    WebSession session_;
};

// The autoformatter as the editor uses it: the program compiled without
// reporting the parser's errors, then laid out.
val Format(const std::string& text, int commentMode, int spacingMode, const val& options) {
    CompileOptions compileOptions = OptionsOf(options);
    compileOptions.reportParseErrors = false;
    const std::vector<std::string> original = SplitProgramLines(text);
    Compilation compilation = velkor::Compile(original, compileOptions);
    AutoFormatOptions format;
    format.commentMode = static_cast<CommentMode>(std::clamp(commentMode, 0, 3));
    format.spacingMode = static_cast<SpacingMode>(std::clamp(spacingMode, 0, 1));
    const FormatOutput output = FormatCompiledProgram(compilation.compiler(), compilation.ok(), format, original);
    val out = val::object();
    out.set("changed", output.changed);
    out.set("text", output.changed ? Lines(output.lines, SavedLineCount(output.lines)) : text);
    out.set("error", output.error);
    if (!compilation.ok() && !compilation.reports().empty()) {
        const LinesHost::Report& first = compilation.reports().front();
        out.set("report", ReportValue(BuildErrorReport(compilation.compiler(), first.position, first.message,
                                                       first.kind),
                                      compilation.compiler(), original));
    }
    return out;
}

// A file's bytes as the program's text, or the reading rules' refusal.
// A file larger than any program is not read at all: the page hands over
// only its size and first bytes.
val ReadProgram(const val& data, const std::string& name, double fileSize) {
    if (fileSize > static_cast<double>(kMaxProgramFileBytes)) {
        val out = val::object();
        out.set("ok", false);
        out.set("error", "\"" + name + "\" is too large to be a program file");
        return out;
    }
    const std::vector<unsigned char> bytes = emscripten::convertJSArrayToNumberVector<unsigned char>(data);
    const ProgramReadResult read =
        ReadProgramBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
    val out = val::object();
    out.set("ok", read.ok());
    if (read.ok()) out.set("text", Lines(read.lines, read.lines.size()));
    else out.set("error", read.error);
    return out;
}

// The bytes of a program file holding the text (CR LF line ends).
val ProgramBytes(const std::string& text) {
    const std::string bytes = ProgramFileBytes(SplitProgramLines(text));
    return val::global("Uint8Array").new_(
        val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()))));
}

// The coloured spans of lines first..last (from 1), found by the compiler's
// own lexer, as one flat array of (line, first, end, class) with class 1..6
// (keyword, command, method, colour, number, comment); plain text is left
// out. The page asks only for the lines in sight, so a huge text costs one
// pass of the lexer and no more.
val Colour(const std::string& text, bool integerRef, int first, int last) {
    const std::vector<std::string> lines = SplitProgramLines(text);
    ProgramColouring colouring;
    colouring.SetIntegerRef(integerRef);
    const auto source = [&lines](int line) -> const std::string& {
        return lines[static_cast<std::size_t>(line - 1)];
    };
    std::vector<std::int32_t> out;
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(lines.size()));
    for (int line = first; line <= last; ++line) {
        for (const ClassSpan& span : colouring.Line(line, source)) {
            if (span.textClass == TextClass::Plain) continue;
            out.insert(out.end(), {line, span.first, span.end, static_cast<std::int32_t>(span.textClass)});
        }
    }
    return val::global("Int32Array").new_(val(emscripten::typed_memory_view(out.size(), out.data())));
}

val Examples() {
    val out = val::array();
    const ExampleTable& table = exampleTable();
    for (int entry = 0; entry <= kLastExample; ++entry) {
        val example = val::object();
        example.set("number", entry);
        example.set("title", table[static_cast<std::size_t>(entry)][0]);
        const std::vector<std::string> lines = ExampleProgramLines(entry);
        example.set("text", Lines(lines, lines.size()));
        example.set("integerRefOnly", !IllustrativeItemVisible(table[static_cast<std::size_t>(entry)][0], false));
        out.set(entry, example);
    }
    return out;
}

val Factory() {
    val out = val::object();
    out.set("title", std::string(kFactoryTitle));
    const std::vector<std::string> lines = FactoryProgramLines();
    out.set("text", Lines(lines, lines.size()));
    out.set("helpTopic", std::string(kFactoryHelpTopic));
    return out;
}

val HelpTopic(const std::string& topic) { return PageValue(TopicPage(Help(), topic)); }
val HelpContents() { return PageValue(ContentsPage(Help())); }
val HelpSearch(const std::string& word) { return PageValue(SearchPage(Help(), word)); }
std::string HelpLinkTopic(const std::string& href) { return TopicOfLink(href); }

// The window's menu items (id, caption with its "&", shortcut): the page
// names its controls after them.
val MenuItems() {
    val out = val::array();
    int i = 0;
    for (const ui::MenuRow& row : ui::MenuTable()) {
        val item = val::object();
        item.set("id", std::string(ui::MenuName(row.id)));
        item.set("caption", std::string(row.caption));
        item.set("shortcut", std::string(row.shortcut));
        out.set(i++, item);
    }
    return out;
}

// The canvas image in pixels, as the machine draws on it.
val CanvasPixels() {
    val out = val::object();
    out.set("width", kPixelWidth);
    out.set("height", kPixelHeight);
    out.set("maxProgramFileBytes", static_cast<double>(kMaxProgramFileBytes));
    return out;
}

// The drawing batch's format (batch_format.h), for the page's reader:
// {operations: {name: {code, operandWords, wordsPerPoint}}, start: the pen
// a first batch goes on from, as svgImage takes it}.
val BatchFormat() {
    val operations = val::object();
    for (const BatchOpLayout& layout : kBatchOps) {
        val row = val::object();
        row.set("code", static_cast<std::int32_t>(layout.op));
        row.set("operandWords", layout.operandWords);
        row.set("wordsPerPoint", layout.wordsPerPoint);
        operations.set(std::string(layout.name), row);
    }
    const BatchStart start;
    val pen = val::object();
    pen.set("pen", static_cast<double>(start.pen));
    pen.set("width", start.penWidth);
    pen.set("brush", static_cast<double>(start.brush));
    pen.set("solid", start.brushSolid);
    pen.set("x", start.at.x);
    pen.set("y", start.at.y);
    val out = val::object();
    out.set("operations", operations);
    out.set("start", pen);
    return out;
}

// The SVG file of the picture the page keeps: the pen, brush and point its
// first batch starts from ({pen, width, brush, solid, x, y}) and its batches
// (Int32Arrays); null when they cannot be read or hold too many shapes.
val SvgImage(val start, val batches) {
    // A number that is none, or beyond an int, is taken as 0 rather than cast.
    const auto number = [&](const char* name) {
        const double value = start[name].isNumber() ? start[name].as<double>() : 0;
        return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
    };
    BatchStart from;
    from.pen = static_cast<Rgb>(number("pen"));
    from.penWidth = number("width");
    from.brush = static_cast<Rgb>(number("brush"));
    from.brushSolid = start["solid"].as<bool>();
    from.at = {number("x"), number("y")};
    BatchPicture picture(from);
    const int count = batches["length"].as<int>();
    for (int i = 0; i < count; ++i)
        if (!picture.Read(emscripten::convertJSArrayToNumberVector<std::int32_t>(batches[i]))) return val::null();
    const std::optional<std::string> svg = picture.Svg();
    return svg ? val(*svg) : val::null();
}

// The autoformat options' captions, indexed by the modes' values.
val FormatCaptions() {
    val out = val::object();
    val comments = val::array();
    for (std::size_t i = 0; i < std::size(kCommentModeCaptions); ++i) comments.set(i, std::string(kCommentModeCaptions[i]));
    val spacing = val::array();
    for (std::size_t i = 0; i < std::size(kSpacingModeCaptions); ++i) spacing.set(i, std::string(kSpacingModeCaptions[i]));
    out.set("comments", comments);
    out.set("spacing", spacing);
    return out;
}

val RunCaptions() {
    val out = val::object();
    out.set("run", std::string(kCaptionRun));
    out.set("stop", std::string(kCaptionStop));
    return out;
}

}  // namespace
}  // namespace velkor::web

EMSCRIPTEN_BINDINGS(velkor) {
    using namespace emscripten;
    using velkor::web::Session;
    class_<Session>("Session")
        .constructor<>()
        .function("compile", &Session::compile)
        .function("listing", &Session::listing)
        .function("tables", &Session::tables)
        .function("begin", &Session::begin)
        .function("run", &Session::run)
        .function("state", &Session::state)
        .function("stop", &Session::stop)
        .function("resume", &Session::resume)
        .function("stepBack", &Session::stepBack)
        .function("setBreakpoints", &Session::setBreakpoints)
        .function("variables", &Session::variables)
        .function("traceRowCount", &Session::traceRowCount)
        .function("traceHeadings", &Session::traceHeadings)
        .function("traceRows", &Session::traceRows);
    function("format", &velkor::web::Format);
    function("readProgram", &velkor::web::ReadProgram);
    function("programBytes", &velkor::web::ProgramBytes);
    function("colour", &velkor::web::Colour);
    function("examples", &velkor::web::Examples);
    function("factory", &velkor::web::Factory);
    function("helpTopic", &velkor::web::HelpTopic);
    function("helpContents", &velkor::web::HelpContents);
    function("helpSearch", &velkor::web::HelpSearch);
    function("helpLinkTopic", &velkor::web::HelpLinkTopic);
    function("menuItems", &velkor::web::MenuItems);
    function("runCaptions", &velkor::web::RunCaptions);
    function("canvasPixels", &velkor::web::CanvasPixels);
    function("formatCaptions", &velkor::web::FormatCaptions);
    function("svgImage", &velkor::web::SvgImage);
    function("batchFormat", &velkor::web::BatchFormat);
}

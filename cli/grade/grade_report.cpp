/*
 * Turns a GradeReport into text in one of three forms. All three are driven by one static column
 * list, in which each entry maps a row to a string and an empty string means the row has no value.
 * The table pads every column to its widest cell and shows an empty value as "-". The CSV quotes
 * only fields that need it and ends each line with CRLF. The JSON document writes empty values as
 * null and numbers unquoted, and folds the five turtle columns into one object. GradeReportText
 * only picks the form, and no state is kept between calls except the column list built on first
 * use.
 */
#include "cli/grade/grade_report.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "cli/json_writer.h"
#include "machine/canvas.h"

namespace velkor {
namespace {

// An absent value gives the empty string, which every form treats as no value.
std::string Number(const std::optional<std::int64_t>& value) { return value ? std::to_string(*value) : ""; }

std::string Percent(const std::optional<std::int64_t>& pixels) {
    if (!pixels) return "";
    char text[32];
    // The result always has four decimals. The JSON form also emits this text as a raw number, so
    // it must stay a plain decimal.
    std::snprintf(text, sizeof text, "%.4f", PercentOfCanvas(*pixels));
    return text;
}

// index runs from 0 to 4 in the order of kTurtleStateNames. A row without a turtle state gives an
// empty cell.
std::string TurtleValue(const GradeRow& row, std::size_t index) {
    return row.turtle ? std::to_string((*row.turtle)[index]) : "";
}

struct Column {
    const char* name;
    std::function<std::string(const GradeRow&)> text;  // empty when the row has no value
};

// The report's columns in order: the table and CSV show them all, the JSON
// document the same values under the same names (the turtle variables in
// one object, as the turtle line names them).
const std::vector<Column>& Columns() {
    // Built once on the first call and shared by all three forms, so a column added here appears
    // in each. RowJson relies on the names "file", "verdict" and "message" and on the "turt"
    // prefix. A line of 0 means there is none, so it shows as "-" in the table and as null in the
    // JSON.
    static const std::vector<Column> columns = {
        {"file", [](const GradeRow& row) { return row.file; }},
        {"verdict", [](const GradeRow& row) { return std::string(VerdictName(row.verdict)); }},
        {"line", [](const GradeRow& row) { return row.line > 0 ? std::to_string(row.line) : ""; }},
        {"cycles", [](const GradeRow& row) { return Number(row.cycles); }},
        {"pixels", [](const GradeRow& row) { return Number(row.pixels); }},
        {"percent", [](const GradeRow& row) { return Percent(row.pixels); }},
        {"turtx", [](const GradeRow& row) { return TurtleValue(row, 0); }},
        {"turty", [](const GradeRow& row) { return TurtleValue(row, 1); }},
        {"turtd", [](const GradeRow& row) { return TurtleValue(row, 2); }},
        {"turtt", [](const GradeRow& row) { return TurtleValue(row, 3); }},
        {"turtc", [](const GradeRow& row) { return TurtleValue(row, 4); }},
        {"message", [](const GradeRow& row) { return row.message; }},
    };
    return columns;
}

// Newlines and tabs in a file name or message would break the table's rows.
std::string OnOneLine(std::string text) {
    // Only the table uses this. The CSV keeps newlines, inside quotes, instead.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

std::string Table(const GradeReport& report) {
    // Row 0 holds the header names, so the widths computed below account for them too.
    std::vector<std::vector<std::string>> cells{{}};
    for (const Column& column : Columns()) cells.front().push_back(column.name);
    for (const GradeRow& row : report.rows) {
        cells.emplace_back();
        for (const Column& column : Columns()) {
            const std::string text = OnOneLine(column.text(row));
            // An empty value shows as "-" so that every row keeps one visible cell per column and
            // stays aligned.
            cells.back().push_back(text.empty() ? "-" : text);
        }
    }
    std::vector<std::size_t> widths(Columns().size(), 0);
    for (const auto& line : cells)
        for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
    std::string out;
    for (const auto& line : cells) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            text += line[i];
            // Each cell except the last is padded to its column's width plus two spaces. For
            // example, in a column 7 wide (as "verdict" makes it), a "same" cell gets 5 spaces
            // after it.
            if (i + 1 < line.size()) text += std::string(widths[i] - line[i].size() + 2, ' ');
        }
        // Drops any trailing spaces, such as those a message ends with. A line made only of spaces
        // becomes empty, because npos + 1 wraps to 0.
        out += text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
    }
    return out;
}

std::string CsvField(const std::string& text) {
    // Only fields containing a comma, quote, CR or LF are quoted, and tabs pass through unchanged.
    // Inside quotes each quote is doubled, so the text a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Csv(const GradeReport& report) {
    std::string out;
    // Writes one record: the fields joined by commas and ended by CRLF, as RFC 4180 asks.
    auto line = [&](const std::function<std::string(const Column&)>& field) {
        std::string text;
        for (std::size_t i = 0; i < Columns().size(); ++i) text.append(i == 0 ? "" : ",").append(field(Columns()[i]));
        out += text + "\r\n";
    };
    // The header names are written unquoted, since none of them contains a character that needs
    // quoting.
    line([](const Column& column) { return std::string(column.name); });
    for (const GradeRow& row : report.rows) line([&](const Column& column) { return CsvField(column.text(row)); });
    return out;
}

std::string RowJson(const GradeRow& row) {
    JsonObject json;
    for (const Column& column : Columns()) {
        const std::string name = column.name;
        // The turtle columns are skipped here and written after the loop as one object.
        if (name.starts_with("turt")) continue;
        const std::string text = column.text(row);
        // Empty text becomes null, so an empty file name or message also comes out as null rather
        // than "".
        if (text.empty()) json.AddNull(name);
        else if (name == "file" || name == "verdict" || name == "message") json.Add(name, text);
        else json.AddJson(name, text);  // a number
    }
    // The turtle variables as one object, after the picture's columns.
    std::string turtle = "null";
    // With no turtle state the "turtle" key still appears, with the value null.
    if (row.turtle) {
        JsonObject object;
        for (std::size_t i = 0; i < kTurtleStateNames.size(); ++i)
            object.Add(kTurtleStateNames[i], static_cast<std::int64_t>((*row.turtle)[i]));
        turtle = object.Text();
    }
    json.AddJson("turtle", turtle);
    // "diff" holds the path of the written image, or null when none was written.
    if (row.diffImage.empty()) json.AddNull("diff");
    else json.Add("diff", row.diffImage);
    return json.Text();
}

std::string Json(const GradeReport& report) {
    JsonObject json;
    if (report.model) json.Add("model", *report.model);
    else json.AddNull("model");
    json.Add("exitStatus", report.exitStatus);
    if (report.error.empty()) {
        json.AddNull("error");
    } else {
        JsonObject error;
        error.Add("message", report.error);
        json.Add("error", error);
    }
    // Width and height are multiplied as int64 so the product cannot overflow int.
    json.Add("tolerance", report.tolerance).Add("canvasPixels", std::int64_t{kPixelWidth} * kPixelHeight);
    std::string rows = "[";
    // rows.size() is 1 only before the first row is appended, when rows is just "[". So the first
    // row gets a bare newline and every later row a comma first.
    for (const GradeRow& row : report.rows) rows.append(rows.size() == 1 ? "\n" : ",\n").append(RowJson(row));
    // An empty list closes as "[]" on one line.
    json.AddJson("submissions", rows + (report.rows.empty() ? "]" : "\n]"));
    return json.Text() + "\n";
}

}  // namespace

std::string GradeReportText(const GradeReport& report, ReportFormat format) {
    switch (format) {
    case ReportFormat::Table: return Table(report);
    case ReportFormat::Csv: return Csv(report);
    case ReportFormat::Json: return Json(report);
    }
    // Reached only for a value outside the enum, and gives empty text.
    return {};
}

}  // namespace velkor

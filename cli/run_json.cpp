/*
 * Builds the one JSON document of velkor-cli run from a RunJsonFacts value, using JsonObject to
 * write each member. RunJson adds the members in a fixed order and writes null for any part that
 * is absent. It takes the turtle from TurtleJson, the error from ErrorJson and the variables from
 * VariablesJson. Each error-report line is split at kReportNumberColumn into a number and its
 * text, and BlamedLine takes the number from the last line. Two lookup tables map run ends to
 * status names and turtle member names to turtle addresses.
 */
#include "cli/run_json.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "cli/json_writer.h"

namespace velkor {
namespace {

// RunStatusName searches this table in order, so a RunEnd value missing from it comes out as
// "unknown".
constexpr std::pair<RunEnd, const char*> kRunStatusNames[] = {
    {RunEnd::Finished, "finished"},           {RunEnd::Stopped, "stopped"},
    {RunEnd::CycleLimit, "cycle limit"},      {RunEnd::Halted, "halted"},
    {RunEnd::RunTimeError, "run-time error"}, {RunEnd::StackOverflow, "stack overflow"},
    {RunEnd::NotStarted, "not started"},
};

// The order here is the order of the members in the "turtle" object.
constexpr std::pair<const char*, int> kTurtleNames[] = {
    {"turtx", TurtleAddress::X},         {"turty", TurtleAddress::Y},      {"turtd", TurtleAddress::Direction},
    {"turtt", TurtleAddress::Thickness}, {"turtc", TurtleAddress::Colour},
};

// A report line is its number in a fixed column, then the program text.
int ReportLineNumber(const std::string& line) {
    // The column is clamped to the line's length, so a short line is parsed whole and never read
    // past its end.
    const std::size_t column = std::min(line.size(), static_cast<std::size_t>(kReportNumberColumn));
    int number = 0;
    // If the column does not start with a number, from_chars parses nothing and the number stays
    // 0.
    std::from_chars(line.data(), line.data() + column, number);
    return number;
}

JsonObject ReportLineJson(const std::string& line) {
    const std::size_t column = std::min(line.size(), static_cast<std::size_t>(kReportNumberColumn));
    JsonObject json;
    // The text is everything after the number column; it is empty when the line is no longer than
    // the column.
    json.Add("number", ReportLineNumber(line)).Add("text", std::string_view(line).substr(column));
    return json;
}

JsonObject ErrorJson(const RunJsonError& error) {
    JsonObject json;
    json.Add("message", error.message);
    // With no report, a report without lines, or a last line that gives no number, the line is 0
    // and is written as null.
    const int line = error.report ? BlamedLine(*error.report) : 0;
    if (line > 0) json.Add("line", line);
    else json.AddNull("line");
    std::vector<JsonObject> lines;
    if (error.report) {
        json.Add("title", error.report->title).Add("label", error.report->label);
        for (const std::string& text : error.report->lines) lines.push_back(ReportLineJson(text));
    } else {
        // Title and label are null rather than left out, so every error object has the same
        // members.
        json.AddNull("title").AddNull("label");
    }
    // "lines" is always present; it is an empty array when there is no report.
    return json.AddArray("lines", lines);
}

std::string VariablesJson(const std::vector<VariableRow>& rows) {
    std::string array = "[";
    for (const VariableRow& row : rows) {
        JsonObject json;
        json.Add("scope", row.scope).Add("name", row.name).Add("value", row.value);
        // The array holds only "[" until the first element is appended, so every element except
        // the first gets a comma before it.
        array.append(array.size() == 1 ? "" : ",").append(json.Text());
    }
    return array + "]";
}

}  // namespace

std::string RunStatusName(RunEnd end) {
    for (const auto& [runEnd, name] : kRunStatusNames)
        if (runEnd == end) return name;
    return "unknown";
}

int BlamedLine(const ErrorReport& report) {
    // The last report line names the blamed program line; an empty report gives 0.
    return report.lines.empty() ? 0 : ReportLineNumber(report.lines.back());
}

std::string TurtleJson(const MachineState& state) {
    JsonObject turtle;
    for (const auto& [name, address] : kTurtleNames) turtle.Add(name, static_cast<std::int64_t>(state.Turtle(address)));
    return turtle.Text();
}

std::string RunJson(const RunJsonFacts& facts) {
    JsonObject json;
    json.Add("status", facts.status).Add("exitStatus", facts.exitStatus);
    // AddJson inserts prepared JSON text as it stands, so "null" is written as a JSON null and not
    // as a string.
    json.AddJson("turtle", facts.state != nullptr ? TurtleJson(*facts.state) : "null");
    json.Add("cycles", facts.cycles);
    if (facts.error) json.Add("error", ErrorJson(*facts.error));
    else json.AddNull("error");
    // An empty file name, meaning no image was written, is written as null.
    if (!facts.imageFile.empty()) json.Add("image", facts.imageFile);
    else json.AddNull("image");
    json.AddJson("variables", facts.variables ? VariablesJson(*facts.variables) : "null");
    return json.Text();
}

}  // namespace velkor

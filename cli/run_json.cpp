#include "cli/run_json.h"

#include <charconv>
#include <utility>

#include "cli/json_writer.h"

namespace velkor {
namespace {

constexpr std::pair<RunEnd, const char*> kRunStatusNames[] = {
    {RunEnd::Finished, "finished"},           {RunEnd::Stopped, "stopped"},
    {RunEnd::CycleLimit, "cycle limit"},      {RunEnd::Halted, "halted"},
    {RunEnd::RunTimeError, "run-time error"}, {RunEnd::StackOverflow, "stack overflow"},
    {RunEnd::NotStarted, "not started"},
};

JsonObject TurtleJson(const MachineState& state) {
    JsonObject turtle;
    turtle.Add("x", state.Turtle(TurtleAddress::X))
        .Add("y", state.Turtle(TurtleAddress::Y))
        .Add("direction", state.Turtle(TurtleAddress::Direction))
        .Add("thickness", state.Turtle(TurtleAddress::Thickness))
        .Add("colour", state.Turtle(TurtleAddress::Colour));
    return turtle;
}

// A report line is its number in a fixed column, then the program text.
JsonObject ReportLineJson(const std::string& line) {
    const std::size_t column = std::min(line.size(), static_cast<std::size_t>(kReportNumberColumn));
    int number = 0;
    std::from_chars(line.data(), line.data() + column, number);
    JsonObject json;
    json.Add("number", number).Add("text", std::string_view(line).substr(column));
    return json;
}

JsonObject ErrorJson(const RunJsonFacts& facts) {
    JsonObject error;
    error.Add("message", facts.errorMessage);
    if (!facts.report) return error;
    std::vector<JsonObject> lines;
    for (const std::string& line : facts.report->lines) lines.push_back(ReportLineJson(line));
    error.Add("title", facts.report->title).Add("label", facts.report->label).AddArray("lines", lines);
    return error;
}

}  // namespace

std::string RunStatusName(RunEnd end) {
    for (const auto& [runEnd, name] : kRunStatusNames)
        if (runEnd == end) return name;
    return "unknown";
}

std::string RunJson(const RunJsonFacts& facts) {
    JsonObject json;
    json.Add("status", facts.status).Add("exitStatus", facts.exitStatus);
    if (facts.state != nullptr) json.Add("turtle", TurtleJson(*facts.state));
    else json.AddNull("turtle");
    json.Add("cycles", facts.cycles);
    if (!facts.errorMessage.empty()) json.Add("error", ErrorJson(facts));
    else json.AddNull("error");
    if (!facts.imageFile.empty()) json.Add("image", facts.imageFile);
    else json.AddNull("image");
    return json.Text();
}

}  // namespace velkor

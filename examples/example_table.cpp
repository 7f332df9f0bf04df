#include "examples/example_table.h"

#include <stdexcept>
#include <string_view>

#include "examples/example_sources.h"
#include "examples/factory_source.h"

namespace velkor {

namespace {

// Writes the "\n"-ended lines of text into lines[1..size-1]; lines beyond
// the table's room are dropped (the tests keep every text inside it).
template <std::size_t N>
void FillLines(std::string_view text, std::array<std::string, N>& lines) {
    std::size_t line = 1;
    while (!text.empty() && line < N) {
        const std::size_t end = text.find('\n');
        lines[line++] = std::string(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

// Lines 1..count without the empty lines at the end; one line at least.
template <std::size_t N>
std::vector<std::string> TrimmedLines(const std::array<std::string, N>& lines) {
    std::size_t last = N - 1;
    while (last > 1 && lines[last].empty()) --last;
    return std::vector<std::string>(lines.begin() + 1, lines.begin() + static_cast<long>(last) + 1);
}

ExampleTable BuildExampleTable() {
    ExampleTable table;  // every string starts empty
    for (int k = 0; k <= kLastExample; ++k) {
        table[k][0] = kExampleSources[k].title;
        FillLines(kExampleSources[k].text, table[k]);
    }
    return table;
}

FactoryLines BuildFactoryLines() {
    FactoryLines lines;
    FillLines(kFactorySource, lines);
    return lines;
}

}  // namespace

const ExampleTable& exampleTable() {
    static const ExampleTable table = BuildExampleTable();
    return table;
}

const FactoryLines& factoryLines() {
    static const FactoryLines lines = BuildFactoryLines();
    return lines;
}

std::vector<std::string> ExampleProgramLines(int entry) {
    if (entry < kSkeletonEntry || entry > kLastExample) {
        throw std::out_of_range("no built-in program number " + std::to_string(entry));
    }
    return TrimmedLines(exampleTable()[entry]);
}

std::vector<std::string> FactoryProgramLines() { return TrimmedLines(factoryLines()); }

}  // namespace velkor

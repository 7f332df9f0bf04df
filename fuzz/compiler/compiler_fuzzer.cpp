// libFuzzer target: the first byte picks the four compile options, the rest
// is program text. Every view of the compilation and the error report are
// built in full, so their reads of the tables are exercised too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compiler/compile_source.h"
#include "compiler/compiler.h"
#include "diagnostics/analysis_tables.h"
#include "diagnostics/error_report.h"

namespace {

using namespace velkor;

CompileOptions OptionsFrom(std::uint8_t bits) {
    CompileOptions options;
    options.integerRef = (bits & 1) != 0;
    options.machine.returnStack = (bits & 2) == 0;
    options.machine.heapControlStack = (bits & 4) == 0;
    options.machine.methodRegister = (bits & 8) == 0;
    return options;
}

std::size_t TouchEveryCell(const TableView& view) {
    std::size_t characters = 0;
    for (int column = 0; column < view.ColumnCount(); ++column) characters += view.Heading(column).size();
    for (int row = 0; row < view.RowCount(); ++row)
        for (int column = 0; column < view.ColumnCount(); ++column) characters += view.Cell(row, column).size();
    return characters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    static Compilation compilation;  // reused, as the window reuses its compiler; every table is rebuilt
    const bool ok = compilation.Recompile(text, OptionsFrom(data[0]));
    const Compiler& compiler = compilation.compiler();
    const auto& reports = compilation.reports();

    AnalysisViews views(compiler);
    views.Refresh();
    volatile std::size_t sink = TouchEveryCell(views.pcode);
    for (const auto& table : views.Tables()) sink = sink + TouchEveryCell(*table.view);
    if (!ok) {
        const int position = reports.empty() ? compiler.errorPosition() : reports.front().position;
        sink = sink + ErrorReportText(BuildErrorReport(compiler, position, compiler.errorText(), ErrorKind::CompileTime)).size();
    }
    // A run-time error may name any PCode line.
    for (int line : {0, 1, compiler.pcodeLineCount(), compiler.pcodeLineCount() + 1})
        sink = sink + ErrorReportText(BuildErrorReport(compiler, line, "Run-time error", ErrorKind::RunTime)).size();
    return 0;
}

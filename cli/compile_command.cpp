// velkor-cli compile FILE.tgj [options]: compiles a program and prints its
// PCode listing and analysis tables or writes its PCode file.
#include <iostream>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "diagnostics/analysis_tables.h"
#include "files/pcode_file.h"

namespace velkor {
namespace {

// The parsed form of the compile command. An empty listing means no listing is printed, and an
// empty pcodeFile means no PCode file is written.
struct CompileCommand {
    std::string programFile;
    CompileOptions options;
    std::optional<PCodeDisplay> listing;
    bool tables = false;
    std::string pcodeFile;
};

// Empty on success, else the usage error.
std::string ParseCompileCommand(const CliArgs& args, CompileCommand& command) {
    // The lambda returns true for each option it recognises, even one with a bad value;
    // ParseCommandLine then returns the error it set.
    auto takeOption = [&command](const CliArgs& all, std::size_t& i, std::string& error) {
        const std::string& arg = all[i];
        std::string value;
        if (arg == "--tables") {
            command.tables = true;
        } else if (arg == "--listing") {
            command.listing = PCodeDisplay{};
        } else if (arg.starts_with("--listing=")) {
            // 10 is the length of "--listing=", so the notation text is what follows the equals
            // sign.
            command.listing = ParsePCodeNotation(std::string_view(arg).substr(10));
            if (!command.listing) error = "unknown listing notation \"" + arg.substr(10) + "\"";
        } else if (TakeValueOption(all, i, "pcode", value, error)) {
            command.pcodeFile = value;
        } else {
            return false;
        }
        return true;
    };
    return ParseProgramCommand(args, command.programFile, command.options, takeOption);
}

// Newlines inside a cell (from comments spanning lines) would split a row.
std::string PrintableRow(std::string row) {
    // Carriage returns are replaced as well as newlines, so a row ending "\r\n" inside a cell
    // still prints on one line.
    for (char& c : row)
        if (c == '\r' || c == '\n') c = ' ';
    return row;
}

void PrintTable(const TableView& view, std::ostream& out) {
    out << PrintableRow(TabSeparated(HeadingCells(view))) << "\n";
    for (int row = 0; row < view.RowCount(); ++row) out << PrintableRow(TabSeparated(RowCells(view, row))) << "\n";
}

void PrintListing(PCodeListing& listing, PCodeDisplay display, std::ostream& out) {
    // The display is set before ShowPCodeListing is called, and the rows are read only after both.
    listing.SetDisplay(display);
    listing.ShowPCodeListing();
    for (int row = 0; row < listing.RowCount(); ++row) out << TabSeparated(RowCells(listing, row)) << "\n";
}

void PrintTables(const AnalysisViews& views, std::ostream& out) {
    for (const AnalysisViews::Named& table : views.Tables()) {
        out << "== " << table.name << " ==\n";
        PrintTable(*table.view, out);
    }
}

}  // namespace

int RunCompileCommand(const CliArgs& args) {
    CompileCommand command;
    if (const std::string error = ParseCompileCommand(args, command); !error.empty()) return UsageError(error);
    auto compilation = ReadAndCompileForCli(command.programFile, command.options);
    if (!compilation) return kExitNoInput;
    Compiler& compiler = compilation->compiler();
    AnalysisViews views(compiler);
    // The views are refreshed before any of them is printed.
    views.Refresh();
    // The listing and tables are printed even when the compile failed, so the part that was built
    // can still be inspected.
    if (command.listing) PrintListing(views.pcode, *command.listing, std::cout);
    if (command.tables) PrintTables(views, std::cout);
    // Standard output is flushed before the error goes to standard error, so the listing comes out
    // ahead of the error when both streams share a terminal.
    std::cout.flush();
    if (!compilation->ok()) {
        PrintCompileError(*compilation, std::cerr);
        return kExitCompileError;
    }
    // The PCode file is written only after a successful compile.
    if (!command.pcodeFile.empty()) {
        const std::string failure = WritePCodeFile(command.pcodeFile, compiler);
        if (!failure.empty()) {
            std::cerr << "velkor-cli: " << failure << "\n";
            return kExitCantCreate;
        }
    }
    return kExitOk;
}

}  // namespace velkor

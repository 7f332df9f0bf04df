// velkor-cli format FILE.tgj [--comments=0|1|2|3] [--spacing=0|1]: prints
// the program as the autoformatter lays it out (comment mode 0 and standard
// spacing unless chosen otherwise). Like the editor's autoformat, a lexical
// error or a missing main is reported, and a program whose parse fails is
// formatted up to the line before the failing statement.
#include <iostream>

#include "autoformat/format_lexemes.h"
#include "cli/cli_common.h"
#include "cli/commands.h"
#include "files/program_file.h"

namespace velkor {
namespace {

struct FormatCommand {
    std::string programFile;
    CompileOptions options;
    AutoFormatOptions format;
};

// The number in value if it is a single digit from 0 to max.
std::optional<int> ModeNumber(const std::string& value, int max) {
    if (value.size() != 1 || value[0] < '0' || value[0] > '0' + max) return std::nullopt;
    return value[0] - '0';
}

// Empty on success, else the usage error.
std::string ParseFormatCommand(const CliArgs& args, FormatCommand& command) {
    auto takeMode = [&](const CliArgs& a, std::size_t& i, std::string& error) {
        std::string value;
        if (TakeValueOption(a, i, "comments", value, error)) {
            if (!error.empty()) return true;
            const auto mode = ModeNumber(value, 3);
            if (!mode) error = "--comments must be 0, 1, 2 or 3, not \"" + value + "\"";
            else command.format.commentMode = static_cast<CommentMode>(*mode);
            return true;
        }
        if (TakeValueOption(a, i, "spacing", value, error)) {
            if (!error.empty()) return true;
            const auto mode = ModeNumber(value, 1);
            if (!mode) error = "--spacing must be 0 or 1, not \"" + value + "\"";
            else command.format.spacingMode = static_cast<SpacingMode>(*mode);
            return true;
        }
        return false;
    };
    return ParseProgramCommand(args, command.programFile, command.options, takeMode);
}

}  // namespace

int RunFormatCommand(const CliArgs& args) {
    FormatCommand command;
    if (const std::string error = ParseFormatCommand(args, command); !error.empty()) return UsageError(error);
    auto lines = ReadProgramForCli(command.programFile);
    if (!lines) return kExitNoInput;
    const std::vector<std::string> original = *lines;

    // The autoformatter compiles without reporting the parser's errors;
    // only a lexical error and a missing main reach the report.
    CompileOptions options = command.options;
    options.reportParseErrors = false;
    Compilation compilation = Compile(std::move(*lines), options);
    Compiler& compiler = compilation.compiler();
    const bool ok = compilation.ok();

    const FormatOutput output = FormatCompiledProgram(compiler, ok, command.format, original);
    // Printed as a save would write it: without empty lines at the end.
    const std::vector<std::string>& result = output.changed ? output.lines : original;
    for (std::size_t i = 0; i < SavedLineCount(result); ++i) std::cout << result[i] << "\n";
    std::cout.flush();
    if (!output.error.empty()) std::cerr << "velkor-cli: " << output.error << "\n";
    if (ok) return output.error.empty() ? kExitOk : kExitCompileError;
    if (!compilation.reports().empty()) {
        PrintCompileError(compilation, std::cerr);
    } else {
        std::cerr << "velkor-cli: the program does not compile, so it was formatted only up to the line "
                     "before the failing statement\n";
    }
    return kExitCompileError;
}

}  // namespace velkor

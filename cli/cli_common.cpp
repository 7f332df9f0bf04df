#include "cli/cli_common.h"

#include <iostream>


namespace velkor {

const char* const kCliUsage =
    "usage: velkor-cli compile FILE.tgj [--integer-ref] [--no-return-stack] [--no-heap-stack]\n"
    "                          [--no-method-register] [--listing[=decasm|hexasm|dec|hex]]\n"
    "                          [--tables] [--pcode OUT.tgc]\n"
    "       velkor-cli run FILE.tgj [options]\n"
    "       velkor-cli format FILE.tgj [options]\n";

int UsageError(const std::string& message) {
    std::cerr << "velkor-cli: " << message << "\n" << kCliUsage;
    return kExitUsage;
}

bool TakeValueOption(const CliArgs& args, std::size_t& i, std::string_view name, std::string& value,
                     std::string& error) {
    const std::string_view arg = args[i];
    if (!arg.starts_with("--") || !arg.substr(2).starts_with(name)) return false;
    const std::string_view rest = arg.substr(2 + name.size());
    if (rest.starts_with("=")) {
        value = std::string(rest.substr(1));
    } else if (!rest.empty()) {
        return false;  // a longer option name
    } else if (i + 1 < args.size()) {
        value = args[++i];
    } else {
        error = "option --" + std::string(name) + " needs a value";
        return true;
    }
    if (value.empty()) error = "option --" + std::string(name) + " needs a value";
    return true;
}

bool TakeCompileOption(std::string_view arg, CompileOptions& options) {
    if (arg == "--integer-ref") options.integerRef = true;
    else if (arg == "--no-return-stack") options.machine.returnStack = false;
    else if (arg == "--no-heap-stack") options.machine.heapControlStack = false;
    else if (arg == "--no-method-register") options.machine.methodRegister = false;
    else return false;
    return true;
}

std::string ParseProgramCommand(const CliArgs& args, std::string& programFile, CompileOptions& options,
                                const OptionTaker& takeOption) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        if (TakeCompileOption(arg, options)) continue;
        if (takeOption(args, i, error)) {
            if (!error.empty()) return error;
        } else if (arg.starts_with("-") && arg != "-") {
            return "unknown option \"" + arg + "\"";
        } else if (programFile.empty()) {
            programFile = arg;
        } else {
            return "more than one program file given";
        }
    }
    if (programFile.empty()) return "no program file given";
    return {};
}

std::optional<Compilation> ReadAndCompileForCli(const std::string& path, const CompileOptions& options) {
    auto lines = ReadProgramForCli(path);
    if (!lines) return std::nullopt;
    return Compile(std::move(*lines), options);
}

void PrintErrorReport(const ErrorReport& report, std::ostream& out) { out << ErrorReportText(report); }

void PrintCompileError(const Compilation& compilation, std::ostream& out) {
    const Compiler& compiler = compilation.compiler();
    const auto& reports = compilation.reports();
    if (!reports.empty()) {
        const LinesHost::Report& first = reports.front();
        PrintErrorReport(BuildErrorReport(compiler, first.position, first.message, first.kind), out);
    } else {
        PrintErrorReport(
            BuildErrorReport(compiler, compiler.errorPosition(), compiler.errorText(), ErrorKind::CompileTime), out);
    }
}

}  // namespace velkor

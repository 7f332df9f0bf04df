/*
 * Turns velkor-cli's arguments into settings, reads and compiles the program file, and prints
 * compile errors. ParseCommandLine checks each option against the command's table in
 * FindCliCommand, gives the shared compile options to TakeCompileOption, and gives the rest to the
 * command's OptionTaker. TakeValueOption and ParseWholeNumber are what those takers use to read
 * "--name VALUE" options and their numbers. CompileErrorOf picks the first host report if there is
 * one, else the compiler's own error.
 */
#include "cli/cli_common.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <set>

#include "cli/help/cli_options.h"

namespace velkor {

const char* const kCliUsage =
    "usage: velkor-cli compile FILE.tgj [--integer-ref] [--no-return-stack] [--no-heap-stack]\n"
    "                          [--no-method-register] [--listing[=decasm|hexasm|dec|hex]]\n"
    "                          [--tables] [--pcode OUT.tgc]\n"
    "       velkor-cli run FILE.tgj [options]\n"
    "       velkor-cli format FILE.tgj [options]\n"
    "       velkor-cli grade MODEL.tgj SUBMISSION.tgj... [options]\n";

namespace {

// A lone "-" is not an option, so it is kept as an operand.
bool IsOption(std::string_view arg) { return arg.starts_with("-") && arg != "-"; }

}  // namespace

int UsageError(const std::string& message) {
    std::cerr << "velkor-cli: " << message << "\n" << kCliUsage;
    return kExitUsage;
}

bool TakeValueOption(const CliArgs& args, std::size_t& i, std::string_view name, std::string& value,
                     std::string& error) {
    const std::string_view arg = args[i];
    // The name must follow "--" directly: for name "pcode", "--pcode", "--pcode=x" and "--pcodex"
    // get past this test, and the next tests sort them apart.
    if (!arg.starts_with("--") || !arg.substr(2).starts_with(name)) return false;
    const std::string_view rest = arg.substr(2 + name.size());
    if (rest.starts_with("=")) {
        value = std::string(rest.substr(1));
    } else if (!rest.empty()) {
        // For example "--pcodex" when name is "pcode": it is left for another option to take.
        return false;  // a longer option name
    } else if (i + 1 < args.size()) {
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // "--".
        value = args[++i];
    } else {
        error = "option --" + std::string(name) + " needs a value";
        return true;
    }
    // "--name=" and an empty next argument both count as a missing value; true is still returned
    // so the caller reports the error instead of "unknown option".
    if (value.empty()) error = "option --" + std::string(name) + " needs a value";
    return true;
}

bool ParseWholeNumber(const std::string& text, std::int64_t minimum, std::int64_t& value) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading '+' or space; "12a" fails because ptr stops short of end, empty
    // text fails with invalid_argument, and a number beyond int64 fails with result_out_of_range.
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc{} || ptr != end || number < minimum) return false;
    value = number;
    return true;
}

// Only exact matches count, so "--integer-ref=1" is not a compile option here.
bool TakeCompileOption(std::string_view arg, CompileOptions& options) {
    if (arg == "--integer-ref") options.integerRef = true;
    else if (arg == "--no-return-stack") options.machine.returnStack = false;
    else if (arg == "--no-heap-stack") options.machine.heapControlStack = false;
    else if (arg == "--no-method-register") options.machine.methodRegister = false;
    else return false;
    return true;
}

std::string ParseCommandLine(std::string_view commandName, const CliArgs& args, std::vector<std::string>& operands,
                             CompileOptions& options, const OptionTaker& takeOption) {
    const CliCommand* command = FindCliCommand(commandName);
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        // When the command name is not in the table, command is null, so every option is reported
        // as unknown.
        const CliOption* option = IsOption(arg) && command != nullptr ? FindCliOption(*command, arg) : nullptr;
        if (IsOption(arg) && option == nullptr) return "unknown option \"" + arg + "\"";
        // A second value would silently replace the first.
        if (option != nullptr && !option->value.empty() && !given.insert(option->name).second)
            return "option " + std::string(option->name) + " given more than once";
        // Compile options are checked before takeOption, so a command's taker never sees them.
        if (TakeCompileOption(arg, options)) continue;
        // The taker may move i past a value it used, so the loop's ++i then skips that value.
        if (takeOption(args, i, error)) {
            if (!error.empty()) return error;
        } else if (IsOption(arg)) {
            return "unknown option \"" + arg + "\"";
        } else {
            operands.push_back(arg);
        }
    }
    return {};
}

std::string ParseProgramCommand(std::string_view commandName, const CliArgs& args, std::string& programFile,
                                CompileOptions& options, const OptionTaker& takeOption) {
    std::vector<std::string> operands;
    if (std::string error = ParseCommandLine(commandName, args, operands, options, takeOption); !error.empty())
        return error;
    // The command needs exactly one operand: for example "run a.tgj b.tgj" fails here.
    if (operands.empty()) return "no program file given";
    if (operands.size() > 1) return "more than one program file given";
    programFile = operands.front();
    return {};
}

bool HasSwitch(const CliArgs& args, std::string_view name) {
    // Only an exact match counts: "--json=1" is not found.
    return std::find(args.begin(), args.end(), name) != args.end();
}

std::optional<Compilation> ReadAndCompileForCli(const std::string& path, const CompileOptions& options) {
    auto lines = ReadProgramForCli(path);
    // ReadProgramForCli has already printed why the file could not be read.
    if (!lines) return std::nullopt;
    return Compile(std::move(*lines), options);
}

void PrintErrorReport(const ErrorReport& report, std::ostream& out) { out << ErrorReportText(report); }

CliCompileError CompileErrorOf(const Compilation& compilation) {
    const Compiler& compiler = compilation.compiler();
    const auto& reports = compilation.reports();
    // A report gathered by the host during compiling comes before the compiler's own error text.
    if (!reports.empty()) {
        const LinesHost::Report& first = reports.front();
        return {first.message, BuildErrorReport(compiler, first.position, first.message, first.kind)};
    }
    return {compiler.errorText(),
            BuildErrorReport(compiler, compiler.errorPosition(), compiler.errorText(), ErrorKind::CompileTime)};
}

void PrintCompileError(const Compilation& compilation, std::ostream& out) {
    PrintErrorReport(CompileErrorOf(compilation).report, out);
}

}  // namespace velkor

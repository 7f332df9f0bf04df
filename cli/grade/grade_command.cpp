// velkor-cli grade MODEL.tgj SUBMISSION.tgj... [options]: runs a model
// solution and every submission headless, compares each drawing and final
// turtle state with the model's, and prints one row per submission.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/grade/grade_pool.h"
#include "cli/grade/grade_report.h"

namespace velkor {
namespace {

// The parsed grade command. Its operands hold at least the model and one submission once
// ParseGradeCommand has succeeded.
struct GradeCommand {
    std::vector<std::string> operands;  // the model, then the submissions
    GradeSettings settings;
    bool csv = false;
    bool json = false;
    std::int64_t jobs = 0;  // 0: one per core
};

// Takes one of grade's own options at args[i].
bool TakeGradeOption(const CliArgs& args, std::size_t& i, std::string& error, GradeCommand& command) {
    const std::string& arg = args[i];
    std::string value;
    std::int64_t number = 0;
    // The error.empty() check keeps a "needs a value" error from TakeValueOption in place. After a
    // failed parse, number stays 0, but the error that is set makes the whole command line fail.
    auto number_of = [&](const char* option, std::int64_t minimum) {
        if (error.empty() && !ParseWholeNumber(value, minimum, number))
            error = std::string(option) + (minimum == 0 ? " needs a number of 0 or more" : " needs a positive number");
        return number;
    };
    if (arg == "--csv") {
        command.csv = true;
    } else if (arg == "--json") {
        command.json = true;
    } else if (TakeValueOption(args, i, "diff-dir", value, error)) {
        command.settings.diffDir = value;
    } else if (TakeValueOption(args, i, "tolerance", value, error)) {
        command.settings.tolerance = number_of("--tolerance", 0);
    } else if (TakeValueOption(args, i, "jobs", value, error)) {
        command.jobs = number_of("--jobs", 1);
    } else if (TakeValueOption(args, i, "max-cycles", value, error)) {
        command.settings.maxCycles = number_of("--max-cycles", 1);
    } else if (TakeValueOption(args, i, "time-limit", value, error)) {
        // The limit is capped at 86400 seconds before the cast to int, so a huge value cannot
        // overflow.
        command.settings.timeLimitSeconds = static_cast<int>(std::min<std::int64_t>(number_of("--time-limit", 1), 86400));
    } else {
        return false;
    }
    return true;
}

std::string ParseGradeCommand(const CliArgs& args, GradeCommand& command) {
    std::string error = ParseCommandLine("grade", args, command.operands, command.settings.options,
                                         [&](const CliArgs& a, std::size_t& i, std::string& optionError) {
                                             return TakeGradeOption(a, i, optionError, command);
                                         });
    if (!error.empty()) return error;
    // The two output formats cannot both be used, so giving both is a usage error.
    if (command.csv && command.json) return "--csv and --json cannot be given together";
    if (command.operands.empty()) return "no model solution given";
    // Operands are the model then the submissions, so fewer than two means no submission was
    // given.
    if (command.operands.size() < 2) return "no submission given";
    return {};
}

ReportFormat FormatOf(const GradeCommand& command) {
    return command.json ? ReportFormat::Json : command.csv ? ReportFormat::Csv : ReportFormat::Table;
}

// Why the model cannot be graded against; empty when it ran to its end.
std::string ModelFailure(const GradedRun& model) {
    const GradeRow& row = model.row;
    const std::string where = row.line > 0 ? "line " + std::to_string(row.line) + ": " : "";
    // For the model, Same means it ran to its end. Differs is listed with the run failures because
    // the model has nothing to differ from.
    switch (row.verdict) {
    case Verdict::Same: return {};
    case Verdict::Unreadable: return row.message;
    case Verdict::CompileError: return "the model solution " + row.file + " does not compile: " + where + row.message;
    case Verdict::RunTimeError:
    case Verdict::CycleLimit:
    case Verdict::Differs: return "the model solution " + row.file + " does not run to its end: " + where + row.message;
    }
    // Reached only for a verdict value outside the cases above.
    return row.message;
}

// A diff image per submission, named after it; a name met before gets a
// number, so that no image replaces another.
std::vector<std::string> DiffPaths(const std::vector<std::string>& files, const std::string& diffDir) {
    std::vector<std::string> paths(files.size());
    // With no diff folder, every path stays empty.
    if (diffDir.empty()) return paths;
    std::map<std::string, int> uses;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string stem = std::filesystem::path(files[i]).stem().string();
        if (stem.empty() || stem == "-") stem = "submission";
        const int use = ++uses[stem];
        // For example "a/sq.tgj" and "b/sq.tgj" become sq.png and sq-2.png.
        const std::string name = use == 1 ? stem : stem + "-" + std::to_string(use);
        paths[i] = (std::filesystem::path(diffDir) / (name + ".png")).string();
    }
    return paths;
}

// A bar on standard error, only when it is a terminal.
class ProgressBar {
public:
    explicit ProgressBar(std::size_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        // The line is overwritten with spaces wider than the bar and its count, so the report
        // printed next starts on a clear line.
        if (shown_) std::cerr << "\r" << std::string(kWidth + 30, ' ') << "\r" << std::flush;
    }
    void Show(std::size_t done) const {
        if (!shown_) return;
        // With total 12 and done 3, 3*40/12 gives 10 '#' marks. A total of 0 shows a full bar
        // instead of dividing by zero.
        const std::size_t filled = total_ == 0 ? kWidth : done * kWidth / total_;
        std::cerr << "\rgrading [" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << done
                  << "/" << total_ << std::flush;
    }

private:
    static constexpr std::size_t kWidth = 40;
    std::size_t total_;
    bool shown_;
};

int Finish(const GradeReport& report, const GradeCommand& command) {
    std::cout << GradeReportText(report, FormatOf(command)) << std::flush;
    return report.exitStatus;
}

int FailBeforeGrading(GradeReport report, const GradeCommand& command, int status) {
    std::cerr << "velkor-cli: " << report.error << "\n";
    report.exitStatus = status;
    // The message always goes to standard error; only JSON output also gets the report on standard
    // output.
    if (!command.json) return status;
    return Finish(report, command);
}

}  // namespace

int RunGradeCommand(const CliArgs& args) {
    GradeCommand command;
    if (const std::string error = ParseGradeCommand(args, command); !error.empty()) {
        // A JSON caller gets a JSON report even for a usage error. csv is cleared because both
        // switches may have been given, and the usage text still follows on standard error.
        if (HasSwitch(args, "--json")) {
            command.json = true;
            command.csv = false;
            Finish({std::nullopt, kExitUsage, error, command.settings.tolerance, {}}, command);
        }
        return UsageError(error);
    }
    const std::string& modelFile = command.operands.front();
    GradeReport report{modelFile, kExitOk, {}, command.settings.tolerance, {}};
    // The model runs first, in a process of its own, and every submission is compared with its
    // result.
    const GradedRun model = RunModelInProcess(modelFile, command.settings);
    report.error = ModelFailure(model);
    if (!report.error.empty()) return FailBeforeGrading(report, command, kExitNoInput);

    std::error_code failure;
    // The folder is created only when one was given, so failure stays clear otherwise.
    if (!command.settings.diffDir.empty()) std::filesystem::create_directories(command.settings.diffDir, failure);
    if (failure) {
        report.error = "Cannot create folder \"" + command.settings.diffDir + "\": " + failure.message();
        return FailBeforeGrading(report, command, kExitCantCreate);
    }

    const std::vector<std::string> submissions(command.operands.begin() + 1, command.operands.end());
    // At most 256 processes are used. hardware_concurrency may return 0, so at least one is used.
    const int jobs = static_cast<int>(command.jobs > 0 ? std::min<std::int64_t>(command.jobs, 256)
                                                       : std::max(1u, std::thread::hardware_concurrency()));
    {
        const ProgressBar bar(submissions.size());
        report.rows = GradeInProcesses(submissions, DiffPaths(submissions, command.settings.diffDir), model,
                                       command.settings, jobs, [&](std::size_t done) { bar.Show(done); });
    }
    // One submission that is not Same is enough to change the exit status.
    for (const GradeRow& row : report.rows)
        if (row.verdict != Verdict::Same) report.exitStatus = kExitNotAllSame;
    return Finish(report, command);
}

}  // namespace velkor

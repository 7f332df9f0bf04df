// Whole velkor-cli runs of programs that draw a great deal: 4 million short
// lines, 4 million long ones, and 20,000 polygons of 1000 points each (160 MB
// of points, twice the room of the drawing's vector copy), headless and
// saved as PNG, BMP or SVG. Each run is a child process; the counters give its peak memory
// (the largest resident size) in MB and its CPU time. A PNG needs no vector copy of the
// drawing, so its runs should take little more time or memory than the
// headless ones; an SVG's copy is bounded, so the polygons give it up.
// A run that saves its picture is paired with a headless run of the same
// program in each iteration (so a busy moment of a shared machine hits
// both), and "vs_headless" is the median of the per-iteration ratios of
// their CPU times. VELKOR_CLI names another velkor-cli to measure (an
// older build, for a before-and-after comparison).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Lines(int length, int turn) {
    return "Program Lines\n{\n  void main()\n  {\n    int i;\n    noupdate();\n"
           "    for (i = 0; i < 4000000; i++)\n    {\n      forward(" + std::to_string(length) +
           ");\n      right(" + std::to_string(turn) + ");\n    }\n  }\n}\n";
}

constexpr const char* kPolygons =
    "Program Polygons\n{\n  void main()\n  {\n    int i;\n    noupdate();\n"
    "    for (i = 0; i < 1000; i++)\n    {\n      forward(3);\n      right(37);\n    }\n"
    "    for (i = 0; i < 20000; i++)\n    {\n      polygon(1000);\n    }\n  }\n}\n";

// The programs and their pictures, removed when the benchmarks end.
class Folder {
public:
    Folder() : path_(fs::temp_directory_path() / ("velkor-cli-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
        std::ofstream(path_ / "short_lines.tgj") << Lines(2, 7);
        std::ofstream(path_ / "long_lines.tgj") << Lines(150, 121);
        std::ofstream(path_ / "polygons.tgj") << kPolygons;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

const Folder& Programs() {
    static const Folder folder;
    return folder;
}

const char* CliPath() {
    const char* path = std::getenv("VELKOR_CLI");
    return path != nullptr && *path != '\0' ? path : VELKOR_CLI_PATH;
}

struct ChildRun {
    int status = -1;
    long peakKilobytes = 0;
    double cpuSeconds = 0;  // user and system
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; }

// velkor-cli with args, its output thrown away; its exit status and peak
// resident memory.
ChildRun RunCli(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(CliPath())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(127);
        ::execv(CliPath(), argv.data());
        ::_exit(127);
    }
    ChildRun run;
    rusage usage{};
    ::wait4(child, &run.status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_Run(benchmark::State& state, const char* program, const char* image) {
    const std::vector<std::string> headless{"run", (Programs() / program).string()};
    std::vector<std::string> args = headless;
    const bool saved = *image != '\0';
    if (saved) args.insert(args.end(), {"--image", (Programs() / image).string()});
    long peak = 0;
    int status = 0;
    double cpu = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const ChildRun run = RunCli(args);
        peak = std::max(peak, run.peakKilobytes);
        cpu += run.cpuSeconds;
        status = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : 128 + WTERMSIG(run.status);
        if (saved) {
            state.PauseTiming();
            const ChildRun alone = RunCli(headless);
            if (alone.cpuSeconds > 0) ratios.push_back(run.cpuSeconds / alone.cpuSeconds);
            state.ResumeTiming();
        }
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["exit"] = status;
    // The child's own CPU time per run: steadier than the wall time on a
    // shared machine.
    state.counters["child_cpu_s"] = cpu / static_cast<double>(state.iterations());
    if (saved) state.counters["vs_headless"] = Median(ratios);
}

#define VELKOR_CLI_RUN(name, program, image) \
    BENCHMARK_CAPTURE(BM_Run, name, program, image)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime()

VELKOR_CLI_RUN(short_lines_headless, "short_lines.tgj", "");
VELKOR_CLI_RUN(short_lines_png, "short_lines.tgj", "short_lines.png");
VELKOR_CLI_RUN(short_lines_bmp, "short_lines.tgj", "short_lines.bmp");
VELKOR_CLI_RUN(long_lines_headless, "long_lines.tgj", "");
VELKOR_CLI_RUN(long_lines_png, "long_lines.tgj", "long_lines.png");
VELKOR_CLI_RUN(polygons_headless, "polygons.tgj", "");
VELKOR_CLI_RUN(polygons_png, "polygons.tgj", "polygons.png");
VELKOR_CLI_RUN(polygons_svg, "polygons.tgj", "polygons.svg");

}  // namespace

BENCHMARK_MAIN();

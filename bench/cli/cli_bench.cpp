// Whole velkor-cli runs of programs that draw a great deal: 4 million lines,
// and 200,000 polygons of 1000 points each, headless and saved as PNG or
// SVG. Each run is a child process; the counters give its peak memory
// (the largest resident size) in MB. A PNG needs no vector copy of the
// drawing, so its runs should take little more time or memory than the
// headless ones; an SVG's copy is bounded, so the polygons give it up.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLines =
    "Program Lines\n{\n  void main()\n  {\n    int i;\n    noupdate();\n"
    "    for (i = 0; i < 4000000; i++)\n    {\n      forward(150);\n      right(121);\n    }\n  }\n}\n";

constexpr const char* kPolygons =
    "Program Polygons\n{\n  void main()\n  {\n    int i;\n    noupdate();\n"
    "    for (i = 0; i < 1000; i++)\n    {\n      forward(3);\n      right(37);\n    }\n"
    "    for (i = 0; i < 200000; i++)\n    {\n      polygon(1000);\n    }\n  }\n}\n";

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("velkor-cli-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        std::ofstream(path / "lines.tgj") << kLines;
        std::ofstream(path / "polygons.tgj") << kPolygons;
        return path;
    }();
    return folder;
}

struct ChildRun {
    int status = -1;
    long peakKilobytes = 0;
};

// velkor-cli with args, its output thrown away; its exit status and peak
// resident memory.
ChildRun RunCli(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(VELKOR_CLI_PATH)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(VELKOR_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ChildRun run;
    rusage usage{};
    ::wait4(child, &run.status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

void BM_Run(benchmark::State& state, const char* program, const char* image) {
    std::vector<std::string> args{"run", (Folder() / program).string()};
    if (*image != '\0') args.insert(args.end(), {"--image", (Folder() / image).string()});
    long peak = 0;
    int status = 0;
    for (auto _ : state) {
        const ChildRun run = RunCli(args);
        peak = std::max(peak, run.peakKilobytes);
        status = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : 128 + WTERMSIG(run.status);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["exit"] = status;
}

BENCHMARK_CAPTURE(BM_Run, lines_headless, "lines.tgj", "")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Run, lines_png, "lines.tgj", "lines.png")->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Run, polygons_headless, "polygons.tgj", "")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_Run, polygons_png, "polygons.tgj", "polygons.png")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_Run, polygons_svg, "polygons.tgj", "polygons.svg")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

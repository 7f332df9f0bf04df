// Program file speed: reading bytes into editor lines, reading from disk,
// the whole Load command into the editor, and a checked save.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_commands.h"
#include "files/program_file.h"

namespace velkor {
namespace {

// A program of `lines` lines of about `width` characters with CR LF breaks.
std::string ProgramBytes(int lines, int width) {
    std::string bytes;
    const std::string statement = "    forward(100); right(90); colour(#FF8000); ";
    for (int i = 0; i < lines; ++i) {
        std::string line;
        while (static_cast<int>(line.size()) < width) line += statement;
        line.resize(static_cast<std::size_t>(width));
        bytes += line + "\r\n";
    }
    return bytes;
}

class BenchFile {
public:
    explicit BenchFile(const std::string& bytes)
        : path_((std::filesystem::temp_directory_path() / ("velkor-bench-" + std::to_string(::getpid()) + ".tgj"))
                    .string()) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~BenchFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Typical programs have short lines; the largest accepted files have long ones.
void ProgramShapes(benchmark::internal::Benchmark* b) {
    b->Args({kMaxProgramLines, 60})->Args({kMaxProgramLines, 2000});
}

void BM_ReadProgramBytes(benchmark::State& state) {
    const std::string bytes = ProgramBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(ReadProgramBytes(bytes, "bench.tgj"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadProgramBytes)->Apply(ProgramShapes);

void BM_ReadProgramFile(benchmark::State& state) {
    const std::string bytes = ProgramBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BenchFile file(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(ReadProgramFile(file.path()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadProgramFile)->Apply(ProgramShapes);

class QuietHost : public FileCommandsHost {
public:
    std::optional<std::string> ChooseFile(const FileDialogRequest&) override { return std::nullopt; }
    void ShowError(const std::string&) override {}
};

// The whole command: read, check, fill the slot and the editor lines.
void BM_LoadProgramFile(benchmark::State& state) {
    const std::string bytes = ProgramBytes(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BenchFile file(bytes);
    ProgramEditor editor;
    Compiler compiler;
    Settings settings;
    QuietHost host;
    FileCommands files(editor, compiler, settings, host);
    for (auto _ : state) benchmark::DoNotOptimize(files.LoadProgramFile(file.path()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadProgramFile)->Apply(ProgramShapes);

// A save: temporary file, complete write, flush to disk, rename.
void BM_WriteProgramFile(benchmark::State& state) {
    const std::string bytes = ProgramBytes(kMaxProgramLines, 60);
    const auto lines = ReadProgramText(bytes);
    BenchFile file("");
    for (auto _ : state) benchmark::DoNotOptimize(WriteProgramFile(file.path(), lines));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteProgramFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkor

BENCHMARK_MAIN();

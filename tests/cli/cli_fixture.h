/*
 * Gives each test a fresh temporary folder and runs an executable through the shell, with every
 * argument single-quoted and standard output and standard error redirected into files in that
 * folder. The files are read back into a CliResult. SetUp must create the folder before any Write
 * or Run, and TearDown deletes it along with everything written there. Run always uses the built
 * velkor-cli, while RunExecutable can change folder first and take standard input from a file.
 * Each run overwrites the same stdout.txt and stderr.txt, so only the latest run's streams stay on
 * disk; earlier results survive only as the strings already copied out.
 */
#pragma once
// Runs the built velkor-cli in a fresh folder per test and keeps its exit
// status, standard output and standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace velkor_cli_test {

namespace fs = std::filesystem;

struct CliResult {
    // Stays -1 when the shell's status shows no normal exit, for example a process ended by a
    // signal; otherwise it holds the exit code, 0 to 255.
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file as raw bytes; if the file cannot be opened the stream yields nothing and
// the result is an empty string.
inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Single quotes stop the shell from expanding anything; an embedded quote becomes '\'' (close,
// escaped quote, reopen), so it's turns into 'it'\''s'.
inline std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Splits on newlines only: a final newline adds no empty line, and a '\r' before each newline
// stays at the end of its line, which the CSV checks rely on.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep two tests, or two runs of the test binary, from
        // sharing a folder; remove_all clears anything left by an earlier run that had the same
        // id.
        dir = fs::temp_directory_path() / ("velkor_cli_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = dir / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any run reads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // stdinFile, when given, becomes the standard input.
    CliResult Run(const std::vector<std::string>& args, const std::string& stdinFile = "") {
        return RunExecutable(VELKOR_CLI_PATH, args, stdinFile);
    }

    // Runs another program (another copy of velkor-cli, or a tool found on
    // the path); workingDir, when given, becomes the current folder.
    CliResult RunExecutable(const std::string& executable, const std::vector<std::string>& args,
                            const std::string& stdinFile = "", const std::string& workingDir = "") {
        std::string command;
        // The cd runs in the same shell as the program, so relative arguments and relative names
        // in the output resolve against workingDir.
        if (!workingDir.empty()) command.append("cd ").append(Quote(workingDir)).append(" && ");
        command += Quote(executable);
        for (const std::string& arg : args) command.append(" ").append(Quote(arg));
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        // Both streams go to files, never to a terminal, which is what lets the grade tests expect
        // no progress bar on standard error.
        command.append(" >").append(Quote(out.string())).append(" 2>").append(Quote(err.string()));
        // Without a file, the program inherits the test process's standard input.
        if (!stdinFile.empty()) command.append(" <").append(Quote(stdinFile));
        const int raw = std::system(command.c_str());
        CliResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    fs::path dir;
};

// A program that draws a square and finishes.
inline constexpr const char* kSquare =
    "Program Square {\n"
    "  int size = 50;\n"
    "\n"
    "  void side(int length) {\n"
    "    forward(length);\n"
    "    right(90);\n"
    "  }\n"
    "\n"
    "  void main() {\n"
    "    // four sides\n"
    "    for (int k = 0; k < 4; k++) side(size);\n"
    "  }\n"
    "}\n";

}  // namespace velkor_cli_test

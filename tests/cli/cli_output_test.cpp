// Where velkor-cli's output goes: standard output that cannot be written
// is exit status 74 with the reason; a saved file never replaces a device,
// pipe or link; a file-size limit and a signal during a save leave the old
// file and no temporary one; a traced run's rows go out as they are made.
// Every device node, pipe and link is made in the test's own folder.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "tests/cli/cli_fixture.h"

namespace velkor_cli_test {
namespace {

std::string Program(const std::string& name) { return std::string(VELKOR_CLI_PROGRAMS) + "/" + name; }

bool IsKind(const fs::path& path, mode_t kind) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

class CliOutput : public CliTest {
protected:
    // A character device node in the test's folder (as /dev/null is 1,3
    // and /dev/full 1,7); empty where none can be made.
    fs::path DeviceNode(const std::string& name, unsigned minor) {
        const fs::path path = dir / name;
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return {};
        return path;
    }

    // A shell script run in the test's folder, with velkor-cli as $CLI.
    CliResult Shell(const std::string& script) {
        return RunExecutable("/bin/sh", {"-c", "CLI=" + Quote(VELKOR_CLI_PATH) + "; " + script}, "", dir.string());
    }

    // Lines of a file that are not blank.
    std::vector<std::string> FileLines(const std::string& name) { return Lines(ReadFile(dir / name)); }

    bool NoTemporaryFile() {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(".")) return false;
        return true;
    }
};

TEST_F(CliOutput, StandardOutputThatCannotBeWrittenIsExitStatus74) {
    if (DeviceNode("full", 7).empty()) GTEST_SKIP() << "no device nodes can be made here";
    Write("square.tgj", kSquare);
    const std::string commands[] = {
        "format square.tgj",
        "compile square.tgj --listing",
        "compile square.tgj --tables",
        "run square.tgj",
        "run square.tgj --trace",
        "run square.tgj --json",
        "help",
        // Endless: the run ends because its rows cannot go anywhere.
        "run " + Quote(Program("loop.tgj")) + " --trace",
    };
    for (const std::string& command : commands) {
        const CliResult result = Shell("timeout 60 \"$CLI\" " + command + " > full");
        EXPECT_EQ(result.status, 74) << command << "\n" << result.err;
        EXPECT_NE(result.err.find("velkor-cli: cannot write standard output: No space left on device"),
                  std::string::npos)
            << command << "\n" << result.err;
    }
}

TEST_F(CliOutput, SavesWriteDevicesPipesAndLinksWithoutReplacingThem) {
    const fs::path null = DeviceNode("null", 3);
    if (null.empty()) GTEST_SKIP() << "no device nodes can be made here";
    Write("square.tgj", kSquare);
    ASSERT_EQ(Run({"compile", (dir / "square.tgj").string(), "--pcode", (dir / "plain.tgc").string()}).status, 0);
    const std::string pcode = ReadFile(dir / "plain.tgc");

    EXPECT_EQ(Shell("\"$CLI\" compile square.tgj --pcode null && \"$CLI\" run square.tgj --image null").status, 0);
    EXPECT_TRUE(IsKind(null, S_IFCHR));

    // A link to standard output, as /dev/stdout is one.
    fs::create_symlink("/proc/self/fd/1", dir / "stdout");
    const CliResult piped = Shell("\"$CLI\" compile square.tgj --pcode stdout | cat > piped.tgc");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(ReadFile(dir / "piped.tgc"), pcode);
    EXPECT_TRUE(IsKind(dir / "stdout", S_IFLNK));

    const CliResult fifo = Shell("mkfifo pipe && { cat pipe > fromPipe.tgc & } && sleep 0.2 && "
                                 "\"$CLI\" compile square.tgj --pcode pipe; status=$?; wait; exit $status");
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(ReadFile(dir / "fromPipe.tgc"), pcode);
    EXPECT_TRUE(IsKind(dir / "pipe", S_IFIFO));

    fs::create_symlink("made.tgc", dir / "dangling");
    EXPECT_EQ(Run({"compile", (dir / "square.tgj").string(), "--pcode", (dir / "dangling").string()}).status, 0);
    EXPECT_TRUE(IsKind(dir / "dangling", S_IFLNK));
    EXPECT_EQ(ReadFile(dir / "made.tgc"), pcode);
    EXPECT_TRUE(NoTemporaryFile());
}

TEST_F(CliOutput, AFileSizeLimitFailsTheImageLikeAFullDisk) {
    Write("old.png", "old picture");
    const CliResult result =
        Shell("ulimit -f 1; exec \"$CLI\" run " + Quote(Program("shapes.tgj")) + " --image old.png");
    EXPECT_EQ(result.status, 73) << result.err;
    EXPECT_NE(result.err.find("Cannot write image file \"old.png\": File too large"), std::string::npos)
        << result.err;
    EXPECT_EQ(ReadFile(dir / "old.png"), "old picture");
    EXPECT_TRUE(NoTemporaryFile());
}

TEST_F(CliOutput, ASignalDuringASaveLeavesTheOldFileAndNoTemporaryFile) {
    Write("many.tgj",
          "Program Many {\n  void main() {\n    for (int i = 0; i < 400000; i++) { forward(3); right(91); }\n  }\n}\n");
    Write("pic.svg", "old picture");
    // The signal comes as soon as the temporary file is there.
    const CliResult result = Shell(
        "\"$CLI\" run many.tgj --image pic.svg & pid=$!; "
        "while :; do set -- .pic.svg.*; [ -e \"$1\" ] && break; kill -0 $pid 2>/dev/null || break; done; "
        "kill -TERM $pid; wait $pid; echo $? > status.txt");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileLines("status.txt"), std::vector<std::string>{"143"});
    EXPECT_EQ(ReadFile(dir / "pic.svg"), "old picture");
    EXPECT_TRUE(NoTemporaryFile());
}

TEST_F(CliOutput, ATracedRunWritesItsRowsAsItMakesThem) {
    // An endless run: its rows are there before it is stopped, and every one
    // is whole.
    const CliResult result = Shell(
        ": > trace.txt; \"$CLI\" run " + Quote(Program("loop.tgj")) + " --trace > trace.txt & pid=$!; n=0; "
        "while [ \"$(wc -l < trace.txt)\" -lt 1000 ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done; "
        "kill -TERM $pid; wait $pid; echo $? > status.txt");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(FileLines("status.txt"), std::vector<std::string>{"143"});
    const std::string trace = ReadFile(dir / "trace.txt");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), '\n');
    const std::vector<std::string> rows = Lines(trace);
    ASSERT_GE(rows.size(), 1000u);
    const auto columns = [](const std::string& row) { return std::count(row.begin(), row.end(), '\t'); };
    EXPECT_EQ(columns(rows.back()), columns(rows.front())) << rows.back();
}

TEST_F(CliOutput, ATraceThatReachesItsLimitSaysSo) {
    // Rows counted through a pipe, so that no file of 300 MB is written.
    const CliResult result =
        Shell("\"$CLI\" run " + Quote(Program("loop.tgj")) + " --trace --max-cycles 5000100 | wc -l > count.txt");
    ASSERT_EQ(result.status, 0) << result.err;
    // The heading, 5,000,000 rows and the turtle line.
    EXPECT_EQ(FileLines("count.txt"), std::vector<std::string>{"5000002"});
    EXPECT_NE(result.err.find("velkor-cli: the trace stops at row 5000000, the most it holds; the run goes on "
                              "without it\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("velkor-cli: run stopped after 5000"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace velkor_cli_test

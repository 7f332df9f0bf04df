// A signal that ends the process during a save removes the temporary file
// and keeps the old one; a file-size limit fails the save instead of ending
// the process. Each save runs in a child process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "files/file_io.h"
#include "tests/files/temp_dir.h"

namespace velkor {
namespace {

// Runs body in a child process with the usual signal dispositions; its
// raw wait status.
template <typename Body>
int InChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) std::signal(signalNumber, SIG_DFL);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(SaveSignals, EndingSignalsRemoveTheTemporaryFile) {
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        TempDir dir;
        dir.Write("pic.svg", "old picture");
        const int status = InChild([&] {
            // Half the contents written, the signal arrives.
            const SaveFailure failure = SaveFile(dir.Path("pic.svg"), [&](ByteSink& sink) {
                sink.Put(std::string(200'000, 'a'));
                ::kill(::getpid(), signalNumber);
                sink.Put(std::string(200'000, 'b'));
            });
            return failure.ok() ? 0 : 1;
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber << ": " << status;
        EXPECT_EQ(dir.Read("pic.svg"), "old picture");
        EXPECT_EQ(dir.FileCount(), 1) << "signal " << signalNumber << " left a temporary file";
    }
}

TEST(SaveSignals, AnIgnoredSignalStaysIgnored) {
    TempDir dir;
    const int status = InChild([&] {
        std::signal(SIGHUP, SIG_IGN);
        const SaveFailure failure = SaveFile(dir.Path("a.txt"), [](ByteSink& sink) {
            sink.Put("one ");
            ::kill(::getpid(), SIGHUP);
            sink.Put("two");
        });
        return failure.ok() ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.Read("a.txt"), "one two");
}

TEST(SaveSignals, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProcess) {
    TempDir dir;
    dir.Write("a.txt", "old contents");
    const int status = InChild([&] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error = WriteFileReplacing(dir.Path("a.txt"), std::string(100'000, 'x'));
        return error == "Cannot save \"" + dir.Path("a.txt") + "\": File too large" ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.Read("a.txt"), "old contents");
    EXPECT_EQ(dir.FileCount(), 1);
}

}  // namespace
}  // namespace velkor

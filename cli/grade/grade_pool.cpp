#include "cli/grade/grade_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>

#include "cli/grade/grade_wire.h"

namespace velkor {
namespace {

using Clock = std::chrono::steady_clock;

// The address space of one grading process: the machine's fixed stores,
// the bitmap and the image module's libraries need a small part of it.
constexpr rlim_t kProcessMemoryBytes = rlim_t{1} << 30;
// A process that has not answered this long after its run's wall-time
// limit is hung inside one step (a huge shape, say) and is ended.
constexpr std::chrono::seconds kGrace{2};

// AddressSanitizer reserves terabytes of address space for its shadow
// memory, so under it the bound would leave no room at all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Worker {
    pid_t pid = -1;
    int socket = -1;
    long current = -1;  // the submission it grades; -1 when idle
    Clock::time_point deadline;
};

// The row of a submission whose process ended without answering.
GradeRow LostRow(const std::string& file, int waitStatus, bool outOfTime, const GradeSettings& settings) {
    GradeRow row;
    row.file = file;
    if (outOfTime) {
        row.verdict = Verdict::CycleLimit;
        row.message = "no answer within " + std::to_string(settings.timeLimitSeconds) + " s (--time-limit); ended";
    } else if (WIFSIGNALED(waitStatus)) {
        row.verdict = Verdict::RunTimeError;
        row.message = std::string("the run ended abnormally (") + ::strsignal(WTERMSIG(waitStatus)) + ")";
    } else {
        row.verdict = Verdict::RunTimeError;
        row.message = "the run ended abnormally (out of memory)";
    }
    return row;
}

// Runs work in the child: bounds its memory, then sends whatever work
// returns for each request; ends the process without running velkor-cli's
// exit code (the child's libraries were loaded after the fork).
[[noreturn]] void ChildMain(int socket, const std::function<std::string(const std::string&)>& work) {
    if (!kAddressSanitizer) {
        const rlimit limit{kProcessMemoryBytes, kProcessMemoryBytes};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    std::string request;
    while (ReceiveMessage(socket, request)) {
        std::string answer;
        try {
            answer = work(request);
        } catch (const std::bad_alloc&) {
            ::_exit(3);  // the parent gives the row of a process out of memory
        }
        if (!SendMessage(socket, answer)) break;
    }
    ::_exit(0);
}

// A child process serving work on one end of a socket pair; the parent
// keeps the other. closeInChild are the parent's ends of other children.
Worker StartWorker(const std::function<std::string(const std::string&)>& work, const std::vector<Worker>& others) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        for (const Worker& other : others)
            if (other.socket >= 0) ::close(other.socket);
        ChildMain(ends[1], work);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return {};
    }
    return {pid, ends[0], -1, {}};
}

int StopWorker(Worker& worker, bool kill) {
    if (worker.socket >= 0) ::close(worker.socket);
    if (kill) ::kill(worker.pid, SIGKILL);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    worker = {};
    return status;
}

class Pool {
public:
    Pool(const std::vector<std::string>& files, const std::vector<std::string>& diffPaths, const GradedRun& model,
         const GradeSettings& settings, const std::function<void(std::size_t)>& progress)
        : files_(files), diffPaths_(diffPaths), model_(model), settings_(settings), progress_(progress),
          rows_(files.size()), work_([this](const std::string& request) { return Grade(request); }) {}

    std::vector<GradeRow> Run(int jobs) {
        workers_.resize(static_cast<std::size_t>(std::max<long>(1, std::min<long>(jobs, static_cast<long>(files_.size())))));
        while (done_ < files_.size()) {
            for (Worker& worker : workers_) Assign(worker);
            WaitForAnswers();
        }
        for (Worker& worker : workers_)
            if (worker.pid > 0) StopWorker(worker, false);
        return std::move(rows_);
    }

private:
    // In the child: the row of the submission named by its index.
    std::string Grade(const std::string& request) {
        const std::size_t index = std::stoul(request);
        return EncodeRun({GradeSubmission(files_[index], model_, settings_, diffPaths_[index]), {}});
    }

    void Assign(Worker& worker) {
        if (worker.current >= 0 || next_ >= files_.size()) return;
        if (worker.pid <= 0) worker = StartWorker(work_, workers_);
        if (worker.pid <= 0) {
            GradeRow row;
            row.file = files_[next_];
            row.verdict = Verdict::RunTimeError;
            row.message = std::string("cannot start a grading process: ") + std::strerror(errno);
            Record(next_++, std::move(row));
            return;
        }
        worker.current = static_cast<long>(next_++);
        worker.deadline = Clock::now() + std::chrono::seconds(settings_.timeLimitSeconds) + kGrace;
        if (!SendMessage(worker.socket, std::to_string(worker.current))) Lost(worker, false);
    }

    void WaitForAnswers() {
        std::vector<pollfd> fds;
        for (const Worker& worker : workers_)
            if (worker.current >= 0) fds.push_back({worker.socket, POLLIN, 0});
        if (fds.empty()) return;
        ::poll(fds.data(), fds.size(), 100);
        const Clock::time_point now = Clock::now();
        for (Worker& worker : workers_) {
            if (worker.current < 0) continue;
            const auto ready = std::find_if(fds.begin(), fds.end(), [&](const pollfd& fd) { return fd.fd == worker.socket; });
            if (ready != fds.end() && ready->revents != 0) Answer(worker);
            else if (now > worker.deadline) Lost(worker, true);
        }
    }

    void Answer(Worker& worker) {
        std::string bytes;
        GradedRun run;
        if (!ReceiveMessage(worker.socket, bytes) || !DecodeRun(bytes, run)) return Lost(worker, false);
        Record(static_cast<std::size_t>(worker.current), std::move(run.row));
        worker.current = -1;
    }

    // The process ended (or is ended) without an answer.
    void Lost(Worker& worker, bool outOfTime) {
        const auto index = static_cast<std::size_t>(worker.current);
        const int status = StopWorker(worker, true);
        Record(index, LostRow(files_[index], status, outOfTime, settings_));
    }

    void Record(std::size_t index, GradeRow row) {
        rows_[index] = std::move(row);
        ++done_;
        if (progress_) progress_(done_);
    }

    const std::vector<std::string>& files_;
    const std::vector<std::string>& diffPaths_;
    const GradedRun& model_;
    const GradeSettings& settings_;
    const std::function<void(std::size_t)>& progress_;
    std::vector<GradeRow> rows_;
    std::function<std::string(const std::string&)> work_;
    std::vector<Worker> workers_;
    std::size_t next_ = 0;
    std::size_t done_ = 0;
};

}  // namespace

GradedRun RunModelInProcess(const std::string& file, const GradeSettings& settings) {
    Worker worker = StartWorker([&](const std::string&) { return EncodeRun(RunForGrading(file, settings)); }, {});
    GradedRun run;
    std::string bytes;
    if (worker.pid > 0 && SendMessage(worker.socket, "model") && ReceiveMessage(worker.socket, bytes) &&
        DecodeRun(bytes, run)) {
        StopWorker(worker, false);
        return run;
    }
    run.row = LostRow(file, worker.pid > 0 ? StopWorker(worker, true) : 0, false, settings);
    return run;
}

std::vector<GradeRow> GradeInProcesses(const std::vector<std::string>& files, const std::vector<std::string>& diffPaths,
                                       const GradedRun& model, const GradeSettings& settings, int jobs,
                                       const std::function<void(std::size_t)>& progress) {
    return Pool(files, diffPaths, model, settings, progress).Run(jobs);
}

}  // namespace velkor

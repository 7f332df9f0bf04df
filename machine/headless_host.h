#pragma once
// A run host without a window: the caption is a string, events are a no-op
// (or a callback, for tests that act "during a yield"), errors and messages
// are recorded, and pauses wait only when asked to.
#include <functional>
#include <string>
#include <vector>

#include "machine/run_host.h"

namespace velkor {

struct RecordedRunError {
    int pcodeLine = 0;
    std::string message;
    int word = 0;
};

class HeadlessRunHost : public RunHost {
public:
    void ProcessEvents() override;
    std::string RunCaption() const override { return caption_; }
    void SetRunCaption(std::string_view caption) override { caption_ = caption; }
    void ReportRunError(int pcodeLine, int word, std::string_view message) override;
    void ShowMessage(std::string_view text) override { messages_.emplace_back(text); }
    void Pause(int milliseconds) override;
    void RefreshTurtleLabels(const TurtleLabels& labels) override { labels_ = labels; }
    bool ShowsRun() const override { return showsRun_; }

    // By default nothing shows the run, as on the command line: the update
    // flag and the trace ask for no yield at every line, and no per-line
    // work is done for a display. A host that stands for a window (tests
    // and benchmarks of what the window does) says it shows the run, and
    // then yields at every line under the update flag.
    void SetShowsRun(bool showsRun) { showsRun_ = showsRun; }

    // When set, pause really waits; otherwise it returns at once.
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    // Called at every ProcessEvents, as window events would be.
    void SetOnEvents(std::function<void()> onEvents) { onEvents_ = std::move(onEvents); }

    const std::vector<RecordedRunError>& errors() const { return errors_; }
    const std::vector<std::string>& messages() const { return messages_; }
    long long pauseCount() const { return pauseCount_; }
    int lastPause() const { return lastPause_; }
    const TurtleLabels& labels() const { return labels_; }
    long long eventCount() const { return eventCount_; }

private:
    std::string caption_{kCaptionRun};
    bool realTime_ = false;
    bool showsRun_ = false;
    std::function<void()> onEvents_;
    std::vector<RecordedRunError> errors_;
    std::vector<std::string> messages_;
    long long pauseCount_ = 0;
    int lastPause_ = 0;
    TurtleLabels labels_;
    long long eventCount_ = 0;
};

}  // namespace velkor

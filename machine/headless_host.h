#pragma once
// A run host without a window: the caption is a string, events are a no-op
// (or a callback, for tests that act "during a yield"), errors and messages
// are recorded, and pauses are counted but never wait.
#include <functional>
#include <string>
#include <vector>

#include "machine/run_host.h"

namespace velkor {

struct RecordedRunError {
    int pcodeLine = 0;
    std::string message;
};

class HeadlessRunHost : public RunHost {
public:
    void ProcessEvents() override;
    std::string RunCaption() const override { return caption_; }
    void SetRunCaption(std::string_view caption) override { caption_ = caption; }
    void ReportRunError(int pcodeLine, std::string_view message) override;
    void ShowMessage(std::string_view text) override { messages_.emplace_back(text); }
    void Pause(int milliseconds) override;
    void RefreshTurtleLabels(const TurtleLabels& labels) override { labels_ = labels; }
    bool ShowsRun() const override { return showsRun_; }

    // By default the host stands for a window that shows the run (yields
    // at every line under the update flag); without a display it stands
    // for a command line run.
    void SetShowsRun(bool showsRun) { showsRun_ = showsRun; }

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
    bool showsRun_ = true;
    std::function<void()> onEvents_;
    std::vector<RecordedRunError> errors_;
    std::vector<std::string> messages_;
    long long pauseCount_ = 0;
    int lastPause_ = 0;
    TurtleLabels labels_;
    long long eventCount_ = 0;
};

}  // namespace velkor

#pragma once
// The window's side of a run: the RUN button's caption is the run state,
// yields process the window's events, pause waits on the one-shot Timer1
// while the window stays live, errors go to the error dialog and the
// overflow messages to a plain message box.
//
// Repainting the canvas, the turtle labels and the growing trace costs far
// more than a PCode line, so a yield repaints them at most once per frame
// (and always before a pause, a message or the end of a run); the events
// themselves are processed at every yield.
#include <QElapsedTimer>
#include <functional>

#include "machine/run_host.h"

class QPushButton;
class QTimer;

namespace velkor::ui {

class TurtleStatusStrip;

class WindowRunHost : public RunHost {
public:
    struct Hooks {
        std::function<void(int pcodeLine, std::string_view message)> reportError;
        std::function<void()> repaint;        // canvas, trace rows
        std::function<void()> showCanvasPage;
        std::function<void()> runStarted;
    };

    WindowRunHost(QPushButton& runBtn, TurtleStatusStrip& strip, Hooks hooks);
    ~WindowRunHost() override;

    void ProcessEvents() override;
    std::string RunCaption() const override;
    void SetRunCaption(std::string_view caption) override;
    void ReportRunError(int pcodeLine, std::string_view message) override;
    void ShowMessage(std::string_view text) override;
    void Pause(int milliseconds) override;
    void RefreshTurtleLabels(const TurtleLabels& labels) override;
    void ShowCanvasPage() override;
    void RunStarted() override;

    // Shows everything the run changed, now.
    void RepaintNow();
    QTimer* Timer1() const { return timer1_; }
    // Yields so far (for measurements: with the update flag on, one per line).
    long long Yields() const { return yields_; }

private:
    QPushButton& runBtn_;
    TurtleStatusStrip& strip_;
    Hooks hooks_;
    QTimer* timer1_;
    QElapsedTimer frameClock_;
    long long yields_ = 0;
};

}  // namespace velkor::ui

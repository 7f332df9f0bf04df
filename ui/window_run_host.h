#pragma once
// The window's run loop, under run control: the RUN button's caption is the
// run state; the run goes on in slices from the window's event loop (a
// zero-time timer after each yield, the one-shot Timer1 after a pause
// begins), so the window processes its events between two slices and every
// command sees the machine between two PCode lines or inside a pause; errors
// go to the error dialog and the overflow messages to a plain message box.
//
// Repainting the canvas, the turtle labels and the growing trace costs far
// more than a PCode line, so a yield repaints them at most once per frame
// (and always before a pause, a message or the end of a run); the events
// themselves are processed at every yield.
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "ui/run_control.h"

class QPushButton;
class QTimer;

namespace velkor {
class TurtleMachine;
}

namespace velkor::ui {

class TurtleStatusStrip;

class WindowRunHost final : public RunLoop {
public:
    struct Hooks {
        std::function<void(int pcodeLine, int word, std::string_view message)> reportError;
        std::function<void()> repaint;        // canvas, trace rows
        std::function<void()> showCanvasPage;
        std::function<void()> runStarted;
        std::function<void()> stopped;        // the run's watch stopped it before a line
    };

    WindowRunHost(QPushButton& runBtn, TurtleStatusStrip& strip, Hooks hooks);
    ~WindowRunHost() override;

    std::string RunCaption() const override;
    void SetRunCaption(std::string_view caption) override;
    bool RunCaptionIs(std::string_view caption) const override;
    void ReportRunError(int pcodeLine, int word, std::string_view message) override;
    void ShowMessage(std::string_view text) override;
    void RefreshTurtleLabels(const TurtleLabels& labels) override;
    void ShowCanvasPage() override;
    void RunStarted() override;

    void ProcessEvents() override;

    // The machine whose runs this host drives.
    void Attach(TurtleMachine& machine) { machine_ = &machine; }
    void DriveRun(std::function<void()> runOver) override;
    void EndRunNow() override;
    void RequestStop() override;
    // A pause of the run is in progress.
    bool Pausing() const;
    bool Stopped() const override { return stopped_; }
    void ResumeRun() override;
    void RepaintNow() override;
    QTimer* Timer1() const { return timer1_.get(); }
    // Yields so far (for measurements: with the update flag on, one per line).
    long long Yields() const { return yields_; }

private:
    void RunNextSlice();
    void RunOver();

    QPushButton& runBtn_;
    TurtleStatusStrip& strip_;
    Hooks hooks_;
    std::unique_ptr<QTimer> timer1_;
    std::unique_ptr<QTimer> sliceTimer_;
    TurtleMachine* machine_ = nullptr;
    std::function<void()> runOver_;
    bool stopped_ = false;
    QElapsedTimer frameClock_;
    long long yields_ = 0;
};

}  // namespace velkor::ui

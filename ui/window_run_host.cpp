/*
 * Drives a TurtleMachine's run from the Qt event loop one slice at a time and passes the run's
 * reports to the window through the Hooks callbacks. DriveRun stores the end callback and runs the
 * first slice. How each slice ends decides what follows. After a yield, a zero-interval timer
 * re-enters RunNextSlice. After a pause, Timer1 does so once the pause's milliseconds have passed.
 * After a break, nothing runs until ResumeRun. Attach must come before DriveRun; without a
 * machine, slices do nothing.
 */
#include "ui/window_run_host.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "machine/turtle_machine.h"
#include "ui/turtle_labels.h"

namespace velkor::ui {
namespace {

// Yields repaint only once this much time has passed since the last repaint. For example, yields
// at 5 ms and 10 ms leave the canvas as it is, and the one at 17 ms repaints and restarts the
// clock.
constexpr qint64 kFrameNanoseconds = 16'000'000;  // about sixty repaints a second

QColor ToQColor(Rgb colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

}  // namespace

WindowRunHost::WindowRunHost(QPushButton& runBtn, TurtleStatusStrip& strip, Hooks hooks)
    : runBtn_(runBtn),
      strip_(strip),
      hooks_(std::move(hooks)),
      timer1_(std::make_unique<QTimer>()),
      sliceTimer_(std::make_unique<QTimer>()) {
    timer1_->setObjectName("Timer1");
    timer1_->setSingleShot(true);
    // The pause has ended: the run goes on.
    QObject::connect(timer1_.get(), &QTimer::timeout, timer1_.get(), [this] { RunNextSlice(); });
    // This timer is not single-shot, so it keeps firing between yields until a pause, break or end
    // stops it.
    sliceTimer_->setInterval(0);
    QObject::connect(sliceTimer_.get(), &QTimer::timeout, sliceTimer_.get(), [this] { RunNextSlice(); });
    frameClock_.start();
}

WindowRunHost::~WindowRunHost() = default;

void WindowRunHost::ProcessEvents() { QCoreApplication::processEvents(); }

void WindowRunHost::RepaintNow() {
    strip_.Show();
    if (hooks_.repaint) hooks_.repaint();
    frameClock_.restart();
}

void WindowRunHost::DriveRun(std::function<void()> runOver) {
    runOver_ = std::move(runOver);
    RunNextSlice();
}

void WindowRunHost::RunNextSlice() {
    if (machine_ == nullptr || !machine_->running()) return;
    const Slice slice = machine_->RunSlice();
    switch (slice.end) {
    case SliceEnd::Yield:
        ++yields_;
        if (frameClock_.nsecsElapsed() >= kFrameNanoseconds) RepaintNow();
        // The timer is started once; while it is already active, later yields leave it running.
        if (!sliceTimer_->isActive()) sliceTimer_->start();
        return;
    case SliceEnd::Pause:
        // No slice runs during the pause; Pausing reports it from Timer1 alone.
        sliceTimer_->stop();
        RepaintNow();
        timer1_->start(slice.pauseMilliseconds);
        return;
    case SliceEnd::Break:
        sliceTimer_->stop();
        // stopped_ lets ResumeRun and RequestStop act only after a break.
        stopped_ = true;
        RepaintNow();
        if (hooks_.stopped) hooks_.stopped();
        return;
    case SliceEnd::Stop:
    case SliceEnd::End: RunOver(); return;
    }
}

void WindowRunHost::ResumeRun() {
    if (!stopped_) return;
    stopped_ = false;
    RunNextSlice();
}

void WindowRunHost::EndRunNow() {
    if (machine_ == nullptr || !machine_->running()) return;
    machine_->EndRunNow();
    RunOver();
}

void WindowRunHost::RequestStop() {
    SetRunCaption(kCaptionRun);
    // A run that is not stopped at a break is not ended here; only its caption changes.
    if (stopped_) EndRunNow();
}

bool WindowRunHost::Pausing() const { return timer1_->isActive(); }

void WindowRunHost::RunOver() {
    stopped_ = false;
    sliceTimer_->stop();
    timer1_->stop();
    RepaintNow();
    // The callback is moved out before it is called, so a DriveRun made inside it can store a new
    // one without replacing the function being called.
    if (auto runOver = std::move(runOver_)) runOver();
}

std::string WindowRunHost::RunCaption() const { return runBtn_.text().toStdString(); }

bool WindowRunHost::RunCaptionIs(std::string_view caption) const {
    return runBtn_.text() == QLatin1String(caption.data(), static_cast<qsizetype>(caption.size()));
}

void WindowRunHost::SetRunCaption(std::string_view caption) {
    runBtn_.setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void WindowRunHost::ReportRunError(int pcodeLine, int word, std::string_view message) {
    // The repaint comes first, so the user sees the picture and labels as they stood when the
    // error happened.
    RepaintNow();
    if (hooks_.reportError) hooks_.reportError(pcodeLine, word, message);
}

void WindowRunHost::ShowMessage(std::string_view text) {
    RepaintNow();
    QMessageBox::information(runBtn_.window(), "Velkor",
                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WindowRunHost::RefreshTurtleLabels(const TurtleLabels& labels) {
    // The values are only remembered here; they reach the labels at the next RepaintNow.
    strip_.Refresh({labels.x, labels.y, labels.direction, labels.thickness, ToQColor(labels.colour)});
}

void WindowRunHost::ShowCanvasPage() {
    if (hooks_.showCanvasPage) hooks_.showCanvasPage();
}

void WindowRunHost::RunStarted() {
    if (hooks_.runStarted) hooks_.runStarted();
}

}  // namespace velkor::ui

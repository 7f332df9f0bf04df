#include "ui/window_run_host.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/turtle_labels.h"

namespace velkor::ui {
namespace {

constexpr qint64 kFrameNanoseconds = 16'000'000;  // about sixty repaints a second

QColor ToQColor(Rgb colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

}  // namespace

WindowRunHost::WindowRunHost(QPushButton& runBtn, TurtleStatusStrip& strip, Hooks hooks)
    : runBtn_(runBtn), strip_(strip), hooks_(std::move(hooks)), timer1_(new QTimer(&runBtn)) {
    timer1_->setObjectName("Timer1");
    timer1_->setSingleShot(true);
    frameClock_.start();
}

WindowRunHost::~WindowRunHost() = default;

void WindowRunHost::RepaintNow() {
    strip_.Show();
    if (hooks_.repaint) hooks_.repaint();
    frameClock_.restart();
}

void WindowRunHost::ProcessEvents() {
    ++yields_;
    if (frameClock_.nsecsElapsed() >= kFrameNanoseconds) RepaintNow();
    QCoreApplication::processEvents();
}

std::string WindowRunHost::RunCaption() const { return runBtn_.text().toStdString(); }

void WindowRunHost::SetRunCaption(std::string_view caption) {
    runBtn_.setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void WindowRunHost::ReportRunError(int pcodeLine, std::string_view message) {
    RepaintNow();
    if (hooks_.reportError) hooks_.reportError(pcodeLine, message);
}

void WindowRunHost::ShowMessage(std::string_view text) {
    RepaintNow();
    QMessageBox::information(runBtn_.window(), "Velkor",
                             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WindowRunHost::Pause(int milliseconds) {
    RepaintNow();
    // The timer's tick disables it; until then the window's events are
    // processed (waiting for them, rather than spinning).
    timer1_->start(milliseconds);
    while (timer1_->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WindowRunHost::RefreshTurtleLabels(const TurtleLabels& labels) {
    strip_.Refresh({labels.x, labels.y, labels.direction, labels.thickness, ToQColor(labels.colour)});
}

void WindowRunHost::ShowCanvasPage() {
    if (hooks_.showCanvasPage) hooks_.showCanvasPage();
}

void WindowRunHost::RunStarted() {
    if (hooks_.runStarted) hooks_.runStarted();
}

}  // namespace velkor::ui

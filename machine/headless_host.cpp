/*
 * Records what a windowless run does: it counts event rounds and pauses, keeps reported errors,
 * and sleeps only in real-time mode.
 */
#include "machine/headless_host.h"

#include <chrono>
#include <thread>

namespace velkor {

void HeadlessRunHost::ProcessEvents() {
    ++eventCount_;
    if (onEvents_) onEvents_();
}

void HeadlessRunHost::ReportRunError(int pcodeLine, int word, std::string_view message) {
    errors_.push_back({pcodeLine, std::string(message), word});
}

void HeadlessRunHost::Pause(int milliseconds) {
    ++pauseCount_;
    lastPause_ = milliseconds;
    // Without real time, a pause is only counted and remembered, so it returns at once.
    if (realTime_) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace velkor

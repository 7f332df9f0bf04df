#pragma once
// Everything a run needs from the world outside the machine: the window
// (or a headless stand-in) implements this. All calls come from the thread
// that runs the program, between two PCode lines or inside an instruction
// that reports (error, overflow message).
#include <string>
#include <string_view>

#include "machine/turtle_labels.h"

namespace velkor {

// The captions of the RUN button. While a run is in progress the caption is
// "STOP"; a caption of "RUN" seen at a line end is a stop request.
inline constexpr std::string_view kCaptionRun = "RUN";
inline constexpr std::string_view kCaptionStop = "STOP";
inline constexpr std::string_view kCaptionWait = "WAIT";

class RunHost {
public:
    virtual ~RunHost() = default;

    // For runs driven to their end by TurtleMachine::RunPCode: a yield
    // (events may set the RUN caption or call TurtleMachine::RequestHalt)
    // and a pause (waits the given milliseconds, >= 0). A window drives its
    // runs slice by slice instead and does both from its event loop.
    virtual void ProcessEvents() {}
    virtual void Pause(int /*milliseconds*/) {}
    virtual std::string RunCaption() const = 0;
    virtual void SetRunCaption(std::string_view caption) = 0;
    // Whether the caption is the given one: the machine asks at every line
    // end of a displayed run, so a host may answer without a copy.
    virtual bool RunCaptionIs(std::string_view caption) const { return RunCaption() == caption; }
    // Whether anything shows the run while it goes on (a window, or a test
    // that acts as one). Read when a run begins. Without a display, the
    // update flag and the trace call for no yield at every line: the run
    // yields only when the update interval forces it, which changes nothing
    // a run computes, draws or ends with, only how often events are processed.
    virtual bool ShowsRun() const { return true; }
    // A run-time error: the PCode line being executed, the position in it of
    // the failing instruction's word (its last one read; 0 when the line
    // itself could not be run) and one of the four run-time messages.
    // Returns when the user has seen it.
    virtual void ReportRunError(int pcodeLine, int word, std::string_view message) = 0;
    // A plain message (the stack overflows). Returns when the user has seen it.
    virtual void ShowMessage(std::string_view text) = 0;
    // The turtle labels' new values. The machine calls this whenever the
    // user could see them: before every yield, pause, report or message,
    // and when a run or a canvas reset ends.
    virtual void RefreshTurtleLabels(const TurtleLabels& labels) = 0;
    // The canvas reset brings the canvas page to the front.
    virtual void ShowCanvasPage() {}
    // A run has started on the current program (the canvas now shows its
    // drawing).
    virtual void RunStarted() {}
};

}  // namespace velkor

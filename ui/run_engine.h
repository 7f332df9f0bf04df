#pragma once
// The machine side of the window: the drawing surface the canvas shows, the
// window's run host and the Turtle machine itself, made and destroyed
// together (the machine refers to the other two).
#include <memory>
#include <utility>

#include "ui/window_run_host.h"

namespace velkor {
class PictureSurface;
class RasterSurface;
class TurtleMachine;
class VectorPicture;
}

namespace velkor::ui {

class RunEngine {
public:
    RunEngine(QPushButton& runBtn, TurtleStatusStrip& strip, WindowRunHost::Hooks hooks);
    ~RunEngine();

    TurtleMachine& Machine() { return *machine_; }
    const TurtleMachine& Machine() const { return *machine_; }
    RasterSurface& Surface();
    // The same drawing as shapes, since the canvas was last blanked.
    const VectorPicture& Picture() const;
    WindowRunHost& Host() { return *host_; }
    // Whether the drawing's shapes were given up (for want of room) since
    // this was last asked.
    bool TakeShapesGivenUp() { return std::exchange(shapesGivenUp_, false); }

private:
    std::unique_ptr<PictureSurface> surface_;
    std::unique_ptr<WindowRunHost> host_;
    std::unique_ptr<TurtleMachine> machine_;
    bool shapesGivenUp_ = false;
};

}  // namespace velkor::ui

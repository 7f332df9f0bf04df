/*
 * Owns the drawing surface, the run host and the Turtle machine as one unit. It builds them in
 * that order, because the machine refers to the other two.
 */
#include "ui/run_engine.h"

#include "machine/turtle_machine.h"
#include "raster/picture_surface.h"

namespace velkor::ui {

RunEngine::RunEngine(QPushButton& runBtn, TurtleStatusStrip& strip, WindowRunHost::Hooks hooks)
    : surface_(std::make_unique<PictureSurface>()),
      host_(std::make_unique<WindowRunHost>(runBtn, strip, std::move(hooks))),
      machine_(std::make_unique<TurtleMachine>(*surface_, *host_)) {
    host_->Attach(*machine_);
    // The flag stays set until TakeShapesGivenUp reads and clears it.
    surface_->picture().SetOnGivenUp([this] { shapesGivenUp_ = true; });
}

// The machine goes first, while the surface and host it refers to still exist.
RunEngine::~RunEngine() { machine_.reset(); }

RasterSurface& RunEngine::Surface() { return surface_->raster(); }
const VectorPicture& RunEngine::Picture() const { return surface_->picture(); }

}  // namespace velkor::ui

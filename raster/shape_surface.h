#pragma once
// A drawing surface whose work is all in its shapes: the pen, the brush and
// the current point are kept as plain values until a shape is drawn with
// them, and a polyline is drawn as its segments. The scaled painter and the
// vector picture are two such surfaces.
#include <span>

#include "machine/drawing_surface.h"
#include "raster/polyline_segments.h"

namespace velkor {

class ShapeSurface : public DrawingSurface {
public:
    void SetPenColour(Rgb colour) final { pen_ = colour; }
    void SetPenWidth(int width) final { penWidth_ = width; }
    void SetBrushColour(Rgb colour) final { brush_ = colour; }
    void SetBrushSolid(bool solid) final { brushSolid_ = solid; }
    void MoveTo(PixelPoint p) final { current_ = p; }
    void Polyline(std::span<const PixelPoint> points) final { DrawPolylineSegments(*this, points); }

protected:
    Rgb pen_ = SurfacePen{}.pen;
    int penWidth_ = SurfacePen{}.penWidth;
    Rgb brush_ = SurfacePen{}.brush;
    bool brushSolid_ = SurfacePen{}.brushSolid;
    PixelPoint current_ = SurfacePen{}.at;
};

}  // namespace velkor

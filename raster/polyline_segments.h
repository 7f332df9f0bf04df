#pragma once
// How every surface draws a polyline: segment by segment from point to
// point, a single point as a dot in the pen.
#include <span>

#include "machine/drawing_surface.h"

namespace velkor {

inline void DrawPolylineSegments(DrawingSurface& surface, std::span<const PixelPoint> points) {
    if (points.empty()) return;
    for (std::size_t i = 1; i < points.size(); ++i) {
        surface.MoveTo(points[i - 1]);
        surface.LineTo(points[i]);
    }
    if (points.size() == 1) {
        surface.MoveTo(points[0]);
        surface.LineTo(points[0]);
    }
}

}  // namespace velkor

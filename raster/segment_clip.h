#pragma once
// Liang-Barsky clipping of a line segment to a box, for drawing code whose
// coordinates may lie far outside the image (up to the int range) while
// rasterisers and SVG renderers work in a narrower fixed-point range.
#include <algorithm>

namespace velkor {

struct ClipPoint {
    double x = 0;
    double y = 0;
};

struct ClipBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Moves a and b to the ends of the part of the segment inside the box;
// false when nothing of it lies inside.
inline bool ClipSegment(ClipPoint& a, ClipPoint& b, const ClipBox& box) {
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const ClipPoint start{a.x + t0 * dx, a.y + t0 * dy};
    const ClipPoint end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

}  // namespace velkor

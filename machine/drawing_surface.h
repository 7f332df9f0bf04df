#pragma once
// The drawing operations the canvas needs from the pixel image. The surface
// keeps a pen (colour, width), a brush (colour, solid or clear) and a current
// point, like a painter on a bitmap. Coordinates are pixels: x to the right,
// y downwards, (0, 0) the top-left corner of the 460 x 460 image.
#include <span>

#include "machine/colours.h"

namespace velkor {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The pen, brush and current point of a new surface, before any setting:
// a black pen one pixel wide, a solid white brush, the top-left corner.
struct SurfacePen {
    Rgb pen = 0;
    int penWidth = 1;
    Rgb brush = kWhite;
    bool brushSolid = true;
    PixelPoint at;
};

// What a PenLine amounts to, as calls on the surface: a final surface that
// overrides PenLine passes itself so that the calls are its own, direct.
template <typename Surface>
void PenLineCalls(Surface& surface, Rgb colour, int width, PixelPoint from, PixelPoint to) {
    if (width >= 0) surface.SetPenWidth(width);
    surface.SetPenColour(colour);
    surface.MoveTo(from);
    surface.LineTo(to);
}

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void SetPenColour(Rgb colour) = 0;
    // width >= 0; widths 0 and 1 both draw one-pixel lines.
    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrushColour(Rgb colour) = 0;
    // Solid fills shapes with the brush colour; clear leaves them unfilled.
    virtual void SetBrushSolid(bool solid) = 0;
    virtual void MoveTo(PixelPoint p) = 0;
    // Draws from the current point to p with the pen; p becomes current.
    virtual void LineTo(PixelPoint p) = 0;
    // A line of the turtle's: the pen set to the colour and width (a
    // negative width keeps the width set before), then MoveTo(from) and
    // LineTo(to). One call where the canvas would make four, for a surface
    // that costs something per call.
    virtual void PenLine(Rgb colour, int width, PixelPoint from, PixelPoint to) {
        PenLineCalls(*this, colour, width, from, to);
    }
    // Outlined with the pen and filled with the brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    // The ellipse inscribed in the box, outlined with the pen and filled
    // with the brush.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // Closed, outlined with the pen and filled with the brush by the
    // alternate (even-odd) rule.
    virtual void Polygon(std::span<const PixelPoint> points) = 0;
    // Connected segments with the pen.
    virtual void Polyline(std::span<const PixelPoint> points) = 0;

    // Step back runs a run again from its start: the surface keeps its
    // picture, pen and brush as they were there and goes back to them.
    // Every surface says what it keeps (a surface made of others passes
    // both calls on to each), so none can be forgotten.
    virtual void KeepStart() = 0;
    virtual void BackToStart() = 0;
};

// Draws nothing: for headless runs whose picture nobody looks at.
class NullSurface final : public DrawingSurface {
public:
    void SetPenColour(Rgb) override {}
    void SetPenWidth(int) override {}
    void SetBrushColour(Rgb) override {}
    void SetBrushSolid(bool) override {}
    void MoveTo(PixelPoint) override {}
    void LineTo(PixelPoint) override {}
    void PenLine(Rgb, int, PixelPoint, PixelPoint) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Polygon(std::span<const PixelPoint>) override {}
    void Polyline(std::span<const PixelPoint>) override {}
    void KeepStart() override {}
    void BackToStart() override {}
};

}  // namespace velkor

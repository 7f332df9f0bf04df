#pragma once
// Draws the canvas's operations onto a painter at another size than 460
// pixels: every coordinate scaled, pens widened by the same factor, edges
// smoothed. Shapes stand where the 460-pixel bitmap has them (a pixel x
// spans x to x + 1), so the picture is the bitmap's, only sharper.
#include <QPainter>

#include "machine/drawing_surface.h"

namespace velkor {

class ScaledSurface final : public DrawingSurface {
public:
    // scale: shown pixels per canvas pixel.
    ScaledSurface(QPainter& painter, double scale);

    void SetPenColour(Rgb colour) override { pen_ = colour; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetBrushColour(Rgb colour) override { brush_ = colour; }
    void SetBrushSolid(bool solid) override { brushSolid_ = solid; }
    void MoveTo(PixelPoint p) override { current_ = p; }
    void LineTo(PixelPoint p) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(std::span<const PixelPoint> points) override;
    void Polyline(std::span<const PixelPoint> points) override;

private:
    QPointF At(PixelPoint p) const;
    QRectF Box(int left, int top, int right, int bottom) const;
    void UsePen(bool withBrush);

    QPainter& painter_;
    double scale_;
    Rgb pen_ = 0;
    int penWidth_ = 1;
    Rgb brush_ = 0xFFFFFF;
    bool brushSolid_ = true;
    PixelPoint current_;
};

}  // namespace velkor

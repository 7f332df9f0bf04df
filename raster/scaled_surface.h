#pragma once
// Draws the canvas's operations onto a painter at another size than 460
// pixels: every coordinate scaled, pens widened by the same factor, edges
// smoothed. Shapes stand where the 460-pixel bitmap has them (a pixel x
// spans x to x + 1), so the picture is the bitmap's, only sharper.
#include <QPainter>

#include "raster/shape_surface.h"

namespace velkor {

class ScaledSurface final : public ShapeSurface {
public:
    // scale: shown pixels per canvas pixel.
    ScaledSurface(QPainter& painter, double scale);

    void LineTo(PixelPoint p) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(std::span<const PixelPoint> points) override;
    // Only ever shows a finished picture, never the surface of a run.
    void KeepStart() override {}
    void BackToStart() override {}

private:
    QPointF At(PixelPoint p) const;
    QRectF Box(int left, int top, int right, int bottom) const;
    void UsePen(bool withBrush);

    QPainter& painter_;
    double scale_;
};

}  // namespace velkor

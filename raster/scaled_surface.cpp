/*
 * Maps canvas pixel coordinates to painter coordinates and sets the painter's pen and brush from
 * the state ShapeSurface keeps, just before each shape is drawn. At puts a point at its pixel's
 * centre times the scale. Box turns two corners into a rectangle between their pixel centres.
 * UsePen applies the pen and, for filled shapes only, the brush.
 */
#include "raster/scaled_surface.h"

#include <QPolygonF>
#include <algorithm>
#include <vector>

#include "raster/raster_surface.h"

namespace velkor {

namespace {
// Far enough outside any shown canvas; keeps the painter's arithmetic sane.
constexpr double kCoordinateLimit = 1 << 20;
double Clamped(int value) { return std::clamp(static_cast<double>(value), -kCoordinateLimit, kCoordinateLimit); }
}  // namespace

ScaledSurface::ScaledSurface(QPainter& painter, double scale) : painter_(painter), scale_(scale) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
}

// Pixel (3, 4) at scale 2 lands at (7, 9): the centres 3.5 and 4.5, doubled.
QPointF ScaledSurface::At(PixelPoint p) const { return {(Clamped(p.x) + 0.5) * scale_, (Clamped(p.y) + 0.5) * scale_}; }

// The bitmap's box runs from pixel left to pixel right - 1.
QRectF ScaledSurface::Box(int left, int top, int right, int bottom) const {
    const QPointF from = At({std::min(left, right), std::min(top, bottom)});
    // Corners 10 and 14 give 3 pixel steps, from centre 10.5 to 13.5; equal corners give 0 rather
    // than -1.
    const double width = std::max(std::abs(Clamped(right) - Clamped(left)) - 1, 0.0) * scale_;
    const double height = std::max(std::abs(Clamped(bottom) - Clamped(top)) - 1, 0.0) * scale_;
    return {from.x(), from.y(), width, height};
}

void ScaledSurface::UsePen(bool withBrush) {
    QPen pen(RasterSurface::ToQColor(pen_));
    // A width of 0 or less is still drawn one canvas pixel wide.
    pen.setWidthF(std::max(penWidth_, 1) * scale_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    if (withBrush && brushSolid_)
        painter_.setBrush(RasterSurface::ToQColor(brush_));
    else
        painter_.setBrush(Qt::NoBrush);
}

void ScaledSurface::LineTo(PixelPoint p) {
    UsePen(false);
    painter_.drawLine(At(current_), At(p));
    current_ = p;
}

void ScaledSurface::Rectangle(int left, int top, int right, int bottom) {
    UsePen(true);
    painter_.drawRect(Box(left, top, right, bottom));
}

void ScaledSurface::Ellipse(int left, int top, int right, int bottom) {
    UsePen(true);
    painter_.drawEllipse(Box(left, top, right, bottom));
}

void ScaledSurface::Polygon(std::span<const PixelPoint> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PixelPoint& p : points) polygon.append(At(p));
    UsePen(true);
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

}  // namespace velkor

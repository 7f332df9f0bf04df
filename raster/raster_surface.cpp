#include "raster/raster_surface.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/canvas.h"
#include "raster/polyline_segments.h"
#include "raster/segment_clip.h"

namespace velkor {

namespace {

// Pixel positions can lie far outside the image (up to the int range).
// Lines are clipped to a band round the image that is wider than any pen
// before they reach the rasteriser, which works in a narrower fixed-point
// range; polygons and ellipses are clamped to a range the rasteriser
// handles exactly.
constexpr int kMaxPenWidth = 4096;
constexpr double kClipMargin = kMaxPenWidth + 16.0;
constexpr int kCoordinateLimit = 1 << 20;

int ClampCoordinate(int value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }

QPoint ToQPoint(PixelPoint p) { return QPoint(ClampCoordinate(p.x), ClampCoordinate(p.y)); }

// The band round the image that lines are clipped to.
constexpr ClipBox kClipBand{-kClipMargin, -kClipMargin, kImageRight + kClipMargin, kImageBottom + kClipMargin};

}  // namespace

QColor RasterSurface::ToQColor(Rgb colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

RasterSurface::RasterSurface() : image_(kPixelWidth, kPixelHeight, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

RasterSurface::~RasterSurface() { FinishPainting(); }

void RasterSurface::FinishPainting() {
    painter_.reset();
    penChanged_ = true;
    painterBrushKind_ = BrushKind::Unknown;
}

Rgb RasterSurface::PixelAt(int x, int y) {
    FinishPainting();
    const QRgb pixel = image_.pixel(x, y);
    return static_cast<Rgb>(qRed(pixel)) | static_cast<Rgb>(qGreen(pixel)) << 8 |
           static_cast<Rgb>(qBlue(pixel)) << 16;
}

QPainter& RasterSurface::Painter() {
    if (!painter_) {
        painter_.emplace(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    return *painter_;
}

QPen RasterSurface::CurrentPen() const {
    QPen pen(penColour_);
    pen.setWidth(std::clamp(penWidth_, 1, kMaxPenWidth));  // 0 and 1 both give one pixel
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void RasterSurface::UsePen(bool withBrush) {
    QPainter& painter = Painter();
    if (penChanged_) {
        painter.setPen(CurrentPen());
        penChanged_ = false;
    }
    const bool solid = withBrush && brushSolid_;
    if (solid && (painterBrushKind_ != BrushKind::Solid || painterBrushColour_ != brushColour_)) {
        painter.setBrush(brushColour_);
        painterBrushKind_ = BrushKind::Solid;
        painterBrushColour_ = brushColour_;
    } else if (!solid && painterBrushKind_ != BrushKind::None) {
        painter.setBrush(Qt::NoBrush);
        painterBrushKind_ = BrushKind::None;
    }
}

void RasterSurface::SetPenColour(Rgb colour) {
    if (colour == penRgb_) return;
    penRgb_ = colour;
    penColour_ = ToQColor(colour);
    penChanged_ = true;
}
void RasterSurface::SetPenWidth(int width) {
    if (width == penWidth_) return;
    penWidth_ = width;
    penChanged_ = true;
}
void RasterSurface::SetBrushColour(Rgb colour) { brushColour_ = ToQColor(colour); }
void RasterSurface::SetBrushSolid(bool solid) { brushSolid_ = solid; }
void RasterSurface::MoveTo(PixelPoint p) { current_ = p; }

void RasterSurface::LineTo(PixelPoint p) {
    ClipPoint from{static_cast<double>(current_.x), static_cast<double>(current_.y)};
    ClipPoint to{static_cast<double>(p.x), static_cast<double>(p.y)};
    current_ = p;
    ++linesDrawn_;
    if (!ClipSegment(from, to, kClipBand)) return;
    UsePen(false);
    Painter().drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void RasterSurface::Rectangle(int left, int top, int right, int bottom) {
    UsePen(true);
    QRect box(QPoint(ClampCoordinate(left), ClampCoordinate(top)),
              QPoint(ClampCoordinate(right) - 1, ClampCoordinate(bottom) - 1));
    Painter().drawRect(box.normalized());
}

void RasterSurface::Ellipse(int left, int top, int right, int bottom) {
    UsePen(true);
    QRect box(QPoint(ClampCoordinate(left), ClampCoordinate(top)),
              QPoint(ClampCoordinate(right) - 1, ClampCoordinate(bottom) - 1));
    Painter().drawEllipse(box.normalized());
}

void RasterSurface::Polygon(std::span<const PixelPoint> points) {
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const PixelPoint& p : points) polygon.append(ToQPoint(p));
    UsePen(true);
    Painter().drawPolygon(polygon, Qt::OddEvenFill);
}

void RasterSurface::Polyline(std::span<const PixelPoint> points) { DrawPolylineSegments(*this, points); }

void RasterSurface::KeepStart() {
    FinishPainting();
    kept_ = Kept{image_.copy(), penColour_, penRgb_, penWidth_, brushColour_, brushSolid_, current_};
}

void RasterSurface::BackToStart() {
    if (!kept_) return;
    FinishPainting();
    image_ = kept_->image.copy();
    penColour_ = kept_->penColour;
    penRgb_ = kept_->penRgb;
    penWidth_ = kept_->penWidth;
    brushColour_ = kept_->brushColour;
    brushSolid_ = kept_->brushSolid;
    current_ = kept_->current;
}

}  // namespace velkor

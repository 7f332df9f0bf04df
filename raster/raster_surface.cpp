#include "raster/raster_surface.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/canvas.h"
#include "raster/polyline_segments.h"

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

// Liang-Barsky clipping of the segment a-b to the band round the image.
// False when nothing of the segment lies in it.
bool ClipToBand(QPointF& a, QPointF& b) {
    const double low = -kClipMargin;
    const double highX = kImageRight + kClipMargin;
    const double highY = kImageBottom + kClipMargin;
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - low, highX - a.x(), a.y() - low, highY - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    QPointF start(a.x() + t0 * dx, a.y() + t0 * dy);
    QPointF end(a.x() + t1 * dx, a.y() + t1 * dy);
    a = start;
    b = end;
    return true;
}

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
    QPointF from(current_.x, current_.y);
    QPointF to(p.x, p.y);
    current_ = p;
    ++linesDrawn_;
    if (!ClipToBand(from, to)) return;
    UsePen(false);
    Painter().drawLine(from, to);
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

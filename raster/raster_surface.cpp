#include "raster/raster_surface.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "machine/canvas.h"
#include "raster/polyline_segments.h"
#include "raster/segment_clip.h"
#include "raster/thin_line.h"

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

bool InBand(PixelPoint p) {
    return p.x >= kClipBand.left && p.x <= kClipBand.right && p.y >= kClipBand.top && p.y <= kClipBand.bottom;
}

// The part of the line from a to b inside the band; false when none is.
// Nearly every line lies in the band whole and needs no clipping (which
// would give the same ends).
bool LineInBand(PixelPoint a, PixelPoint b, QLineF& line) {
    if (InBand(a) && InBand(b)) {
        line = QLineF(a.x, a.y, b.x, b.y);
        return true;
    }
    ClipPoint from{static_cast<double>(a.x), static_cast<double>(a.y)};
    ClipPoint to{static_cast<double>(b.x), static_cast<double>(b.y)};
    if (!ClipSegment(from, to, kClipBand)) return false;
    line = QLineF(from.x, from.y, to.x, to.y);
    return true;
}

// Lines gathered before the painter draws them together: enough to spread
// its set-up thin, few enough to stay in the cache.
constexpr std::size_t kGatheredLines = 512;

}  // namespace

QColor RasterSurface::ToQColor(Rgb colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

RasterSurface::RasterSurface() : image_(kPixelWidth, kPixelHeight, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

RasterSurface::~RasterSurface() { FinishPainting(); }

void RasterSurface::SetFastLines(bool fast) {
    DrawGatheredLines();
    fastLines_ = fast;
    if (fast) gathered_.reserve(kGatheredLines);
}

const QImage& RasterSurface::image() {
    DrawGatheredLines();
    pixels_ = nullptr;  // the caller may keep a copy that shares them
    return image_;
}

QRgb* RasterSurface::WritablePixels() {
    if (pixels_ != nullptr) return pixels_;
    // A painter keeps drawing into the buffer it began on: it must be the
    // one written here.
    if (painter_ && !image_.isDetached()) FinishPainting();
    pixels_ = reinterpret_cast<QRgb*>(image_.bits());
    return pixels_;
}

void RasterSurface::DrawThinLine(PixelPoint from, PixelPoint to) {
    static const ShortThinLines shortLines(kPixelWidth);
    QRgb* const pixels = WritablePixels();
    const QRgb colour = penPixel_;
    if (const ShortThinLines::Offsets* line = shortLines.Find(to.x - from.x, to.y - from.y)) {
        QRgb* const start = pixels + from.y * kPixelWidth + from.x;
        for (const int offset : line->offsets) start[offset] = colour;
        return;
    }
    // A longer line: its pixels move monotonically across, so when its
    // first and last lie in the image all do.
    const ThinLineSteps line = StepsOf(from, to);
    const int steps = line.major2 - line.major1;
    const int across = line.steep ? kPixelWidth : kPixelHeight;
    const int first = line.MinorAt(0);
    const int last = line.MinorAt(steps);
    if (std::min(first, last) < 0 || std::max(first, last) >= across) {
        ForEachThinLinePixel(from, to, [pixels, colour](int x, int y) {
            if (InImage({x, y})) pixels[y * kPixelWidth + x] = colour;
        });
        return;
    }
    int minor = line.minor;
    if (line.steep) {
        QRgb* row = pixels + line.major1 * kPixelWidth;
        for (int step = 0; step <= steps; ++step, row += kPixelWidth, minor += line.slope) row[minor >> 16] = colour;
    } else {
        for (int x = line.major1; x <= line.major2; ++x, minor += line.slope)
            pixels[(minor >> 16) * kPixelWidth + x] = colour;
    }
}

void RasterSurface::SetPenColourValues(const QColor& colour, Rgb rgb) {
    penColour_ = colour;
    penRgb_ = rgb;
    penPixel_ = colour.rgb();
}

void RasterSurface::DrawGatheredLines() {
    if (gathered_.empty()) return;
    UsePen(false);
    Painter().drawLines(gathered_.data(), static_cast<int>(gathered_.size()));
    gathered_.clear();
}

void RasterSurface::FinishPainting() {
    DrawGatheredLines();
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

void RasterSurface::ChangePenColour(Rgb colour) {
    DrawGatheredLines();
    SetPenColourValues(ToQColor(colour), colour);
    penChanged_ = true;
}
void RasterSurface::ChangePenWidth(int width) {
    DrawGatheredLines();
    penWidth_ = width;
    penChanged_ = true;
}
void RasterSurface::SetBrushColour(Rgb colour) { brushColour_ = ToQColor(colour); }
void RasterSurface::SetBrushSolid(bool solid) { brushSolid_ = solid; }

void RasterSurface::DrawLine(PixelPoint from, PixelPoint to) {
    QLineF line;
    if (!LineInBand(from, to, line)) return;
    if (fastLines_ && penWidth_ <= 1) {
        gathered_.push_back(line);
        if (gathered_.size() == kGatheredLines) DrawGatheredLines();
        return;
    }
    UsePen(false);
    Painter().drawLine(line);
}

void RasterSurface::Rectangle(int left, int top, int right, int bottom) {
    DrawGatheredLines();
    UsePen(true);
    QRect box(QPoint(ClampCoordinate(left), ClampCoordinate(top)),
              QPoint(ClampCoordinate(right) - 1, ClampCoordinate(bottom) - 1));
    Painter().drawRect(box.normalized());
}

void RasterSurface::Ellipse(int left, int top, int right, int bottom) {
    DrawGatheredLines();
    UsePen(true);
    QRect box(QPoint(ClampCoordinate(left), ClampCoordinate(top)),
              QPoint(ClampCoordinate(right) - 1, ClampCoordinate(bottom) - 1));
    Painter().drawEllipse(box.normalized());
}

void RasterSurface::Polygon(std::span<const PixelPoint> points) {
    DrawGatheredLines();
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
    pixels_ = nullptr;
    SetPenColourValues(kept_->penColour, kept_->penRgb);
    penWidth_ = kept_->penWidth;
    brushColour_ = kept_->brushColour;
    brushSolid_ = kept_->brushSolid;
    current_ = kept_->current;
}

}  // namespace velkor

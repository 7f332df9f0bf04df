/*
 * Records shapes in two vectors, shapes_ and points_, whose reserved room together stays within
 * kMaxBytes. Each drawing call builds a Shape from the current pen and brush, asks MakeRoom, then
 * appends it. When room runs out, GiveUp frees both vectors and marks the picture incomplete.
 * generation_ rises whenever shapes are forgotten, and Replay walks the shapes in order.
 */
#include "raster/vector_picture.h"

#include <algorithm>

#include "machine/canvas.h"

namespace velkor {
namespace {

constexpr std::size_t kFirstRoom = 256;

// The capacity to grow a vector to for `needed` elements, twice the old
// one where the room left allows it; 0 when not even `needed` fit.
template <typename T>
std::size_t GrownCapacity(const std::vector<T>& items, std::size_t needed, std::size_t roomBytes) {
    const std::size_t most = roomBytes / sizeof(T);
    if (needed > most) return 0;
    // With capacity 300 and room for 1000 elements, needing 301 grows to 600, while needing 1200
    // gives 0.
    return std::min(std::max({needed, items.capacity() * 2, kFirstRoom}), most);
}

template <typename T>
std::size_t BytesOf(const std::vector<T>& items) {
    return items.capacity() * sizeof(T);
}

// Room for `needed` elements in at most roomBytes; false when there is none.
template <typename T>
bool GrowWithin(std::vector<T>& items, std::size_t needed, std::size_t roomBytes) {
    if (needed <= items.capacity()) return true;
    const std::size_t capacity = GrownCapacity(items, needed, roomBytes);
    if (capacity == 0) return false;
    items.reserve(capacity);
    return true;
}

}  // namespace

VectorPicture::Shape VectorPicture::Styled(ShapeKind kind, int a, int b, int c, int d) const {
    Shape shape;
    shape.kind = kind;
    shape.brushSolid = brushSolid_;
    shape.penWidth = penWidth_;
    shape.pen = pen_;
    shape.brush = brush_;
    shape.a = a;
    shape.b = b;
    shape.c = c;
    shape.d = d;
    return shape;
}

std::size_t VectorPicture::StoredBytes() const { return BytesOf(shapes_) + BytesOf(points_); }

void VectorPicture::GiveUp() {
    // Swapped with empty vectors, so that the memory is given back now.
    std::vector<Shape>().swap(shapes_);
    std::vector<PixelPoint>().swap(points_);
    complete_ = false;
    ++generation_;
    // The callback runs only while shapes are kept, so StopKeepingShapes reports no give-up.
    if (keeping_ && onGivenUp_) onGivenUp_();
}

void VectorPicture::StopKeepingShapes() {
    keeping_ = false;
    GiveUp();
}

bool VectorPicture::MakeRoom(std::size_t more, std::size_t morePoints) {
    // Once given up, nothing is added until a covering rectangle makes the picture complete again.
    if (!complete_) return false;
    // Each vector may use only what the other has not reserved; std::min keeps the subtraction
    // from wrapping below zero.
    if (GrowWithin(points_, points_.size() + morePoints, kMaxBytes - std::min(kMaxBytes, BytesOf(shapes_))) &&
        GrowWithin(shapes_, shapes_.size() + more, kMaxBytes - std::min(kMaxBytes, BytesOf(points_))))
        return true;
    GiveUp();
    return false;
}

void VectorPicture::Add(const Shape& shape) {
    if (MakeRoom(1, 0)) shapes_.push_back(shape);
}

void VectorPicture::LineTo(PixelPoint p) {
    Add(Styled(ShapeKind::Line, current_.x, current_.y, p.x, p.y));
    current_ = p;
}

bool VectorPicture::Covers(bool brushSolid, int left, int top, int right, int bottom) {
    // The corners count in the order given, so a box given right to left never covers.
    return brushSolid && left <= kImageLeft && top <= kImageTop && right >= kImageRight && bottom >= kImageBottom;
}

void VectorPicture::Rectangle(int left, int top, int right, int bottom) {
    if (Covers(brushSolid_, left, top, right, bottom)) {
        // Everything before is hidden, so the shapes are dropped and, if shapes are kept,
        // recording starts afresh.
        shapes_.clear();
        points_.clear();
        complete_ = keeping_;
        ++generation_;
    }
    Add(Styled(ShapeKind::Rectangle, left, top, right, bottom));
}

void VectorPicture::Ellipse(int left, int top, int right, int bottom) {
    Add(Styled(ShapeKind::Ellipse, left, top, right, bottom));
}

void VectorPicture::Polygon(std::span<const PixelPoint> points) {
    if (!MakeRoom(1, points.size())) return;
    // The MakeRoom call above reserved a place for the shape, so Add's own call finds room and
    // does not give up.
    Shape shape = Styled(ShapeKind::Polygon, 0, 0, 0, 0);
    shape.firstPoint = static_cast<std::uint32_t>(points_.size());
    shape.pointCount = static_cast<std::uint32_t>(points.size());
    points_.insert(points_.end(), points.begin(), points.end());
    Add(shape);
}

void VectorPicture::KeepStart() {
    kept_ = Kept{shapes_, points_, complete_, pen_, penWidth_, brush_, brushSolid_, current_};
}

void VectorPicture::BackToStart() {
    if (!kept_) return;
    shapes_ = kept_->shapes;
    points_ = kept_->points;
    complete_ = kept_->complete;
    pen_ = kept_->pen;
    penWidth_ = kept_->penWidth;
    brush_ = kept_->brush;
    brushSolid_ = kept_->brushSolid;
    current_ = kept_->current;
    ++generation_;  // a copy holding later shapes must be made afresh
}

std::span<const PixelPoint> VectorPicture::PointsOf(const Shape& shape) const {
    return std::span<const PixelPoint>(points_).subspan(shape.firstPoint, shape.pointCount);
}

void VectorPicture::Replay(DrawingSurface& surface, std::size_t first) const {
    for (std::size_t i = first; i < shapes_.size(); ++i) {
        const Shape& shape = shapes_[i];
        // Each shape carries its own pen and brush, so both are set again before every shape.
        surface.SetPenColour(shape.pen);
        surface.SetPenWidth(shape.penWidth);
        surface.SetBrushColour(shape.brush);
        surface.SetBrushSolid(shape.brushSolid);
        switch (shape.kind) {
            case ShapeKind::Line:
                // The line leaves the surface's current point at its end.
                surface.MoveTo({shape.a, shape.b});
                surface.LineTo({shape.c, shape.d});
                break;
            case ShapeKind::Rectangle: surface.Rectangle(shape.a, shape.b, shape.c, shape.d); break;
            case ShapeKind::Ellipse: surface.Ellipse(shape.a, shape.b, shape.c, shape.d); break;
            case ShapeKind::Polygon: surface.Polygon(PointsOf(shape)); break;
        }
    }
}

}  // namespace velkor

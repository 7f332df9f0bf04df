#include "raster/vector_picture.h"

#include "machine/canvas.h"

namespace velkor {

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

void VectorPicture::Add(const Shape& shape) {
    if (shapes_.size() >= kMaxShapes) {
        complete_ = false;
        return;
    }
    shapes_.push_back(shape);
}

void VectorPicture::LineTo(PixelPoint p) {
    Add(Styled(ShapeKind::Line, current_.x, current_.y, p.x, p.y));
    current_ = p;
}

void VectorPicture::Rectangle(int left, int top, int right, int bottom) {
    // A solid box over the whole canvas hides everything drawn before.
    if (brushSolid_ && left <= kImageLeft && top <= kImageTop && right >= kImageRight && bottom >= kImageBottom) {
        shapes_.clear();
        points_.clear();
        complete_ = true;
        ++generation_;
    }
    Add(Styled(ShapeKind::Rectangle, left, top, right, bottom));
}

void VectorPicture::Ellipse(int left, int top, int right, int bottom) {
    Add(Styled(ShapeKind::Ellipse, left, top, right, bottom));
}

void VectorPicture::Polygon(std::span<const PixelPoint> points) {
    if (shapes_.size() >= kMaxShapes) {
        complete_ = false;
        return;
    }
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
        surface.SetPenColour(shape.pen);
        surface.SetPenWidth(shape.penWidth);
        surface.SetBrushColour(shape.brush);
        surface.SetBrushSolid(shape.brushSolid);
        switch (shape.kind) {
            case ShapeKind::Line:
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

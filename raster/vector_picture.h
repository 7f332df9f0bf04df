#pragma once
// The canvas picture as drawing operations rather than pixels: every shape
// drawn since the canvas was last blanked, each with the pen and brush it
// was drawn with. Written out as SVG, and replayed onto a surface of any
// size so that a larger canvas shows the drawing sharp. Blanking the whole
// canvas forgets what lay under it, so a program that blanks and redraws
// keeps only its last picture.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "raster/shape_surface.h"

namespace velkor {

class VectorPicture final : public ShapeSurface {
public:
    enum class ShapeKind : std::uint8_t { Line, Rectangle, Ellipse, Polygon };
    struct Shape {
        ShapeKind kind = ShapeKind::Line;
        bool brushSolid = true;
        int penWidth = 1;
        Rgb pen = 0;
        Rgb brush = 0;
        // Line: x1, y1, x2, y2; Rectangle, Ellipse: left, top, right, bottom.
        int a = 0, b = 0, c = 0, d = 0;
        // Polygon: points[firstPoint .. firstPoint + pointCount).
        std::uint32_t firstPoint = 0;
        std::uint32_t pointCount = 0;
    };
    // Shapes kept at most; a picture past it is incomplete (see complete()).
    static constexpr std::size_t kMaxShapes = 2'000'000;

    void LineTo(PixelPoint p) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(std::span<const PixelPoint> points) override;
    // The shapes, pen, brush and current point of a run's start, and back to
    // them (Step back runs the run again from there).
    void KeepStart() override;
    void BackToStart() override;

    const std::vector<Shape>& shapes() const { return shapes_; }
    std::span<const PixelPoint> PointsOf(const Shape& shape) const;
    // False once shapes beyond kMaxShapes were dropped.
    bool complete() const { return complete_; }
    // Draws the shapes again, in order, onto another surface; from shape
    // `first` on, for a surface that holds the earlier ones already.
    void Replay(DrawingSurface& surface, std::size_t first = 0) const;
    // Changes whenever shapes are forgotten, so that a copy holding shapes
    // 0..n-1 knows whether they are still the picture's first n.
    std::uint64_t generation() const { return generation_; }

private:
    Shape Styled(ShapeKind kind, int a, int b, int c, int d) const;
    void Add(const Shape& shape);

    std::vector<Shape> shapes_;
    std::vector<PixelPoint> points_;
    bool complete_ = true;
    std::uint64_t generation_ = 0;

    struct Kept {
        std::vector<Shape> shapes;
        std::vector<PixelPoint> points;
        bool complete = true;
        Rgb pen = 0;
        int penWidth = 1;
        Rgb brush = 0;
        bool brushSolid = true;
        PixelPoint current;
    };
    std::optional<Kept> kept_;
};

}  // namespace velkor

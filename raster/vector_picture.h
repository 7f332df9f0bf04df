#pragma once
// The canvas picture as drawing operations rather than pixels: every shape
// drawn since the canvas was last blanked, each with the pen and brush it
// was drawn with. Written out as SVG, and replayed onto a surface of any
// size so that a larger canvas shows the drawing sharp. Blanking the whole
// canvas forgets what lay under it, so a program that blanks and redraws
// keeps only its last picture.
//
// The shapes and their points together take at most kMaxBytes, whatever a
// program draws: past it the picture gives its shapes up (the bitmap still
// holds the whole drawing) until the canvas is blanked again.
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Memory the shapes and points may take, counted as the room reserved
    // for them; a picture that would need more is given up.
    static constexpr std::size_t kMaxBytes = 80'000'000;
    // Why a given-up picture has no shapes, for the user.
    static constexpr const char* kGivenUpReason =
        "the drawing is too large to keep as vector shapes (more than 80 MB of shapes and points)";

    // Whether a rectangle drawn with a solid or clear brush hides everything
    // drawn before it, which the picture then forgets: a solid box over the
    // whole canvas, its corners in the order given. The page's drawing
    // batches mark such a box by this rule.
    static bool Covers(bool brushSolid, int left, int top, int right, int bottom);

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
    // False once the shapes were given up (or are not kept at all).
    bool complete() const { return complete_; }
    // Called each time the shapes are given up for want of room.
    void SetOnGivenUp(std::function<void()> onGivenUp) { onGivenUp_ = std::move(onGivenUp); }
    // Keeps no shapes from now on: for a canvas only ever saved as a bitmap.
    void StopKeepingShapes();
    // The room the shapes and points take now, in bytes.
    std::size_t StoredBytes() const;
    // Draws the shapes again, in order, onto another surface; from shape
    // `first` on, for a surface that holds the earlier ones already.
    void Replay(DrawingSurface& surface, std::size_t first = 0) const;
    // Changes whenever shapes are forgotten, so that a copy holding shapes
    // 0..n-1 knows whether they are still the picture's first n.
    std::uint64_t generation() const { return generation_; }

private:
    Shape Styled(ShapeKind kind, int a, int b, int c, int d) const;
    void Add(const Shape& shape);
    // Room for `more` shapes and `morePoints` points within kMaxBytes; the
    // shapes are given up when there is none.
    bool MakeRoom(std::size_t more, std::size_t morePoints);
    void GiveUp();

    std::vector<Shape> shapes_;
    std::vector<PixelPoint> points_;
    bool complete_ = true;
    bool keeping_ = true;
    std::function<void()> onGivenUp_;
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

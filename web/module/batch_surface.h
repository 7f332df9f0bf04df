#pragma once
// The web page's drawing surface: every drawing operation of the machine is
// written as numbers into a batch that the page takes after each slice and
// rasterises on its canvas. The opcodes are the page's contract
// (web/src/draw_ops.js reads them).
#include <cstdint>
#include <vector>

#include "machine/drawing_surface.h"

namespace velkor::web {

enum class BatchOp : std::int32_t {
    PenColour = 1,    // rgb (0xBBGGRR)
    PenWidth = 2,     // width
    BrushColour = 3,  // rgb
    BrushSolid = 4,   // 0 or 1
    MoveTo = 5,       // x y
    LineTo = 6,       // x y
    Rectangle = 7,    // left top right bottom
    Ellipse = 8,      // left top right bottom
    Polygon = 9,      // n, then n points x y
    Polyline = 10,    // n, then n points x y
    KeepStart = 11,   // keep the picture, pen and brush as they are
    BackToStart = 12, // go back to what was kept
};

class BatchSurface final : public DrawingSurface {
public:
    // A batch larger than this is handed over at the next slice end anyway;
    // a run that draws millions of lines never holds them all at once.
    static constexpr std::size_t kSoftLimitWords = 1 << 20;

    void SetPenColour(Rgb colour) override { Put(BatchOp::PenColour, static_cast<std::int32_t>(colour)); }
    void SetPenWidth(int width) override { Put(BatchOp::PenWidth, width); }
    void SetBrushColour(Rgb colour) override { Put(BatchOp::BrushColour, static_cast<std::int32_t>(colour)); }
    void SetBrushSolid(bool solid) override { Put(BatchOp::BrushSolid, solid ? 1 : 0); }
    void MoveTo(PixelPoint p) override { Put(BatchOp::MoveTo, p.x, p.y); }
    void LineTo(PixelPoint p) override { Put(BatchOp::LineTo, p.x, p.y); }
    void Rectangle(int left, int top, int right, int bottom) override {
        Put(BatchOp::Rectangle, left, top, right, bottom);
    }
    void Ellipse(int left, int top, int right, int bottom) override {
        Put(BatchOp::Ellipse, left, top, right, bottom);
    }
    void Polygon(std::span<const PixelPoint> points) override { PutPoints(BatchOp::Polygon, points); }
    void Polyline(std::span<const PixelPoint> points) override { PutPoints(BatchOp::Polyline, points); }
    void KeepStart() override { Put(BatchOp::KeepStart); }
    void BackToStart() override { Put(BatchOp::BackToStart); }

    const std::vector<std::int32_t>& words() const { return words_; }
    void Clear() { words_.clear(); }
    bool Full() const { return words_.size() >= kSoftLimitWords; }

private:
    template <typename... Args>
    void Put(BatchOp op, Args... args) {
        words_.push_back(static_cast<std::int32_t>(op));
        (words_.push_back(static_cast<std::int32_t>(args)), ...);
    }
    void PutPoints(BatchOp op, std::span<const PixelPoint> points) {
        Put(op, static_cast<std::int32_t>(points.size()));
        for (const PixelPoint& p : points) {
            words_.push_back(p.x);
            words_.push_back(p.y);
        }
    }

    std::vector<std::int32_t> words_;
};

}  // namespace velkor::web

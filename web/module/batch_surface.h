#pragma once
// The web page's drawing surface: every drawing operation of the machine is
// written as numbers into a batch that the page takes after each slice and
// rasterises on its canvas. The format is batch_format.h's (the page reads
// its table through the binding).
//
// The page keeps the pen, the brush and the current point from one
// operation to the next and from one batch to the next, exactly as this
// surface tracks them, so a setting that changes nothing is not written:
// a line drawn where the last one ended, with the same pen, is one LineTo
// (three words) rather than the machine's four calls. What the page draws
// is the same either way. Both sides go back to the pen kept at KeepStart
// on BackToStart, so the tracking stays in step through step back.
//
// A rectangle that hides everything drawn before it, by the vector
// picture's own rule, is marked by a Cover before it: the page keeps for
// redrawing only what a cover has not hidden, and decides nothing itself.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "machine/drawing_surface.h"
#include "raster/vector_picture.h"
#include "web/module/batch_format.h"

namespace velkor::web {

class BatchSurface final : public DrawingSurface {
public:
    // A batch larger than this (some ten thousand lines) is handed over at
    // the next yield, whatever the slice's time: a run that draws millions
    // of lines never holds them all at once, and the page draws one batch
    // in a moment, so the tab never stands still for long.
    static constexpr std::size_t kSoftLimitWords = 1 << 15;

    void SetPenColour(Rgb colour) override {
        if (Changes(pen_.colour, colour)) Put(BatchOp::PenColour, static_cast<std::int32_t>(colour));
    }
    void SetPenWidth(int width) override {
        if (Changes(pen_.width, width)) Put(BatchOp::PenWidth, width);
    }
    void SetBrushColour(Rgb colour) override {
        if (Changes(pen_.brush, colour)) Put(BatchOp::BrushColour, static_cast<std::int32_t>(colour));
    }
    void SetBrushSolid(bool solid) override {
        if (Changes(pen_.solid, solid)) Put(BatchOp::BrushSolid, solid ? 1 : 0);
    }
    void MoveTo(PixelPoint p) override {
        if (Changes(pen_.at, p)) Put(BatchOp::MoveTo, p.x, p.y);
    }
    void LineTo(PixelPoint p) override {
        pen_.at = p;
        Put(BatchOp::LineTo, p.x, p.y);
    }
    void PenLine(Rgb colour, int width, PixelPoint from, PixelPoint to) override {
        PenLineCalls(*this, colour, width, from, to);
    }
    void Rectangle(int left, int top, int right, int bottom) override {
        // Unknown only before anything is written, on the start's brush.
        const bool solid = pen_.solid.value_or(BatchStart{}.brushSolid);
        if (VectorPicture::Covers(solid, left, top, right, bottom)) Put(BatchOp::Cover);
        Put(BatchOp::Rectangle, left, top, right, bottom);
    }
    void Ellipse(int left, int top, int right, int bottom) override {
        Put(BatchOp::Ellipse, left, top, right, bottom);
    }
    void Polygon(std::span<const PixelPoint> points) override { PutPoints(BatchOp::Polygon, points); }
    void Polyline(std::span<const PixelPoint> points) override { PutPoints(BatchOp::Polyline, points); }
    void KeepStart() override {
        kept_ = pen_;
        Put(BatchOp::KeepStart);
    }
    void BackToStart() override {
        // Without a kept start the page keeps its pen, and so does this side.
        if (kept_) pen_ = *kept_;
        Put(BatchOp::BackToStart);
    }

    // The words written since the last Clear().
    std::span<const std::int32_t> words() const { return {room_.data(), size_}; }
    void Clear() { size_ = 0; }
    bool Full() const { return size_ >= kSoftLimitWords; }

private:
    // The page's pen as the operations written so far leave it; unknown
    // (nothing) until first written.
    struct Pen {
        std::optional<Rgb> colour;
        std::optional<int> width;
        std::optional<Rgb> brush;
        std::optional<bool> solid;
        std::optional<PixelPoint> at;
    };

    // Whether setting known to value changes it (and sets it).
    template <typename T>
    static bool Changes(std::optional<T>& known, T value) {
        if (known == value) return false;
        known = value;
        return true;
    }

    // Room for count more words, taken: one check per operation rather
    // than one per word. The room only grows, so a run's batches reuse it.
    std::int32_t* Take(std::size_t count) {
        if (size_ + count > room_.size()) room_.resize(std::max(2 * room_.size(), size_ + count + kFirstRoom));
        std::int32_t* at = room_.data() + size_;
        size_ += count;
        return at;
    }
    template <typename... Args>
    void Put(BatchOp op, Args... args) {
        std::int32_t* at = Take(1 + sizeof...(Args));
        *at = static_cast<std::int32_t>(op);
        ((*++at = static_cast<std::int32_t>(args)), ...);
    }
    void PutPoints(BatchOp op, std::span<const PixelPoint> points) {
        std::int32_t* at = Take(2 + 2 * points.size());
        *at++ = static_cast<std::int32_t>(op);
        *at++ = static_cast<std::int32_t>(points.size());
        for (const PixelPoint& p : points) {
            *at++ = p.x;
            *at++ = p.y;
        }
    }

    static constexpr std::size_t kFirstRoom = 4096;
    std::vector<std::int32_t> room_;
    std::size_t size_ = 0;
    Pen pen_;
    std::optional<Pen> kept_;
};

}  // namespace velkor::web

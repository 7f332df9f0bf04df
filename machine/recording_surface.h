#pragma once
// A drawing surface that records every call, for tests and for checking
// what a run would draw without rasterising it.
#include <algorithm>
#include <string>
#include <vector>

#include "machine/drawing_surface.h"

namespace velkor {

struct SurfaceCall {
    enum class Kind {
        PenColour, PenWidth, BrushColour, BrushSolid, MoveTo, LineTo,
        Rectangle, Ellipse, Polygon, Polyline,
    };
    Kind kind;
    // PenColour/BrushColour: {colour}; PenWidth: {width}; BrushSolid: {0|1};
    // MoveTo/LineTo: {x, y}; Rectangle/Ellipse: {left, top, right, bottom};
    // Polygon/Polyline: x0, y0, x1, y1, ...
    std::vector<long long> args;

    // Readable form such as "LineTo 230 184", for test failure messages.
    std::string Text() const;
};

class RecordingSurface final : public DrawingSurface {
public:
    void SetPenColour(Rgb colour) override;
    void SetPenWidth(int width) override;
    void SetBrushColour(Rgb colour) override;
    void SetBrushSolid(bool solid) override;
    void MoveTo(PixelPoint p) override;
    void LineTo(PixelPoint p) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(std::span<const PixelPoint> points) override;
    void Polyline(std::span<const PixelPoint> points) override;

    void KeepStart() override { kept_ = calls_.size(); }
    void BackToStart() override { calls_.resize(std::min(kept_, calls_.size())); }

    const std::vector<SurfaceCall>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // The calls of one kind, in order.
    std::vector<SurfaceCall> CallsOf(SurfaceCall::Kind kind) const;
    // All calls as text, one per line.
    std::string Text() const;

private:
    void Record(SurfaceCall::Kind kind, std::vector<long long> args);
    void RecordPoints(SurfaceCall::Kind kind, std::span<const PixelPoint> points);

    std::vector<SurfaceCall> calls_;
    std::size_t kept_ = 0;
};

}  // namespace velkor

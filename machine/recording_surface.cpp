/*
 * Records each drawing call as a kind plus integer arguments, so tests can compare or print what a
 * run draws. Each override packs its arguments into a vector and appends it through Record, point
 * lists go through RecordPoints, and Text gives a readable dump.
 */
#include "machine/recording_surface.h"

#include <array>
#include <string_view>

namespace velkor {

namespace {
// The array must follow the order of SurfaceCall::Kind, because the enumerator's value is the
// index; a new kind needs its name in the same place.
std::string_view KindName(SurfaceCall::Kind kind) {
    static constexpr std::array<std::string_view, 10> kNames{
        "PenColour", "PenWidth", "BrushColour", "BrushSolid", "MoveTo", "LineTo",
        "Rectangle", "Ellipse", "Polygon", "Polyline",
    };
    return kNames[static_cast<std::size_t>(kind)];
}
}  // namespace

// A LineTo with {230, 184} gives "LineTo 230 184"; a call without arguments is just its name.
std::string SurfaceCall::Text() const {
    std::string text(KindName(kind));
    for (long long arg : args) text += " " + std::to_string(arg);
    return text;
}

void RecordingSurface::Record(SurfaceCall::Kind kind, std::vector<long long> args) {
    calls_.push_back({kind, std::move(args)});
}

// Flattened as x0, y0, x1, y1, ...; three points give six arguments, and an empty span records the
// kind alone.
void RecordingSurface::RecordPoints(SurfaceCall::Kind kind, std::span<const PixelPoint> points) {
    std::vector<long long> args;
    args.reserve(points.size() * 2);
    for (const PixelPoint& p : points) {
        args.push_back(p.x);
        args.push_back(p.y);
    }
    Record(kind, std::move(args));
}

void RecordingSurface::SetPenColour(Rgb colour) { Record(SurfaceCall::Kind::PenColour, {colour}); }
void RecordingSurface::SetPenWidth(int width) { Record(SurfaceCall::Kind::PenWidth, {width}); }
void RecordingSurface::SetBrushColour(Rgb colour) {
    Record(SurfaceCall::Kind::BrushColour, {colour});
}
void RecordingSurface::SetBrushSolid(bool solid) {
    // Kept as 1 or 0 so every argument stays an integer.
    Record(SurfaceCall::Kind::BrushSolid, {solid ? 1 : 0});
}
void RecordingSurface::MoveTo(PixelPoint p) { Record(SurfaceCall::Kind::MoveTo, {p.x, p.y}); }
void RecordingSurface::LineTo(PixelPoint p) { Record(SurfaceCall::Kind::LineTo, {p.x, p.y}); }
void RecordingSurface::Rectangle(int left, int top, int right, int bottom) {
    Record(SurfaceCall::Kind::Rectangle, {left, top, right, bottom});
}
void RecordingSurface::Ellipse(int left, int top, int right, int bottom) {
    Record(SurfaceCall::Kind::Ellipse, {left, top, right, bottom});
}
void RecordingSurface::Polygon(std::span<const PixelPoint> points) {
    RecordPoints(SurfaceCall::Kind::Polygon, points);
}
void RecordingSurface::Polyline(std::span<const PixelPoint> points) {
    RecordPoints(SurfaceCall::Kind::Polyline, points);
}

// The result holds copies in recording order, so later calls or Clear leave it unchanged.
std::vector<SurfaceCall> RecordingSurface::CallsOf(SurfaceCall::Kind kind) const {
    std::vector<SurfaceCall> matching;
    for (const SurfaceCall& call : calls_)
        if (call.kind == kind) matching.push_back(call);
    return matching;
}

std::string RecordingSurface::Text() const {
    std::string text;
    // Every call, including the last, ends with a newline; no calls give an empty string.
    for (const SurfaceCall& call : calls_) text += call.Text() + "\n";
    return text;
}

}  // namespace velkor

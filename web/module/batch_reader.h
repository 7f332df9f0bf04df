#pragma once
// The inverse of BatchSurface: the words of its batches read back as the
// drawing calls that wrote them, made on another surface. The module reads
// the page's kept batches with it to draw the picture again in the core
// (for the SVG file), so the batch format is written and read on this side
// only, beside each other.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "machine/drawing_surface.h"
#include "web/module/batch_format.h"

namespace velkor::web {

// Why a batch could not be read to its end; None when it was.
enum class BatchFault { None, UnknownOperation, Truncated };

// Makes the batch's calls on surface, in order, up to its end or its first
// fault (the calls before the fault are made).
inline BatchFault ReadBatch(std::span<const std::int32_t> words, DrawingSurface& surface) {
    std::size_t at = 0;
    const auto has = [&](std::size_t count) { return words.size() - at >= count; };
    const auto next = [&] { return words[at++]; };
    const auto point = [&] {
        const int x = next();
        return PixelPoint{x, next()};
    };
    std::vector<PixelPoint> points;
    while (at < words.size()) {
        const BatchOpLayout* layout = LayoutOf(next());
        if (layout == nullptr) return BatchFault::UnknownOperation;
        if (!has(static_cast<std::size_t>(layout->operandWords))) return BatchFault::Truncated;
        const BatchOp op = layout->op;
        switch (op) {
            case BatchOp::PenColour:
            case BatchOp::PenWidth:
            case BatchOp::BrushColour:
            case BatchOp::BrushSolid: {
                const std::int32_t value = next();
                if (op == BatchOp::PenColour) surface.SetPenColour(static_cast<Rgb>(value));
                if (op == BatchOp::PenWidth) surface.SetPenWidth(value);
                if (op == BatchOp::BrushColour) surface.SetBrushColour(static_cast<Rgb>(value));
                if (op == BatchOp::BrushSolid) surface.SetBrushSolid(value != 0);
                break;
            }
            case BatchOp::MoveTo:
            case BatchOp::LineTo: {
                const PixelPoint p = point();
                if (op == BatchOp::MoveTo) surface.MoveTo(p);
                else surface.LineTo(p);
                break;
            }
            case BatchOp::Rectangle:
            case BatchOp::Ellipse: {
                const int left = next(), top = next(), right = next(), bottom = next();
                if (op == BatchOp::Rectangle) surface.Rectangle(left, top, right, bottom);
                else surface.Ellipse(left, top, right, bottom);
                break;
            }
            case BatchOp::Polygon:
            case BatchOp::Polyline: {
                const std::int32_t count = next();
                const auto pointWords = static_cast<std::size_t>(layout->wordsPerPoint);
                if (count < 0 || !has(pointWords * static_cast<std::size_t>(count))) return BatchFault::Truncated;
                points.clear();
                for (std::int32_t i = 0; i < count; ++i) points.push_back(point());
                if (op == BatchOp::Polygon) surface.Polygon(points);
                else surface.Polyline(points);
                break;
            }
            case BatchOp::KeepStart: surface.KeepStart(); break;
            case BatchOp::BackToStart: surface.BackToStart(); break;
            // The surface read onto applies its own rule to the rectangle.
            case BatchOp::Cover: break;
        }
    }
    return BatchFault::None;
}

}  // namespace velkor::web

#pragma once
// The drawing batch's format, the page's contract with the module: the
// opcodes, how many words follow each, and the pen a batch goes on from
// when nothing before it set one. BatchSurface writes batches, ReadBatch
// reads them back, and the binding hands this table to the page
// (web/src/draw_ops.js), which draws them: the numbers are written here
// only.
#include <cstddef>
#include <cstdint>
#include <string_view>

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
    Cover = 13,       // what the next operation draws hides the whole picture
};

// An operation's words after its opcode: operandWords of its own, then (for
// the counted ones, whose first operand is the count) wordsPerPoint for
// each point.
struct BatchOpLayout {
    BatchOp op;
    std::string_view name;
    int operandWords;
    int wordsPerPoint;
};

inline constexpr BatchOpLayout kBatchOps[] = {
    {BatchOp::PenColour, "PenColour", 1, 0},
    {BatchOp::PenWidth, "PenWidth", 1, 0},
    {BatchOp::BrushColour, "BrushColour", 1, 0},
    {BatchOp::BrushSolid, "BrushSolid", 1, 0},
    {BatchOp::MoveTo, "MoveTo", 2, 0},
    {BatchOp::LineTo, "LineTo", 2, 0},
    {BatchOp::Rectangle, "Rectangle", 4, 0},
    {BatchOp::Ellipse, "Ellipse", 4, 0},
    {BatchOp::Polygon, "Polygon", 1, 2},
    {BatchOp::Polyline, "Polyline", 1, 2},
    {BatchOp::KeepStart, "KeepStart", 0, 0},
    {BatchOp::BackToStart, "BackToStart", 0, 0},
    {BatchOp::Cover, "Cover", 0, 0},
};

// Row i describes opcode i + 1, so that a code finds its row at once.
constexpr bool BatchOpsInOrder() {
    for (std::size_t i = 0; i < std::size(kBatchOps); ++i)
        if (static_cast<std::size_t>(kBatchOps[i].op) != i + 1) return false;
    return true;
}
static_assert(BatchOpsInOrder(), "kBatchOps lists every opcode in order, from 1");

// The layout of an opcode; nothing for a word that is none.
constexpr const BatchOpLayout* LayoutOf(std::int32_t code) {
    if (code < 1 || static_cast<std::size_t>(code) > std::size(kBatchOps)) return nullptr;
    return &kBatchOps[code - 1];
}

// The pen, brush and current point the page's first batch is drawn from:
// those of a new surface, on which every run of velkor-cli draws.
using BatchStart = SurfacePen;

// Sets the start's pen, brush and point on a surface.
inline void SetStart(DrawingSurface& surface, const BatchStart& start) {
    surface.SetPenColour(start.pen);
    surface.SetPenWidth(start.penWidth);
    surface.SetBrushColour(start.brush);
    surface.SetBrushSolid(start.brushSolid);
    surface.MoveTo(start.at);
}

}  // namespace velkor::web

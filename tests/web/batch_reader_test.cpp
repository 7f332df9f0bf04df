// BatchSurface and ReadBatch are each other's inverse: a drawing written
// into batches and read back onto the vector picture is the picture the
// same drawing makes there directly, and a batch cut short or holding an
// unknown operation is refused without reading past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <vector>

#include "raster/svg_writer.h"
#include "raster/vector_picture.h"
#include "web/module/batch_reader.h"
#include "web/module/batch_surface.h"

namespace velkor::web {
namespace {

// A named list of drawing calls. Because draw takes any DrawingSurface, the same calls can feed a
// VectorPicture and a BatchSurface.
struct Drawing {
    const char* name;
    std::function<void(DrawingSurface&)> draw;
};

// Drawn both clear and solid in the third drawing.
const std::vector<PixelPoint> kTriangle{{10, 10}, {200, 40}, {90, 300}};
const std::vector<PixelPoint> kZigzag{{0, 0}, {50, 80}, {100, 0}, {150, 80}};

// Each drawing covers a kind of sequence: repeated settings, moves to where the pen already is,
// lines off the canvas, odd pen widths, an empty polygon, covers and the kept start.
const Drawing kDrawings[] = {
    {"lines drawn on and after moves, one setting repeated",
     [](DrawingSurface& s) {
         s.SetPenColour(0x0000FF);
         s.MoveTo({230, 230});
         s.LineTo({230, 100});
         s.LineTo({300, 100});
         // The same pen colour set twice in a row.
         s.SetPenColour(0x0000FF);
         s.MoveTo({300, 100});
         s.LineTo({10, 10});
         s.MoveTo({-40, 500});
         s.LineTo({600, -20});
     }},
    {"turtle lines with and without a width",
     [](DrawingSurface& s) {
         s.PenLine(0x00FF00, 5, {1, 2}, {3, 4});
         // A width of -1 here and 0 on the next line, as well as an ordinary 5.
         s.PenLine(0x00FF00, -1, {3, 4}, {30, 40});
         s.PenLine(0xFF0000, 0, {30, 40}, {30, 400});
     }},
    {"filled and clear shapes in colours over a blank",
     [](DrawingSurface& s) {
         s.SetBrushColour(0x00FFFF);
         s.SetBrushSolid(true);
         s.Rectangle(0, 0, 460, 460);
         s.SetPenWidth(3);
         s.SetBrushColour(0xFF00FF);
         s.Ellipse(100, 100, 140, 160);
         s.SetBrushSolid(false);
         s.Rectangle(300, 20, 250, 90);
         s.Polygon(kTriangle);
         s.SetBrushSolid(true);
         s.Polygon(kTriangle);
         s.Polyline(kZigzag);
         // A polygon with no points.
         s.Polygon({});
     }},
    {"covers, solid and clear, with the corners in either order",
     [](DrawingSurface& s) {
         s.SetPenWidth(4);
         s.Ellipse(10, 10, 60, 90);
         // Corners reversed: by the rule in the cover test below, this rectangle is not a cover.
         s.Rectangle(460, 460, 0, 0);
         s.Ellipse(20, 20, 70, 100);
         s.SetBrushSolid(false);
         s.Rectangle(-5, -5, 470, 470);
         s.SetBrushSolid(true);
         // Solid and reaching every edge of the canvas, so it counts as a cover. The line after it
         // is drawn over what is left.
         s.Rectangle(-5, 0, 470, 460);
         s.SetPenColour(0x00FF00);
         s.LineTo({200, 100});
     }},
    {"a step back to the kept start",
     [](DrawingSurface& s) {
         s.SetPenColour(0x123456);
         s.MoveTo({5, 5});
         s.LineTo({50, 5});
         // The kept start is gone back to twice, with settings and drawing in between.
         s.KeepStart();
         s.SetPenWidth(7);
         s.SetPenColour(0xABCDEF);
         s.LineTo({50, 50});
         s.Ellipse(0, 0, 20, 20);
         s.BackToStart();
         s.LineTo({5, 90});
         s.BackToStart();
         s.SetPenWidth(2);
         s.LineTo({90, 90});
     }},
};

// Each drawing is drawn directly on one picture and, through a batch, on another. Both pictures
// must give the same SVG text.
TEST(BatchReader, ReadsBackWhatTheBatchSurfaceWrote) {
    for (const Drawing& drawing : kDrawings) {
        VectorPicture direct;
        drawing.draw(direct);
        BatchSurface batch;
        drawing.draw(batch);
        VectorPicture read;
        EXPECT_EQ(ReadBatch(batch.words(), read), BatchFault::None) << drawing.name;
        EXPECT_EQ(SvgDocument(read), SvgDocument(direct)) << drawing.name;
        // Makes sure the SVG comparison is not between two empty pictures.
        EXPECT_FALSE(direct.shapes().empty()) << drawing.name;
    }
}

// The words of a batch walked by the format's table: every opcode known and
// its words there, the last ending the batch.
std::vector<BatchOp> OperationsOf(std::span<const std::int32_t> words) {
    // Walks the words by the table alone, without ReadBatch. An empty result means an unknown
    // opcode, an operation cut short, or no words at all.
    std::vector<BatchOp> ops;
    for (std::size_t at = 0; at < words.size();) {
        const BatchOpLayout* layout = LayoutOf(words[at]);
        if (layout == nullptr) return {};
        // One opcode word plus the fixed operands. Operations with points add wordsPerPoint for
        // each point of the count held in the next word. For example, an operation with one
        // operand word, two words per point and a count of 3 takes 1 + 1 + 6 = 8 words.
        std::size_t length = 1 + static_cast<std::size_t>(layout->operandWords);
        if (layout->wordsPerPoint > 0 && at + 1 < words.size())
            length += static_cast<std::size_t>(layout->wordsPerPoint * words[at + 1]);
        // Compared as the words still left, so at + length is never formed.
        if (words.size() - at < length) return {};
        ops.push_back(layout->op);
        at += length;
    }
    return ops;
}

TEST(BatchFormat, EveryOperationWrittenHasTheWordsTheTableGivesIt) {
    for (const Drawing& drawing : kDrawings) {
        BatchSurface batch;
        drawing.draw(batch);
        // An empty list fails the drawing, because every drawing writes at least one operation.
        EXPECT_FALSE(OperationsOf(batch.words()).empty()) << drawing.name;
    }
}

// The surface marks a rectangle as a cover exactly where the vector picture
// forgets what it had: by the picture's rule, whatever the order of the
// corners, and only with a solid brush.
TEST(BatchFormat, ACoverIsMarkedWhereThePictureForgetsWhatLayUnder) {
    // Every case draws an ellipse first and then the rectangle. A cover makes the picture forget
    // the ellipse, leaving 1 shape instead of 2.
    const struct {
        const char* name;
        bool solid;
        int left, top, right, bottom;
        bool covers;
    } cases[] = {
        {"the whole canvas", true, 0, 0, 460, 460, true},
        {"beyond it on every side", true, -10, -1, 461, 500, true},
        {"its corners the other way round", true, 460, 460, 0, 0, false},
        {"one side short", true, 0, 0, 459, 460, false},
        {"a clear brush", false, 0, 0, 460, 460, false},
    };
    for (const auto& c : cases) {
        const auto draw = [&c](DrawingSurface& s) {
            s.SetBrushSolid(c.solid);
            s.Ellipse(100, 100, 200, 200);
            s.Rectangle(c.left, c.top, c.right, c.bottom);
        };
        VectorPicture picture;
        draw(picture);
        BatchSurface batch;
        draw(batch);
        const std::vector<BatchOp> ops = OperationsOf(batch.words());
        // A cover must be marked exactly once when the picture forgets what lay under it, and
        // never otherwise.
        EXPECT_EQ(std::count(ops.begin(), ops.end(), BatchOp::Cover), c.covers ? 1 : 0) << c.name;
        // The mark comes just before the box it marks.
        EXPECT_EQ(ops.size() >= 2 && ops[ops.size() - 2] == BatchOp::Cover, c.covers) << c.name;
        // Ties the batch's marking to the picture's own rule for the same calls.
        EXPECT_EQ(picture.shapes().size(), c.covers ? 1U : 2U) << c.name;
    }
}

// Reading a batch in two parts onto one picture must match reading it whole. State such as the
// brush is carried by the picture between the two reads.
TEST(BatchReader, ABatchCutBetweenOperationsReadsTheSameInTwoParts) {
    BatchSurface batch;
    kDrawings[2].draw(batch);
    const std::vector<std::int32_t> whole(batch.words().begin(), batch.words().end());
    VectorPicture once;
    ASSERT_EQ(ReadBatch(whole, once), BatchFault::None);
    // Cut after the blank: the second part goes on with the pen the first left.
    BatchSurface first;
    first.SetBrushColour(0x00FFFF);
    first.SetBrushSolid(true);
    first.Rectangle(0, 0, 460, 460);
    const std::size_t cut = first.words().size();
    VectorPicture twice;
    ASSERT_EQ(ReadBatch(std::span(whole).first(cut), twice), BatchFault::None);
    ASSERT_EQ(ReadBatch(std::span(whole).subspan(cut), twice), BatchFault::None);
    EXPECT_EQ(SvgDocument(twice), SvgDocument(once));
}

TEST(BatchReader, RefusesBatchesItCannotRead) {
    // Turns an operation into its opcode word.
    const auto op = [](BatchOp o) { return static_cast<std::int32_t>(o); };
    const struct {
        const char* name;
        std::vector<std::int32_t> words;
        BatchFault fault;
    } cases[] = {
        {"opcode 0", {0}, BatchFault::UnknownOperation},
        {"an opcode past the last", {static_cast<std::int32_t>(std::size(kBatchOps)) + 1}, BatchFault::UnknownOperation},
        {"a negative opcode", {-5, 1, 2}, BatchFault::UnknownOperation},
        {"a colour without its value", {op(BatchOp::PenColour)}, BatchFault::Truncated},
        {"a line with one coordinate", {op(BatchOp::LineTo), 4}, BatchFault::Truncated},
        {"a box with three numbers", {op(BatchOp::Ellipse), 1, 2, 3}, BatchFault::Truncated},
        {"a polygon without its count", {op(BatchOp::Polygon)}, BatchFault::Truncated},
        {"a polygon of more points than it holds", {op(BatchOp::Polygon), 2, 1, 1, 2}, BatchFault::Truncated},
        {"a polyline of a negative count", {op(BatchOp::Polyline), -1}, BatchFault::Truncated},
        {"a polygon of the largest count", {op(BatchOp::Polygon), 0x7FFFFFFF, 1, 2}, BatchFault::Truncated},
    };
    // Every case reads onto a fresh picture and must return its own fault. Opcode 0 and values
    // past the table are unknown, and counts that are negative or larger than the words left count
    // as truncated.
    for (const auto& c : cases) {
        VectorPicture picture;
        EXPECT_EQ(ReadBatch(c.words, picture), c.fault) << c.name;
    }
}

}  // namespace
}  // namespace velkor::web

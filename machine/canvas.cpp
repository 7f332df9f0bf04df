/*
 * Maps the turtle's canvas coordinates to pixels of the image through a CoordinateSystem, and
 * moves, remembers and draws the turtle on the machine's state and surface. Reset sets up a system
 * of the chosen size, puts the turtle at its centre and fills the ring with that home pixel. Every
 * move and draw goes from canvas to pixel through MapAxis with checked arithmetic and returns a
 * Fault instead of overflowing. Each visited pixel is stored in the ring, which PolyPoints later
 * reads back as polygon points. ChangeCoordinates swaps in a new system and keeps the turtle on
 * the pixel it was on.
 */
#include "machine/canvas.h"

#include <cmath>
#include <numbers>

#include "machine/checked_math.h"

namespace velkor {

namespace {
// The pixel centre of the image, 230 on each axis; the offsets are chosen so that a system's
// centre lands here.
constexpr double kImageCentreX = (kImageRight + kImageLeft) / 2.0;
constexpr double kImageCentreY = (kImageBottom + kImageTop) / 2.0;

// The turtle's pixel (or the pixel of a canvas point) may lie far outside
// the image; it still has to fit an int, which MapAxis makes sure of.
Fault ToPixel(std::int64_t value, int& out) {
    if (!FitsWord(value)) return Fault::Range;
    out = static_cast<int>(value);
    return Fault::None;
}
}  // namespace

void Canvas::Reset(CanvasSize size, bool blank, bool whiten) {
    if (size == CanvasSize::Small)
        system_ = CoordinateSystem{500, 500, 1000, 1000, 0, 0};
    else
        system_ = CoordinateSystem{0, 0, 2000, 2000, 0, 0};
    // Without blank, the surface keeps its pen, brush and picture.
    if (blank) {
        surface_->SetPenColour(kWhite);
        surface_->SetBrushColour(kWhite);
        if (whiten) surface_->Rectangle(kImageLeft, kImageTop, kImageRight, kImageBottom);
    }
    state_.Turtle(TurtleAddress::X) = system_.centreX;
    state_.Turtle(TurtleAddress::Y) = system_.centreY;
    // Both sizes give offsets that are small whole numbers, so these cannot fail.
    RoundToWord(static_cast<double>(system_.centreX) / system_.width * (kImageLeft - kImageRight) +
                    kImageCentreX,
                system_.xOffset);
    RoundToWord(static_cast<double>(system_.centreY) / system_.height * (kImageTop - kImageBottom) +
                    kImageCentreY,
                system_.yOffset);
    state_.Turtle(TurtleAddress::Direction) = 0;
    state_.Turtle(TurtleAddress::Thickness) = 1;
    state_.Turtle(TurtleAddress::Colour) = 0;
    PixelPoint home;
    // The centre maps to pixel 230 for either size, so the Fault can be ignored here.
    TurtlePixel(home);
    state_.update = true;
    state_.penDown = true;
    state_.haltRequest = false;
    // Filling every slot with home means a POLY or FILL before any move still reads real points.
    state_.ring.fill(home);
    state_.ringIndex = 0;
}

Fault Canvas::MapAxis(Word value, int pixelSize, Word canvasSize, Word offset, int& out) {
    Word product;
    VELKOR_TRY(CheckedMul(pixelSize, value, product));
    Word rounded;
    // canvasSize is never below 2: Reset gives 1000 or 2000, and ChangeCoordinates only accepts a
    // width or height over 1. For example, Large x 1000 gives 460 * 1000 / 2000 = 230, plus 230,
    // which is pixel 460.
    VELKOR_TRY(RoundToWord(static_cast<double>(product) / canvasSize, rounded));
    return ToPixel(std::int64_t{rounded} + offset, out);
}

Fault Canvas::PixelX(Word x, int& out) const {
    return MapAxis(x, kPixelWidth, system_.width, system_.xOffset, out);
}

Fault Canvas::PixelY(Word y, int& out) const {
    return MapAxis(y, kPixelHeight, system_.height, system_.yOffset, out);
}

Fault Canvas::PixelOf(Word x, Word y, PixelPoint& out) const {
    VELKOR_TRY(PixelX(x, out.x));
    return PixelY(y, out.y);
}

Fault Canvas::TurtlePixel(PixelPoint& out) const {
    return PixelOf(state_.Turtle(TurtleAddress::X), state_.Turtle(TurtleAddress::Y), out);
}

Fault Canvas::Remember(PixelPoint p) {
    // The index moves first and then the slot is written, so ringIndex always names the newest
    // point.
    state_.ringIndex = (state_.ringIndex + 1) % kRingSize;
    // A negative ringIndex, which Forget can leave, stays negative under %, and this faults
    // instead of indexing.
    if (state_.ringIndex < 0) return Fault::Range;
    state_.ring[static_cast<std::size_t>(state_.ringIndex)] = p;
    return Fault::None;
}

Fault Canvas::RememberTurtle() {
    PixelPoint p;
    VELKOR_TRY(TurtlePixel(p));
    return Remember(p);
}

Fault Canvas::Forget(Word count) {
    Word back;
    VELKOR_TRY(CheckedSub(state_.ringIndex, count, back));
    Word shifted;
    // Adding kRingSize brings back an index that stepped just below zero. A count larger than
    // ringIndex + kRingSize still leaves it negative, which Remember and PolyPoints check for.
    VELKOR_TRY(CheckedAdd(back, kRingSize, shifted));
    state_.ringIndex = shifted % kRingSize;
    return Fault::None;
}

Fault Canvas::MoveTurtle(Word x, Word y) {
    // The coordinates change before the pixel is worked out, so if mapping fails the turtle has
    // moved but nothing is remembered.
    state_.Turtle(TurtleAddress::X) = x;
    state_.Turtle(TurtleAddress::Y) = y;
    return RememberTurtle();
}

void Canvas::SetPen() {
    Word thickness = state_.Turtle(TurtleAddress::Thickness);
    if (thickness >= 0) surface_->SetPenWidth(thickness);  // a negative width keeps the old one
    surface_->SetPenColour(ColourOf(state_.Turtle(TurtleAddress::Colour)));
}

Fault Canvas::DrawTo(Word x, Word y) {
    PixelPoint from;
    PixelPoint to;
    // Both pixels are worked out before any state changes, so a fault leaves the turtle where it
    // was.
    VELKOR_TRY(TurtlePixel(from));
    VELKOR_TRY(PixelOf(x, y, to));
    if (state_.penDown)
        surface_->PenLine(ColourOf(state_.Turtle(TurtleAddress::Colour)), state_.Turtle(TurtleAddress::Thickness), from,
                          to);
    // The turtle moves and the end pixel is remembered whether or not the pen drew.
    state_.Turtle(TurtleAddress::X) = x;
    state_.Turtle(TurtleAddress::Y) = y;
    return Remember(to);
}

Canvas::Heading Canvas::HeadingOf(Word direction) {
    // At the compass points within a turn either way std::cos and std::sin
    // give exactly 1 or -1, or a value under 3e-16 in magnitude whose
    // product with any word rounds to 0: -1, 0 and 1 move the turtle the
    // same, without the library's argument reduction (much of a move's
    // cost where the library is not the system's, as in WebAssembly).
    switch (direction) {
    case 0: case 360: case -360: return {1, 0};
    case 90: case -270: return {0, 1};
    case 180: case -180: return {-1, 0};
    case 270: case -90: return {0, -1};
    default: break;
    }
    const double theta = static_cast<double>(direction) * std::numbers::pi / 180.0;
    return {std::cos(theta), std::sin(theta)};
}

Fault Canvas::Advance(Word distance, int sign) {
    const Heading heading = HeadingOf(state_.Turtle(TurtleAddress::Direction));
    Word down;
    Word across;
    // Forward decreases y and increases x. Direction 0 with distance 10 gives down 10, so the
    // turtle moves up the image. Direction 90 gives across 10, so it moves right.
    VELKOR_TRY(RoundToWord(heading.cos * distance, down));
    VELKOR_TRY(RoundToWord(heading.sin * distance, across));
    Word x;
    Word y;
    if (sign > 0) {
        VELKOR_TRY(CheckedSub(state_.Turtle(TurtleAddress::Y), down, y));
        VELKOR_TRY(CheckedAdd(state_.Turtle(TurtleAddress::X), across, x));
    } else {
        VELKOR_TRY(CheckedAdd(state_.Turtle(TurtleAddress::Y), down, y));
        VELKOR_TRY(CheckedSub(state_.Turtle(TurtleAddress::X), across, x));
    }
    return DrawTo(x, y);
}

Fault Canvas::Ellipse(Word radius, bool filled) {
    Word turtX = state_.Turtle(TurtleAddress::X);
    Word turtY = state_.Turtle(TurtleAddress::Y);
    Word x1, y1, x2, y2;
    // The bounding box is the turtle plus or minus the radius on each axis, checked before
    // anything is drawn.
    VELKOR_TRY(CheckedSub(turtX, radius, x1));
    VELKOR_TRY(CheckedSub(turtY, radius, y1));
    VELKOR_TRY(CheckedAdd(turtX, radius, x2));
    VELKOR_TRY(CheckedAdd(turtY, radius, y2));
    PixelPoint topLeft;
    PixelPoint bottomRight;
    VELKOR_TRY(PixelOf(x1, y1, topLeft));
    VELKOR_TRY(PixelOf(x2, y2, bottomRight));
    SetPen();
    if (filled)
        surface_->SetBrushColour(ColourOf(state_.Turtle(TurtleAddress::Colour)));
    else
        surface_->SetBrushSolid(false);
    surface_->Ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    // The brush goes back to solid so that later fills, such as Blank's rectangle, are filled.
    surface_->SetBrushSolid(true);
    return Fault::None;
}

Fault Canvas::PolyPoints(Word count, bool filledPolygon) {
    // A count under 1 draws nothing and is not a fault.
    if (count < 1) return Fault::None;
    if (count > kRingSize) return Fault::Range;
    // polyPoints_[0] is the newest ring entry and polyPoints_[count - 1] the oldest.
    for (int i = count - 1; i >= 0; --i) {
        int slot = (state_.ringIndex - i + kRingSize) % kRingSize;
        if (slot < 0) return Fault::Range;
        polyPoints_[static_cast<std::size_t>(i)] = state_.ring[static_cast<std::size_t>(slot)];
    }
    SetPen();
    std::span<const PixelPoint> points(polyPoints_.data(), static_cast<std::size_t>(count));
    if (filledPolygon) {
        surface_->SetBrushColour(ColourOf(state_.Turtle(TurtleAddress::Colour)));
        surface_->Polygon(points);
    } else {
        surface_->Polyline(points);
    }
    return Fault::None;
}

void Canvas::Blank(Word colourValue) {
    Rgb colour = ColourOf(colourValue);
    // Pen and brush both take the colour, so the whole image rectangle is covered in it.
    surface_->SetPenColour(colour);
    surface_->SetBrushColour(colour);
    surface_->Rectangle(kImageLeft, kImageTop, kImageRight, kImageBottom);
}

// The inverse of MapAxis. In the Large system, pixel 230 gives (230 - 230) * 2000 / 460 = 0.
Fault Canvas::PixelToCanvas(int pixel, Word offset, Word canvasSize, int pixelSize, Word& out) {
    Word fromOffset;
    VELKOR_TRY(CheckedSub(pixel, offset, fromOffset));
    Word product;
    VELKOR_TRY(CheckedMul(fromOffset, canvasSize, product));
    return RoundToWord(static_cast<double>(product) / pixelSize, out);
}

Fault Canvas::ChangeCoordinates(Word x1, Word y1, Word x2, Word y2) {
    // The sums are widened so that x1 + 1 cannot overflow. A range that is too small leaves the
    // system unchanged without a fault.
    if (!(std::int64_t{x2} > std::int64_t{x1} + 1 && std::int64_t{y2} > std::int64_t{y1} + 1))
        return Fault::None;
    PixelPoint p;
    VELKOR_TRY(TurtlePixel(p));
    CoordinateSystem next;
    Word sumX, sumY;
    VELKOR_TRY(CheckedSub(x2, x1, next.width));
    VELKOR_TRY(CheckedSub(y2, y1, next.height));
    VELKOR_TRY(CheckedAdd(x1, x2, sumX));
    VELKOR_TRY(CheckedAdd(y1, y2, sumY));
    // Canvas 0..1000 gives width 1000 and centre 500, so xOffset = 230 - 500 / 1000 * 460 = 0, the
    // same as the Small system.
    next.centreX = sumX / 2;
    next.centreY = sumY / 2;
    VELKOR_TRY(RoundToWord(
        kImageCentreX - static_cast<double>(next.centreX) / next.width * kPixelWidth, next.xOffset));
    VELKOR_TRY(RoundToWord(
        kImageCentreY - static_cast<double>(next.centreY) / next.height * kPixelHeight, next.yOffset));
    // The turtle keeps its pixel: its coordinates are that pixel read back
    // in the new system.
    Word turtX, turtY;
    VELKOR_TRY(PixelToCanvas(p.x, next.xOffset, next.width, kPixelWidth, turtX));
    VELKOR_TRY(PixelToCanvas(p.y, next.yOffset, next.height, kPixelHeight, turtY));
    // Everything is worked out in next first, so a fault anywhere above leaves both the old system
    // and the turtle as they were.
    system_ = next;
    state_.Turtle(TurtleAddress::X) = turtX;
    state_.Turtle(TurtleAddress::Y) = turtY;
    return Fault::None;
}

TurtleLabels Canvas::Labels() const {
    return TurtleLabels{state_.Turtle(TurtleAddress::X), state_.Turtle(TurtleAddress::Y),
                        state_.Turtle(TurtleAddress::Direction),
                        state_.Turtle(TurtleAddress::Thickness),
                        ColourOf(state_.Turtle(TurtleAddress::Colour))};
}

}  // namespace velkor

// The canvas: pixel mapping in both systems and after canvas(...), the
// drawing calls of move, draw, ellipse, polyline, polygon and blank, the
// ring of remembered points, and the canvas reset.
#include "machine/canvas.h"

#include <cmath>
#include <numbers>

#include "machine/checked_math.h"
#include "tests/machine/machine_fixture.h"

namespace velkor::test {
namespace {

using Kind = SurfaceCall::Kind;

// Programs run through MachineTest's Run, and every drawing request lands in surface_ as a
// SurfaceCall with a text form, which the helpers below filter.
class CanvasTest : public MachineTest {
protected:
    // The calls after the run's canvas reset.
    std::vector<std::string> DrawCalls() const {
        // Everything up to and including the first Rectangle is skipped. If blanking on run is
        // off, no Rectangle is ever seen and the list comes back empty.
        std::vector<std::string> texts;
        bool afterReset = false;
        for (const SurfaceCall& call : surface_.calls()) {
            if (call.kind == Kind::Rectangle && !afterReset) {
                afterReset = true;  // the whitening rectangle of the reset
                continue;
            }
            if (afterReset) texts.push_back(call.Text());
        }
        return texts;
    }
    // It returns an empty string when there is no call of that kind, so a failed EXPECT_EQ shows a
    // readable mismatch instead of calling back() on an empty vector.
    std::string LastCallOf(Kind kind) const {
        auto calls = surface_.CallsOf(kind);
        return calls.empty() ? "" : calls.back().Text();
    }
};

// The same coordinate is fed to both axes, so each case checks PixelX and PixelY against one
// expected pixel.
struct PixelCase {
    CanvasSize size;
    Word coordinate;
    int pixel;
};

TEST(CanvasMapping, RoundsHalvesToEvenInBothSystems) {
    // On the small canvas, 1000 units map to 460 pixels: 125 gives 57.5, which rounds to 58, and
    // 375 gives 172.5, which rounds to 172, both to the even neighbour. On the large canvas the
    // span is -1000..1000 around a 230 offset, so -1000 maps to 0 and 1000 to 460.
    const PixelCase cases[] = {
        {CanvasSize::Small, 125, 58},  {CanvasSize::Small, 375, 172}, {CanvasSize::Small, 500, 230},
        {CanvasSize::Small, 0, 0},     {CanvasSize::Small, 1000, 460}, {CanvasSize::Small, -125, -58},
        {CanvasSize::Large, -1000, 0}, {CanvasSize::Large, 0, 230},    {CanvasSize::Large, 1000, 460},
        {CanvasSize::Large, 125, 259},  // 28.75 -> 29, plus 230
    };
    MachineState state;
    NullSurface surface;
    Canvas canvas(state, surface);
    for (const PixelCase& c : cases) {
        // One Canvas is reused across all cases, so Reset must switch the coordinate system fully
        // each time.
        canvas.Reset(c.size, false, false);
        int x = -1, y = -1;
        EXPECT_EQ(canvas.PixelX(c.coordinate, x), Fault::None);
        EXPECT_EQ(canvas.PixelY(c.coordinate, y), Fault::None);
        EXPECT_EQ(x, c.pixel) << c.coordinate;
        EXPECT_EQ(y, c.pixel) << c.coordinate;
    }
}

// The product 460 × coordinate is checked against Word: 460 × 4668442 = 2147483320 fits, while 460
// × 4668443 = 2147483780 and its negative do not.
TEST(CanvasMapping, ProductBeyondWordIsOverflow) {
    MachineState state;
    NullSurface surface;
    Canvas canvas(state, surface);
    canvas.Reset(CanvasSize::Small, false, false);
    int x;
    EXPECT_EQ(canvas.PixelX(4668442, x), Fault::None);      // 460 x 4668442 fits
    EXPECT_EQ(canvas.PixelX(4668443, x), Fault::Overflow);  // 460 x 4668443 does not
    EXPECT_EQ(canvas.PixelX(-4668443, x), Fault::Overflow);
}

// A move along a compass point takes exact cosines and sines; the turtle
// must end where the library's cosine and sine of direction * pi / 180 put
// it, faults included, for any distance.
TEST(CanvasMoves, CompassPointsMoveAsTheLibrarysCosineAndSine) {
    // The non-compass directions 45, 1 and 359 are checked too, as well as turns beyond one circle
    // and negative ones. The distances reach both Word limits, where rounding the product can
    // overflow.
    const Word directions[] = {0, 90, 180, 270, 360, -90, -180, -270, -360, 45, 1, 359, 450, -3600};
    const Word distances[] = {0, 1, -1, 3, 1000, 123456789, -987654321, 2147483647, -2147483647 - 1};
    const auto libraryMove = [](Word direction, Word distance, Word& down, Word& across) {
        const double theta = static_cast<double>(direction) * std::numbers::pi / 180.0;
        const Fault fault = RoundToWord(std::cos(theta) * distance, down);
        return fault != Fault::None ? fault : RoundToWord(std::sin(theta) * distance, across);
    };
    for (Word direction : directions) {
        const Canvas::Heading heading = Canvas::HeadingOf(direction);
        for (Word distance : distances) {
            Word down = 0, across = 0, expectedDown = 0, expectedAcross = 0;
            Fault fault = RoundToWord(heading.cos * distance, down);
            if (fault == Fault::None) fault = RoundToWord(heading.sin * distance, across);
            EXPECT_EQ(fault, libraryMove(direction, distance, expectedDown, expectedAcross)) << direction << " " << distance;
            EXPECT_EQ(down, expectedDown) << direction << " " << distance;
            EXPECT_EQ(across, expectedAcross) << direction << " " << distance;
        }
    }
}

TEST_F(CanvasTest, ResetPutsTurtleHomeInTheDefaultSystem) {
    // A program of one empty line runs only the reset. Turtle (500, 500) on the small canvas maps
    // to pixel (230, 230), and both ends of the 1000-slot ring hold that point.
    Run({{}});
    EXPECT_EQ(Turtle(TurtleAddress::X), 500);
    EXPECT_EQ(Turtle(TurtleAddress::Y), 500);
    EXPECT_EQ(Turtle(TurtleAddress::Direction), 0);
    EXPECT_EQ(Turtle(TurtleAddress::Thickness), 1);
    EXPECT_EQ(Turtle(TurtleAddress::Colour), 0);
    EXPECT_EQ(machine_.state().ring[0], (PixelPoint{230, 230}));
    EXPECT_EQ(machine_.state().ring[999], (PixelPoint{230, 230}));
    EXPECT_EQ(host_.labels().colour, 0u);
    // Whitened with a white pen and brush.
    EXPECT_EQ(surface_.calls()[0].Text(), "PenColour 16777215");
    EXPECT_EQ(surface_.calls()[1].Text(), "BrushColour 16777215");
    EXPECT_EQ(surface_.calls()[2].Text(), "Rectangle 0 0 460 460");
}

TEST_F(CanvasTest, LargeCanvasStartsAtTheOrigin) {
    // On the large canvas the turtle starts at (0, 0). Forward at direction 0 lowers y by 100,
    // which is 23 pixels, so the line ends at pixel 230 − 23 = 207.
    machine_.settings().canvasSize = CanvasSize::Large;
    Run({{Op::LDIN, 100, Op::FWRD}});
    EXPECT_EQ(Turtle(TurtleAddress::X), 0);
    EXPECT_EQ(Turtle(TurtleAddress::Y), -100);
    EXPECT_EQ(LastCallOf(Kind::LineTo), "LineTo 230 207");
}

TEST_F(CanvasTest, BlankOnRunOffKeepsTheDrawing) {
    // With blanking off there is no Rectangle, yet the reset still issues one PenColour call.
    machine_.settings().blankCanvasOnRun = false;
    Run({{}});
    EXPECT_TRUE(surface_.CallsOf(Kind::Rectangle).empty());
    EXPECT_EQ(surface_.CallsOf(Kind::PenColour).size(), 1u);  // pen still turns white
}

TEST_F(CanvasTest, ForwardDrawsFromTheTurtlePixel) {
    // Y goes from 500 to 400, and 400 × 460 / 1000 = 184. The move is remembered, so the ring
    // index advances from 0 to 1.
    Run({{Op::LDIN, 100, Op::FWRD}});
    EXPECT_EQ(DrawCalls(), (std::vector<std::string>{"PenWidth 1", "PenColour 0", "MoveTo 230 230",
                                                     "LineTo 230 184"}));
    EXPECT_EQ(Turtle(TurtleAddress::Y), 400);
    EXPECT_EQ(machine_.state().ringIndex, 1);
    EXPECT_EQ(machine_.state().ring[1], (PixelPoint{230, 184}));
}

TEST_F(CanvasTest, PenUpRemembersWithoutDrawingAndPolygonUsesTheRing) {
    // forward(100), right(90), penup, forward(100), polygon(3)
    Run({{Op::LDIN, 100, Op::FWRD, Op::LDIN, 90, Op::RGHT, Op::PNUP, Op::LDIN, 100, Op::FWRD,
          Op::LDIN, 3, Op::FILL}});
    EXPECT_EQ(surface_.CallsOf(Kind::LineTo).size(), 1u);
    EXPECT_EQ(LastCallOf(Kind::Polygon), "Polygon 276 184 230 184 230 230");
    EXPECT_EQ(LastCallOf(Kind::BrushColour), "BrushColour 0");
}

TEST_F(CanvasTest, NamedColourNumbersAndRgbValues) {
    // A small number picks a named colour, while 0x123456 is passed through unchanged. The checks
    // count from the end because the reset adds PenColour calls of its own.
    Run({{Op::LDIN, 4, Op::COLR, Op::LDIN, 10, Op::FWRD, Op::LDIN, 0x123456, Op::COLR, Op::LDIN,
          10, Op::FWRD}});
    auto colours = surface_.CallsOf(Kind::PenColour);
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(colours[colours.size() - 2].args[0], 0x0000FF);  // 4 is red
    EXPECT_EQ(colours.back().args[0], 0x123456);
}

TEST_F(CanvasTest, CircleAndBlotUseTheBoxRoundTheTurtle) {
    // A radius of 100 is 46 pixels, giving the box 184..276 around 230. The circle is drawn with
    // the brush off, and the blot sets the brush to the pen colour and fills. Each one turns the
    // brush back on afterwards.
    Run({{Op::LDIN, 100, Op::CIRC, Op::LDIN, 100, Op::BLOT}});
    EXPECT_EQ(DrawCalls(),
              (std::vector<std::string>{"PenWidth 1", "PenColour 0", "BrushSolid 0",
                                        "Ellipse 184 184 276 276", "BrushSolid 1", "PenWidth 1",
                                        "PenColour 0", "BrushColour 0", "Ellipse 184 184 276 276",
                                        "BrushSolid 1"}));
}

TEST_F(CanvasTest, EllipseIsDrawnWithThePenUp) {
    Run({{Op::PNUP, Op::LDIN, 10, Op::CIRC}});
    EXPECT_EQ(surface_.CallsOf(Kind::Ellipse).size(), 1u);
}

TEST_F(CanvasTest, PolylineRedrawsTheLastSegmentsAndForgetGoesBack) {
    // Three forward moves of 100, 50 and 20 (pixels 184, 161, 152).
    std::vector<Word> moves{Op::LDIN, 100, Op::FWRD, Op::LDIN, 50, Op::FWRD, Op::LDIN, 20, Op::FWRD};
    // Polyline lists the ring points newest first: y pixels 152, 161 and 184.
    std::vector<Word> polyline = moves;
    polyline.insert(polyline.end(), {Op::LDIN, 3, Op::POLY});
    Run({polyline});
    EXPECT_EQ(LastCallOf(Kind::Polyline), "Polyline 230 152 230 161 230 184");

    std::vector<Word> forgetThenPolyline = moves;
    // Forgetting one point steps the ring index back, so the polyline starts at 161 and reaches
    // the start point (230, 230) remembered by the reset.
    forgetThenPolyline.insert(forgetThenPolyline.end(), {Op::LDIN, 1, Op::FRGT, Op::LDIN, 3, Op::POLY});
    // The surface is cleared so that LastCallOf sees only the second run's calls.
    surface_.Clear();
    Run({forgetThenPolyline});
    EXPECT_EQ(LastCallOf(Kind::Polyline), "Polyline 230 161 230 184 230 230");
}

TEST_F(CanvasTest, RingWrapsAfterAThousandPoints) {
    // 1001 remembers: the ring index comes back to 1.
    std::vector<Word> remember(kMaxLineWords / 2 * 2, 0);
    for (std::size_t i = 0; i < remember.size(); ++i) remember[i] = Op::RMBR;
    // Twenty lines of 50 remembers plus one more make 1001. Starting from slot 0 with 1000 slots,
    // the index wraps to 1.
    std::vector<std::vector<Word>> lines(20, std::vector<Word>(50, Op::RMBR));  // 1000
    lines.push_back({Op::RMBR});
    Run(lines);
    EXPECT_EQ(machine_.state().ringIndex, 1);
}

TEST_F(CanvasTest, ForgetBeyondTheRingLeavesAnIndexThatFailsLater) {
    RunResult result = Run({{Op::LDIN, 1005, Op::FRGT}, {Op::LDIN, 1, Op::FILL}, {Op::RMBR}});
    EXPECT_EQ(machine_.state().ringIndex, -4);
    EXPECT_EQ(result.end, RunEnd::RunTimeError);
    EXPECT_EQ(result.errorLine, 3);  // the polygon still reads slot 996; remember fails
    EXPECT_EQ(result.Message(), "Numerical range error");
}

TEST_F(CanvasTest, CanvasKeepsTheTurtlePixel) {
    // canvas(0, 0, 2000, 2000) keeps the turtle's pixel, so its coordinates become (1000, 1000).
    // Forward 100 then reaches y 900, and 900 × 460 / 2000 = 207.
    Run({{Op::LDIN, 0, Op::LDIN, 0, Op::LDIN, 2000, Op::LDIN, 2000, Op::CANV, Op::LDIN, 100,
          Op::FWRD}});
    EXPECT_EQ(Turtle(TurtleAddress::X), 1000);
    EXPECT_EQ(Turtle(TurtleAddress::Y), 900);
    EXPECT_EQ(LastCallOf(Kind::MoveTo), "MoveTo 230 230");
    EXPECT_EQ(LastCallOf(Kind::LineTo), "LineTo 230 207");
}

TEST_F(CanvasTest, CanvasWithOffsetSystem) {
    // canvas(-100, 0, 100, 1000): centre (0, 500), 200 wide.
    Run({{Op::LDIN, -100, Op::LDIN, 0, Op::LDIN, 100, Op::LDIN, 1000, Op::CANV, Op::LDIN, 0,
          Op::LDIN, 500, Op::TOXY, Op::LDIN, 10, Op::LDIN, 0, Op::DRXY}});
    EXPECT_EQ(machine_.canvas().system().xOffset, 230);
    EXPECT_EQ(machine_.canvas().system().yOffset, 0);
    EXPECT_EQ(LastCallOf(Kind::LineTo), "LineTo 253 230");
}

TEST_F(CanvasTest, TooSmallCanvasChangesNothing) {
    // A canvas one unit wide is refused. The coordinate system and the turtle are unchanged, yet
    // all four arguments are still taken off the stack.
    Run({{Op::LDIN, 0, Op::LDIN, 0, Op::LDIN, 1, Op::LDIN, 1, Op::CANV}});
    EXPECT_EQ(machine_.canvas().system().width, 1000);
    EXPECT_EQ(Turtle(TurtleAddress::X), 500);
    EXPECT_EQ(machine_.state().stackPointer, 0);
}

TEST_F(CanvasTest, CanvasWiderThanAWordOverflows) {
    // The width 4000000000 does not fit a Word, so the run reports an overflow and the old width
    // of 1000 stays.
    RunResult result = Run({{Op::LDIN, -2000000000, Op::LDIN, 0, Op::LDIN, 2000000000, Op::LDIN,
                             1000, Op::CANV}});
    EXPECT_EQ(result.Message(), "Numerical overflow");
    EXPECT_EQ(machine_.canvas().system().width, 1000);
}

TEST_F(CanvasTest, BlankFillsTheImageAndLeavesTheTurtle) {
    // Blank fills the whole image with the given colour as both brush and pen. The turtle's y and
    // its colour variable are left untouched.
    Run({{Op::LDIN, 100, Op::FWRD, Op::LDIN, 0x0000FF, Op::BLNK}});
    EXPECT_EQ(LastCallOf(Kind::Rectangle), "Rectangle 0 0 460 460");
    EXPECT_EQ(LastCallOf(Kind::BrushColour), "BrushColour 255");
    EXPECT_EQ(LastCallOf(Kind::PenColour), "PenColour 255");
    EXPECT_EQ(Turtle(TurtleAddress::Y), 400);
    EXPECT_EQ(Turtle(TurtleAddress::Colour), 0);
}

TEST_F(CanvasTest, NegativeThicknessKeepsThePenWidth) {
    // Only one PenWidth call appears. The -2 is ignored, and the width of 5 is not sent again for
    // the second line, though both lines are drawn.
    Run({{Op::LDIN, 5, Op::THIK, Op::LDIN, 10, Op::FWRD, Op::LDIN, -2, Op::THIK, Op::LDIN, 10,
          Op::FWRD}});
    auto widths = surface_.CallsOf(Kind::PenWidth);
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_EQ(widths[0].args[0], 5);
    EXPECT_EQ(surface_.CallsOf(Kind::LineTo).size(), 2u);
}

TEST_F(CanvasTest, AssigningTurtleVariablesMovesWithoutRemembering) {
    // Storing 0 into global 1 moves the turtle to x pixel 0 without touching the ring. The index
    // of 1 comes from the forward move alone.
    Run({{Op::LDIN, 0, Op::STVG, 1, Op::LDIN, 10, Op::FWRD}});
    EXPECT_EQ(machine_.state().ringIndex, 1);
    EXPECT_EQ(LastCallOf(Kind::MoveTo), "MoveTo 0 230");
}

TEST_F(CanvasTest, ResetOutsideARunMovesTheTurtleToTheNewCentreAndKeepsTheDrawing) {
    // ResetCanvas(false) outside a run sends nothing to the surface. It only moves the turtle to
    // the new system's centre and updates the host's labels.
    Run({{Op::LDIN, 100, Op::FWRD}});
    surface_.Clear();
    machine_.settings().canvasSize = CanvasSize::Large;
    machine_.ResetCanvas(false);
    EXPECT_TRUE(surface_.calls().empty());
    EXPECT_EQ(Turtle(TurtleAddress::X), 0);
    EXPECT_EQ(host_.labels().x, 0);
}

}  // namespace
}  // namespace velkor::test

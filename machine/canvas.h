#pragma once
// The canvas: the mapping from the turtle's canvas coordinates to pixels of
// the 460 x 460 image, and the turtle operations that move, remember and
// draw. It works on the machine's turtle variables, flags and ring, and
// draws through a DrawingSurface. Operations that can fail return a Fault;
// they never write outside the ring.
#include <array>

#include "machine/drawing_surface.h"
#include "machine/faults.h"
#include "machine/machine_state.h"
#include "machine/turtle_labels.h"

namespace velkor {

// The pixel rectangle of the image.
constexpr int kImageLeft = 0;
constexpr int kImageTop = 0;
constexpr int kImageRight = 460;
constexpr int kImageBottom = 460;
constexpr int kPixelWidth = kImageRight - kImageLeft;
constexpr int kPixelHeight = kImageBottom - kImageTop;

// Canvas units, the visible centre and the pixel offsets.
struct CoordinateSystem {
    Word centreX = 500;
    Word centreY = 500;
    Word width = 1000;
    Word height = 1000;
    Word xOffset = 0;
    Word yOffset = 0;
};

enum class CanvasSize { Small, Large };  // (0,0)-(1000,1000) or (-1000,-1000)-(1000,1000)

class Canvas {
public:
    Canvas(MachineState& state, DrawingSurface& surface) : state_(state), surface_(&surface) {}

    void SetSurface(DrawingSurface& surface) { surface_ = &surface; }
    DrawingSurface& surface() const { return *surface_; }
    const CoordinateSystem& system() const { return system_; }
    // Step back runs a run again from the system it started with.
    void RestoreSystem(const CoordinateSystem& system) { system_ = system; }

    // The canvas reset: coordinate system of the chosen size, turtle home,
    // flags and ring reset. With blank, pen and brush become white and, if
    // whiten is also set, the whole image is whitened.
    void Reset(CanvasSize size, bool blank, bool whiten);

    Fault PixelX(Word x, int& out) const;
    Fault PixelY(Word y, int& out) const;
    Fault PixelOf(Word x, Word y, PixelPoint& out) const;

    Fault MoveTurtle(Word x, Word y);
    Fault DrawTo(Word x, Word y);
    // Moves by distance along the turtle's direction (forward), or against
    // it with sign -1 (back), drawing when the pen is down.
    Fault Advance(Word distance, int sign);
    Fault Remember(PixelPoint p);
    Fault RememberTurtle();
    Fault Forget(Word count);
    Fault Ellipse(Word radius, bool filled);
    Fault PolyPoints(Word count, bool filledPolygon);
    void Blank(Word colourValue);
    // CANV: changes the system only when x2 > x1 + 1 and y2 > y1 + 1.
    Fault ChangeCoordinates(Word x1, Word y1, Word x2, Word y2);

    TurtleLabels Labels() const;

    // The cosine and sine of a direction in degrees, as std::cos and
    // std::sin give them for direction * pi / 180 or, where that moves the
    // turtle the same, exactly.
    struct Heading {
        double cos = 1;
        double sin = 0;
    };
    static Heading HeadingOf(Word direction);

private:
    void SetPen();
    Fault TurtlePixel(PixelPoint& out) const;
    static Fault MapAxis(Word value, int pixelSize, Word canvasSize, Word offset, int& out);
    static Fault PixelToCanvas(int pixel, Word offset, Word canvasSize, int pixelSize, Word& out);

    MachineState& state_;
    DrawingSurface* surface_;
    CoordinateSystem system_;
    std::array<PixelPoint, kRingSize> polyPoints_{};  // scratch for POLY and FILL
};

}  // namespace velkor

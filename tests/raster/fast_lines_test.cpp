// The raster surface's fast lines (set straight into the pixels, or gathered
// for the painter) give the picture that drawing line by line through the
// painter gives, whatever comes between the lines.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <random>
#include <vector>

#include "machine/canvas.h"
#include "raster/raster_surface.h"

namespace velkor::test {
namespace {

// One random drawing, as calls that can be made on any surface.
using Step = std::function<void(RasterSurface&)>;

PixelPoint Near(std::mt19937& random, PixelPoint p, int reach) {
    std::uniform_int_distribution<int> step(-reach, reach);
    return {p.x + step(random), p.y + step(random)};
}

// Mostly short lines inside the image in one pen, as drawings are; between
// them pen colour and width changes, fills, outlines, polygons, polylines,
// lines that leave the image or lie far outside it, pixel reads, and
// Step back's keeping of the start and return to it.
std::vector<Step> RandomDrawing(unsigned seed, int steps) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anywhere(-40, kPixelWidth + 40);
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> colourOf(0, 5);
    std::uniform_int_distribution<int> widthOf(0, 4);
    const Rgb colours[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x12AB34};
    std::vector<Step> drawing;
    PixelPoint at{230, 230};
    for (int i = 0; i < steps; ++i) {
        const int k = kind(random);
        if (k < 70) {
            const PixelPoint to = k < 60 ? Near(random, at, k < 45 ? 4 : 30) : PixelPoint{anywhere(random), anywhere(random)};
            drawing.push_back([from = at, to](RasterSurface& s) {
                s.MoveTo(from);
                s.LineTo(to);
            });
            at = to;
            // Keep the turtle mostly in the image, as drawings do.
            if (at.x < -20 || at.x > kPixelWidth + 20 || at.y < -20 || at.y > kPixelHeight + 20) at = {230, 230};
        } else if (k < 78) {
            const Rgb colour = colours[colourOf(random)];
            drawing.push_back([colour](RasterSurface& s) { s.SetPenColour(colour); });
        } else if (k < 84) {
            const int width = widthOf(random);
            drawing.push_back([width](RasterSurface& s) { s.SetPenWidth(width); });
        } else if (k < 88) {
            const PixelPoint a = Near(random, at, 25);
            const Rgb brush = colours[colourOf(random)];
            const bool solid = kind(random) < 70;
            const bool ellipse = kind(random) < 50;
            drawing.push_back([a, brush, solid, ellipse, at](RasterSurface& s) {
                s.SetBrushColour(brush);
                s.SetBrushSolid(solid);
                if (ellipse)
                    s.Ellipse(std::min(a.x, at.x), std::min(a.y, at.y), std::max(a.x, at.x) + 1, std::max(a.y, at.y) + 1);
                else
                    s.Rectangle(std::min(a.x, at.x), std::min(a.y, at.y), std::max(a.x, at.x) + 1, std::max(a.y, at.y) + 1);
            });
        } else if (k < 92) {
            std::vector<PixelPoint> points;
            for (int p = 0; p < 5; ++p) points.push_back(Near(random, at, 20));
            const bool polygon = kind(random) < 50;
            drawing.push_back([points, polygon](RasterSurface& s) {
                if (polygon)
                    s.Polygon(points);
                else
                    s.Polyline(points);
            });
        } else if (k < 95) {
            drawing.push_back([at](RasterSurface& s) {
                constexpr int far = 2000000000;
                s.MoveTo({-far, at.y});
                s.LineTo({far, at.y + 3});
            });
        } else if (k == 95) {
            drawing.push_back([](RasterSurface& s) { s.KeepStart(); });
        } else if (k == 96) {
            drawing.push_back([](RasterSurface& s) { s.BackToStart(); });
        } else {
            const PixelPoint p{std::clamp(at.x, 0, kPixelWidth - 1), std::clamp(at.y, 0, kPixelHeight - 1)};
            drawing.push_back([p](RasterSurface& s) { s.PixelAt(p.x, p.y); });
        }
    }
    return drawing;
}

TEST(FastLines, SamePixelsAsLineByLine) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        const std::vector<Step> drawing = RandomDrawing(seed, 4000);
        RasterSurface lineByLine;
        RasterSurface fast;
        fast.SetFastLines(true);
        for (std::size_t i = 0; i < drawing.size(); ++i) {
            drawing[i](lineByLine);
            drawing[i](fast);
            if (i % 500 == 499) {
                ASSERT_TRUE(lineByLine.image() == fast.image()) << "seed " << seed << ", step " << i;
            }
        }
        ASSERT_TRUE(lineByLine.image() == fast.image()) << "seed " << seed;
    }
}

// Lines of one pen gathered for the painter are drawn before the pen
// changes and before any other shape covers them.
TEST(FastLines, GatheredLinesKeepTheirOrder) {
    for (const bool fastLines : {false, true}) {
        RasterSurface surface;
        surface.SetFastLines(fastLines);
        surface.SetPenColour(0x0000FF);
        surface.MoveTo({-100, 100});
        surface.LineTo({300, 100});  // leaves the image: gathered
        surface.SetPenColour(0x00FF00);
        surface.MoveTo({-100, 100});
        surface.LineTo({50, 100});  // over the first, in another colour
        surface.SetBrushColour(0xFF0000);
        surface.Rectangle(200, 90, 220, 110);  // over the first
        EXPECT_EQ(surface.PixelAt(20, 100), 0x00FF00u) << fastLines;
        EXPECT_EQ(surface.PixelAt(100, 100), 0x0000FFu) << fastLines;
        EXPECT_EQ(surface.PixelAt(210, 100), 0xFF0000u) << fastLines;
    }
}

// A copy of the picture taken while drawing goes on stays as it was.
TEST(FastLines, CopiesOfThePictureStayAsTheyWere) {
    RasterSurface surface;
    surface.SetFastLines(true);
    surface.MoveTo({10, 10});
    surface.LineTo({20, 10});
    const QImage copy = surface.image();
    surface.MoveTo({10, 20});
    surface.LineTo({20, 20});
    EXPECT_EQ(copy.pixel(15, 20), qRgb(255, 255, 255));
    EXPECT_EQ(copy.pixel(15, 10), qRgb(0, 0, 0));
    EXPECT_EQ(surface.PixelAt(15, 20), 0x000000u);
}

}  // namespace
}  // namespace velkor::test

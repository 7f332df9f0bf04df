#pragma once
// The pixels of a one-pixel line between two pixels, exactly as Qt's raster
// painter sets them for an aliased solid pen of width 1 with round caps,
// found without the painter: a drawing of millions of short lines costs the
// painter many times the few pixels it sets. tests/raster compares the two
// pixel by pixel over many random lines. The rule:
// - a line of no length sets the one pixel it stands on;
// - otherwise the line steps one pixel at a time along its longer axis
//   (x when both are equal), from its lower end to its higher one, both
//   end pixels included;
// - the other axis follows a 16.16 fixed-point slope (truncated towards
//   zero) and each pixel takes the integer part of that position.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "machine/drawing_surface.h"

namespace velkor {

// A line of some length as the steps that set its pixels: one pixel at
// each position from major1 to major2 along the stepping axis (y when
// steep, else x), at minor >> 16 across it, minor growing by slope at each
// step. Both ends lie in 0 .. 32767 on each axis (pixels of the image do),
// so that 32 bits hold every position.
struct ThinLineSteps {
    bool steep = false;
    int major1 = 0;
    int major2 = 0;
    int minor = 0;  // 16.16, at major1
    int slope = 0;  // 16.16 per step

    // The position across at the given step from major1.
    int MinorAt(int step) const { return (minor + step * slope) >> 16; }
};

// The steps of the line from a to b, two different points.
inline ThinLineSteps StepsOf(PixelPoint a, PixelPoint b) {
    ThinLineSteps line;
    line.steep = std::abs(b.x - a.x) < std::abs(b.y - a.y);
    // (major, minor) coordinates of both ends, lower major end first.
    line.major1 = line.steep ? a.y : a.x;
    int minor1 = line.steep ? a.x : a.y;
    line.major2 = line.steep ? b.y : b.x;
    int minor2 = line.steep ? b.x : b.y;
    if (line.major1 > line.major2) {
        std::swap(line.major1, line.major2);
        std::swap(minor1, minor2);
    }
    const int minorDelta = minor2 - minor1;
    line.slope = minorDelta == 0 ? 0 : minorDelta * 65536 / (line.major2 - line.major1);
    // The minor position at the first pixel: the start moved back by half
    // a step for the cap, then on to the pixel's centre, rounded up by half
    // a pixel more when the slope is positive.
    const int rounding = line.slope > 0 ? 32 : 0;
    line.minor = minor1 * 65536 - (line.slope >> 1) + (((32 + rounding) * line.slope) >> 6);
    return line;
}

// Calls plot(x, y) for each pixel of the line from a to b.
template <typename Plot>
inline void ForEachThinLinePixel(PixelPoint a, PixelPoint b, Plot plot) {
    if (a == b) {
        plot(a.x, a.y);
        return;
    }
    const ThinLineSteps line = StepsOf(a, b);
    int minor = line.minor;
    for (int major = line.major1; major <= line.major2; ++major) {
        const int across = minor >> 16;
        if (line.steep)
            plot(across, major);
        else
            plot(major, across);
        minor += line.slope;
    }
}

}  // namespace velkor

namespace velkor {

// The pixels of every short thin line, worked out once: a line's pixels
// relative to its start depend only on how far its end lies from it, so a
// line of at most kReach pixels along each axis is a fixed list of offsets
// into the image's rows, padded to kPixels by repeating its last pixel (a
// pixel set twice in one colour is set once), and is drawn without a
// branch on its direction or length.
class ShortThinLines {
public:
    static constexpr int kReach = 7;
    static constexpr int kPixels = kReach + 1;

    struct Offsets {
        std::array<int, kPixels> offsets{};
        // Every pixel lies in the box of the line's ends, so a line between
        // two pixels of the image sets pixels of the image only.
        bool withinEnds = true;
    };

    // rowLength: pixels from one row of the image to the next.
    explicit ShortThinLines(int rowLength) {
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx) {
                Offsets& line = lines_[Index(dx, dy)];
                int count = 0;
                // A start far from every edge, so the line's pixels (which
                // stay within the box of its ends) give plain offsets.
                const PixelPoint start{kReach, kReach};
                const PixelPoint end{start.x + dx, start.y + dy};
                ForEachThinLinePixel(start, end, [&](int x, int y) {
                    line.withinEnds = line.withinEnds && Between(x, start.x, end.x) && Between(y, start.y, end.y);
                    line.offsets[count++] = (y - start.y) * rowLength + (x - start.x);
                });
                for (int i = count; i < kPixels; ++i) line.offsets[i] = line.offsets[count - 1];
            }
    }

    // The line to (dx, dy) from its start, or nothing when it is longer.
    const Offsets* Find(int dx, int dy) const {
        if (std::abs(dx) > kReach || std::abs(dy) > kReach) return nullptr;
        const Offsets& line = lines_[Index(dx, dy)];
        return line.withinEnds ? &line : nullptr;
    }

private:
    static bool Between(int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); }
    static int Index(int dx, int dy) { return (dy + kReach) * (2 * kReach + 1) + dx + kReach; }
    std::array<Offsets, (2 * kReach + 1) * (2 * kReach + 1)> lines_{};
};

}  // namespace velkor

#pragma once
// The canvas of a run whose picture is saved as an image file. Drawing and
// image writing need Qt's raster painter, so they live in a module of
// their own that velkor-cli opens only for run --image: every other run,
// and compile and format, load no Qt library. Only plain C++ crosses
// between the two, so this header names no Qt type.
#include <string>

#include "machine/drawing_surface.h"

namespace velkor {

class CanvasImage {
public:
    virtual ~CanvasImage() = default;

    // What the machine draws on.
    virtual DrawingSurface& surface() = 0;

    // The file the picture will be written to, told before the run: a
    // canvas saved as a bitmap keeps no vector shapes.
    virtual void PrepareFor(const std::string& path) = 0;

    // Writes the picture in the format the file name asks for (SVG, else
    // PNG or BMP). On failure returns false and sets failure to a message
    // naming the file.
    virtual bool WriteImage(const std::string& path, std::string& failure) = 0;
};

// The module's one entry point: a new, blank canvas owned by the caller.
using MakeCanvasImageFunction = CanvasImage*();
inline constexpr const char* kMakeCanvasImageSymbol = "VelkorMakeCanvasImage";

}  // namespace velkor

#pragma once
// The canvas of a run whose picture is saved or compared. Drawing and
// image writing need Qt's raster painter, so they live in a module of
// their own that velkor-cli opens only for run --image and grade: every
// other run, and compile and format, load no Qt library. Only plain C++
// crosses between the two, so this header names no Qt type.
#include <string>
#include <vector>

#include "machine/colours.h"
#include "machine/drawing_surface.h"

namespace velkor {

class CanvasImage {
public:
    virtual ~CanvasImage() = default;

    // What the machine draws on.
    virtual DrawingSurface& surface() = 0;

    // The file the picture will be written to, told before the run and
    // before surface() is taken: a canvas saved as a bitmap keeps no
    // vector shapes.
    virtual void PrepareFor(const std::string& path) = 0;

    // Writes the picture in the format the file name asks for (SVG, else
    // PNG or BMP). On failure returns false and sets failure to a message
    // naming the file.
    virtual bool WriteImage(const std::string& path, std::string& failure) = 0;

    // The bitmap's kPixelWidth x kPixelHeight pixels, row by row from the
    // top-left corner, as the image files hold them.
    virtual std::vector<Rgb> Pixels() = 0;
};

// The module's entry points. A new, blank canvas owned by the caller: the
// bitmap and the vector copy (SVG), or the bitmap alone, whose memory does
// not grow with the drawing (it writes PNG and BMP only).
using MakeCanvasImageFunction = CanvasImage*();
inline constexpr const char* kMakeCanvasImageSymbol = "VelkorMakeCanvasImage";
inline constexpr const char* kMakeCanvasBitmapSymbol = "VelkorMakeCanvasBitmap";

// Writes kPixelWidth x kPixelHeight pixels (as Pixels gives them) as a PNG
// or BMP file by the name's extension, as the canvas's bitmap is written.
using WritePixelImageFunction = bool(const std::vector<Rgb>& pixels, const std::string& path, std::string& failure);
inline constexpr const char* kWritePixelImageSymbol = "VelkorWritePixelImage";

}  // namespace velkor

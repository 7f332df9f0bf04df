#pragma once
// Opening the image module (velkor-cli-image) that run --image and grade
// draw on and write pictures through. It is looked for beside the
// executable (a build folder, a portable copy), then in the install
// prefix's folder for Velkor's modules; never in the current folder nor
// where an environment variable points, so no other file can be loaded in
// its place.
#include <memory>
#include <string>
#include <vector>

#include "cli/canvas_image.h"

namespace velkor {

// A new canvas made by the module; nothing, with the reason in failure,
// when the module cannot be found or opened.
std::unique_ptr<CanvasImage> MakeCanvasImage(std::string& failure);

// The same with the bitmap alone (no vector copy, no SVG).
std::unique_ptr<CanvasImage> MakeCanvasBitmap(std::string& failure);

// Writes kPixelWidth x kPixelHeight pixels as a PNG or BMP file; false with
// the reason in failure.
bool WritePixelImage(const std::vector<Rgb>& pixels, const std::string& path, std::string& failure);

}  // namespace velkor

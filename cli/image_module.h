#pragma once
// Opening the image module (velkor-cli-image) that run --image draws on and
// writes the picture through. It is looked for beside the executable (a
// build folder, a portable copy), then in the install prefix's folder for
// Velkor's modules; never in the current folder nor where an environment
// variable points, so no other file can be loaded in its place.
#include <memory>
#include <string>

#include "cli/canvas_image.h"

namespace velkor {

// A new canvas made by the module; nothing, with the reason in failure,
// when the module cannot be found or opened.
std::unique_ptr<CanvasImage> MakeCanvasImage(std::string& failure);

}  // namespace velkor

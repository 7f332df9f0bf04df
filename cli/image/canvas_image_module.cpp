// The image module velkor-cli opens for run --image: the window's canvas
// (bitmap and vector picture) behind the plain interface of
// cli/canvas_image.h.
#include <type_traits>

#include "cli/canvas_image.h"
#include "raster/canvas_file.h"
#include "raster/image_file.h"
#include "raster/picture_surface.h"

namespace velkor {
namespace {

class PictureImage final : public CanvasImage {
public:
    DrawingSurface& surface() override { return canvas_; }

    void PrepareFor(const std::string& path) override {
        if (ImageFileFormatForPath(path) != ImageFileFormat::Svg) canvas_.StopKeepingShapes();
    }

    bool WriteImage(const std::string& path, std::string& failure) override {
        canvas_.raster().FinishPainting();
        return WriteCanvasFile(canvas_.raster().image(), canvas_.picture(), path, failure);
    }

private:
    PictureSurface canvas_;
};

}  // namespace
}  // namespace velkor

extern "C" __attribute__((visibility("default"))) velkor::CanvasImage* VelkorMakeCanvasImage() {
    // Checks at compile time that the entry point has the type velkor-cli
    // looks it up as.
    static_assert(std::is_same_v<decltype(VelkorMakeCanvasImage), velkor::MakeCanvasImageFunction>);
    return new velkor::PictureImage;
}

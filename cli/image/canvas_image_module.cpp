// The image module velkor-cli opens for run --image and grade: the
// window's canvas (bitmap and vector picture) behind the plain interface of
// cli/canvas_image.h.
#include <QImage>
#include <cctype>
#include <type_traits>

#include "cli/canvas_image.h"
#include "machine/canvas.h"
#include "raster/canvas_file.h"
#include "raster/image_file.h"
#include "raster/picture_surface.h"

namespace velkor {
namespace {

std::vector<Rgb> PixelsOf(const QImage& image) {
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(static_cast<Rgb>(qRed(row[x])) | static_cast<Rgb>(qGreen(row[x])) << 8 |
                             static_cast<Rgb>(qBlue(row[x])) << 16);
    }
    return pixels;
}

QImage ImageOf(const std::vector<Rgb>& pixels) {
    QImage image(kPixelWidth, kPixelHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPixelHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPixelWidth; ++x) {
            const Rgb pixel = pixels[static_cast<std::size_t>(y) * kPixelWidth + static_cast<std::size_t>(x)];
            row[x] = qRgb(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
        }
    }
    return image;
}

// Nothing shows the canvas while the run goes on, so its lines may take the
// fast way (the same pixels).
class PictureImage final : public CanvasImage {
public:
    PictureImage() { canvas_.raster().SetFastLines(true); }

    // A canvas saved as a bitmap draws on the bitmap alone, with nothing
    // between it and the machine.
    DrawingSurface& surface() override {
        if (keepsShapes_) return canvas_;
        return canvas_.raster();
    }

    void PrepareFor(const std::string& path) override {
        if (ImageFileFormatForPath(path) == ImageFileFormat::Svg) return;
        canvas_.StopKeepingShapes();
        keepsShapes_ = false;
    }

    bool WriteImage(const std::string& path, std::string& failure) override {
        canvas_.raster().FinishPainting();
        return WriteCanvasFile(canvas_.raster().image(), canvas_.picture(), path, failure);
    }

    std::vector<Rgb> Pixels() override {
        canvas_.raster().FinishPainting();
        return PixelsOf(canvas_.raster().image());
    }

private:
    PictureSurface canvas_;
    bool keepsShapes_ = true;
};

bool IsSvgName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "svg";
}

bool WritePixels(const QImage& image, const std::string& path, std::string& failure) {
    if (IsSvgName(path)) {
        failure = "Cannot write image file \"" + path + "\": only PNG and BMP hold a bitmap alone";
        return false;
    }
    return WriteCanvasFile(image, VectorPicture{}, path, failure);
}

class BitmapImage final : public CanvasImage {
public:
    BitmapImage() { raster_.SetFastLines(true); }

    DrawingSurface& surface() override { return raster_; }

    // A bitmap alone keeps no shapes whatever it is written to.
    void PrepareFor(const std::string&) override {}

    bool WriteImage(const std::string& path, std::string& failure) override {
        raster_.FinishPainting();
        return WritePixels(raster_.image(), path, failure);
    }

    std::vector<Rgb> Pixels() override {
        raster_.FinishPainting();
        return PixelsOf(raster_.image());
    }

private:
    RasterSurface raster_;
};

}  // namespace
}  // namespace velkor

// Checks at compile time that the entry points have the types velkor-cli
// looks them up as.
extern "C" __attribute__((visibility("default"))) velkor::CanvasImage* VelkorMakeCanvasImage() {
    static_assert(std::is_same_v<decltype(VelkorMakeCanvasImage), velkor::MakeCanvasImageFunction>);
    return new velkor::PictureImage;
}

extern "C" __attribute__((visibility("default"))) velkor::CanvasImage* VelkorMakeCanvasBitmap() {
    static_assert(std::is_same_v<decltype(VelkorMakeCanvasBitmap), velkor::MakeCanvasImageFunction>);
    return new velkor::BitmapImage;
}

extern "C" __attribute__((visibility("default"))) bool VelkorWritePixelImage(const std::vector<velkor::Rgb>& pixels,
                                                                             const std::string& path,
                                                                             std::string& failure) {
    static_assert(std::is_same_v<decltype(VelkorWritePixelImage), velkor::WritePixelImageFunction>);
    return velkor::WritePixels(velkor::ImageOf(pixels), path, failure);
}

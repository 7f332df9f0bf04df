#pragma once
// The canvas of the window: every drawing operation goes both to the
// 460-pixel bitmap (what the Parts' canvas, BMP export and clipboard show)
// and to the vector picture (SVG export, a sharp canvas at any size).
#include "raster/raster_surface.h"
#include "raster/vector_picture.h"

namespace velkor {

class PictureSurface final : public DrawingSurface {
public:
    void SetPenColour(Rgb colour) override { Both([&](DrawingSurface& s) { s.SetPenColour(colour); }); }
    void SetPenWidth(int width) override { Both([&](DrawingSurface& s) { s.SetPenWidth(width); }); }
    void SetBrushColour(Rgb colour) override { Both([&](DrawingSurface& s) { s.SetBrushColour(colour); }); }
    void SetBrushSolid(bool solid) override { Both([&](DrawingSurface& s) { s.SetBrushSolid(solid); }); }
    void MoveTo(PixelPoint p) override { Both([&](DrawingSurface& s) { s.MoveTo(p); }); }
    void LineTo(PixelPoint p) override { Both([&](DrawingSurface& s) { s.LineTo(p); }); }
    void Rectangle(int left, int top, int right, int bottom) override {
        Both([&](DrawingSurface& s) { s.Rectangle(left, top, right, bottom); });
    }
    void Ellipse(int left, int top, int right, int bottom) override {
        Both([&](DrawingSurface& s) { s.Ellipse(left, top, right, bottom); });
    }
    void Polygon(std::span<const PixelPoint> points) override { Both([&](DrawingSurface& s) { s.Polygon(points); }); }
    void Polyline(std::span<const PixelPoint> points) override {
        Both([&](DrawingSurface& s) { s.Polyline(points); });
    }
    void KeepStart() override { Both([](DrawingSurface& s) { s.KeepStart(); }); }
    void BackToStart() override { Both([](DrawingSurface& s) { s.BackToStart(); }); }

    RasterSurface& raster() { return raster_; }
    const VectorPicture& picture() const { return picture_; }
    VectorPicture& picture() { return picture_; }
    // Draws on the bitmap only from now on: for a canvas only ever saved as
    // a bitmap, which then needs no room and no time for shapes.
    void StopKeepingShapes() {
        keepingShapes_ = false;
        picture_.StopKeepingShapes();
    }

private:
    template <typename Call>
    void Both(Call call) {
        call(raster_);
        if (keepingShapes_) call(picture_);
    }

    RasterSurface raster_;
    VectorPicture picture_;
    bool keepingShapes_ = true;
};

}  // namespace velkor

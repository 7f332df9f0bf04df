#pragma once
// The drawing surface of the canvas: Qt's raster painter drawing into a
// 460 x 460 image, without antialiasing so that drawn colours stay exact.
// Needs no display; a window shows image() and a headless run saves it.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <optional>

#include "machine/drawing_surface.h"

namespace velkor {

class RasterSurface final : public DrawingSurface {
public:
    RasterSurface();
    ~RasterSurface() override;
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    void SetPenColour(Rgb colour) override;
    void SetPenWidth(int width) override;
    void SetBrushColour(Rgb colour) override;
    void SetBrushSolid(bool solid) override;
    void MoveTo(PixelPoint p) override;
    void LineTo(PixelPoint p) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(std::span<const PixelPoint> points) override;
    void Polyline(std::span<const PixelPoint> points) override;
    void KeepStart() override;
    void BackToStart() override;

    // The picture so far. Copies taken while drawing goes on are deep
    // copies, so they stay as they were.
    const QImage& image() const { return image_; }
    // Ends the painter (it is reopened by the next drawing call), for
    // callers that hand the image to code that must not see it in use.
    void FinishPainting();
    // The colour of one pixel of the picture (ends the painter first).
    Rgb PixelAt(int x, int y);
    // Number of lines drawn by LineTo and Polyline segments, for benchmarks.
    long long linesDrawn() const { return linesDrawn_; }

    static QColor ToQColor(Rgb colour);

private:
    QPainter& Painter();
    QPen CurrentPen() const;
    // Hands the painter the pen (and brush) only when they changed since it
    // last took them: programs set the colour before every line.
    void UsePen(bool withBrush);

    QImage image_;
    std::optional<QPainter> painter_;
    QColor penColour_{Qt::black};
    Rgb penRgb_ = 0;  // penColour_ as the machine gave it
    int penWidth_ = 1;
    QColor brushColour_{Qt::white};
    bool brushSolid_ = true;
    PixelPoint current_;
    long long linesDrawn_ = 0;
    // What the painter holds: its pen is current unless penChanged_, and
    // its brush is the one for painterBrushKind_.
    bool penChanged_ = true;
    enum class BrushKind { Unknown, None, Solid };
    BrushKind painterBrushKind_ = BrushKind::Unknown;
    QColor painterBrushColour_;

    struct Kept {
        QImage image;
        QColor penColour;
        Rgb penRgb = 0;
        int penWidth = 1;
        QColor brushColour;
        bool brushSolid = true;
        PixelPoint current;
    };
    std::optional<Kept> kept_;
};

}  // namespace velkor

#pragma once
// The drawing surface of the canvas: Qt's raster painter drawing into a
// 460 x 460 image, without antialiasing so that drawn colours stay exact.
// Needs no display; a window shows image() and a headless run saves it.
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <optional>
#include <vector>

#include "machine/canvas.h"
#include "machine/drawing_surface.h"

namespace velkor {

class RasterSurface final : public DrawingSurface {
public:
    RasterSurface();
    ~RasterSurface() override;
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    // Programs set the pen before every line: an unchanged pen costs a test.
    void SetPenColour(Rgb colour) override {
        if (colour != penRgb_) ChangePenColour(colour);
    }
    void SetPenWidth(int width) override {
        if (width != penWidth_) ChangePenWidth(width);
    }
    void SetBrushColour(Rgb colour) override;
    void SetBrushSolid(bool solid) override;
    void MoveTo(PixelPoint p) override { current_ = p; }
    void LineTo(PixelPoint p) override {
        const PixelPoint from = current_;
        current_ = p;
        ++linesDrawn_;
        if (fastLines_ && penWidth_ <= 1 && InImage(from) && InImage(p))
            DrawThinLine(from, p);
        else
            DrawLine(from, p);
    }
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(std::span<const PixelPoint> points) override;
    void Polyline(std::span<const PixelPoint> points) override;
    void KeepStart() override;
    void BackToStart() override;

    // Lines of a one-pixel pen drawn the fastest way that sets the same
    // pixels: between two points of the image straight into its pixels
    // (raster/thin_line.h), others gathered and handed to the painter
    // together when the pen changes, before any other shape and before the
    // picture is read. Off by default: the window shows image() while a
    // run goes on and paints it from the event loop, so it keeps every
    // line going through the painter at once.
    void SetFastLines(bool fast);

    // The picture so far (gathered lines drawn first). Copies taken while
    // drawing goes on are deep copies, so they stay as they were.
    const QImage& image();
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
    // Draws the gathered lines, all in the current pen.
    void DrawGatheredLines();
    static bool InImage(PixelPoint p) {
        return static_cast<unsigned>(p.x) < static_cast<unsigned>(kPixelWidth) &&
               static_cast<unsigned>(p.y) < static_cast<unsigned>(kPixelHeight);
    }
    // A one-pixel line between two points of the image, in the pen colour.
    void DrawThinLine(PixelPoint from, PixelPoint to);
    // Any other line, through the painter.
    void DrawLine(PixelPoint from, PixelPoint to);
    // The image's pixels for writing, shared with nobody (so also with the
    // painter, whose buffer they are).
    QRgb* WritablePixels();
    void SetPenColourValues(const QColor& colour, Rgb rgb);
    void ChangePenColour(Rgb colour);
    void ChangePenWidth(int width);

    QImage image_;
    std::optional<QPainter> painter_;
    QColor penColour_{Qt::black};
    Rgb penRgb_ = 0;  // penColour_ as the machine gave it
    int penWidth_ = 1;
    QColor brushColour_{Qt::white};
    bool brushSolid_ = true;
    PixelPoint current_;
    long long linesDrawn_ = 0;
    bool fastLines_ = false;
    std::vector<QLineF> gathered_;
    QRgb penPixel_ = 0xFF000000;  // the pen colour as an image pixel
    QRgb* pixels_ = nullptr;      // the image's pixels while nobody else has them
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

#include "raster/svg_writer.h"

#include <algorithm>
#include <cstdio>

#include "machine/canvas.h"
#include "machine/colours.h"

namespace velkor {

namespace {

// As far as the raster surface draws; beyond it nothing shows anyway.
constexpr int kCoordinateLimit = 1 << 20;

// Pixel x covers x to x + 1: a one-pixel pen along it runs through x + 0.5.
std::string Coordinate(int value) {
    return std::to_string(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)) + ".5";
}

std::string Colour(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return text;
}

std::string Stroke(const VectorPicture::Shape& shape) {
    return " stroke=\"" + Colour(shape.pen) + "\" stroke-width=\"" + std::to_string(std::max(shape.penWidth, 1)) + "\"";
}

std::string Fill(const VectorPicture::Shape& shape) {
    return shape.brushSolid ? " fill=\"" + Colour(shape.brush) + "\"" : std::string(" fill=\"none\"");
}

// The box's last pixel column and row are right - 1 and bottom - 1.
std::string Span(int from, int to) {
    return std::to_string(std::max(std::abs(to - from) - 1, 0));
}

void AppendShape(std::string& svg, const VectorPicture& picture, const VectorPicture::Shape& shape) {
    switch (shape.kind) {
        case VectorPicture::ShapeKind::Line:
            svg += "<line x1=\"" + Coordinate(shape.a) + "\" y1=\"" + Coordinate(shape.b) + "\" x2=\"" +
                   Coordinate(shape.c) + "\" y2=\"" + Coordinate(shape.d) + "\"" + Stroke(shape) + "/>\n";
            break;
        case VectorPicture::ShapeKind::Rectangle:
            svg += "<rect x=\"" + Coordinate(std::min(shape.a, shape.c)) + "\" y=\"" +
                   Coordinate(std::min(shape.b, shape.d)) + "\" width=\"" + Span(shape.a, shape.c) +
                   "\" height=\"" + Span(shape.b, shape.d) + "\"" + Fill(shape) + Stroke(shape) + "/>\n";
            break;
        case VectorPicture::ShapeKind::Ellipse: {
            const int left = std::clamp(std::min(shape.a, shape.c), -kCoordinateLimit, kCoordinateLimit);
            const int top = std::clamp(std::min(shape.b, shape.d), -kCoordinateLimit, kCoordinateLimit);
            const int width = std::min(std::abs(shape.c - shape.a) - 1, 2 * kCoordinateLimit);
            const int height = std::min(std::abs(shape.d - shape.b) - 1, 2 * kCoordinateLimit);
            char centre[96];
            std::snprintf(centre, sizeof centre, "cx=\"%.1f\" cy=\"%.1f\" rx=\"%.1f\" ry=\"%.1f\"",
                          left + 0.5 + std::max(width, 0) / 2.0, top + 0.5 + std::max(height, 0) / 2.0,
                          std::max(width, 0) / 2.0, std::max(height, 0) / 2.0);
            svg += std::string("<ellipse ") + centre + Fill(shape) + Stroke(shape) + "/>\n";
            break;
        }
        case VectorPicture::ShapeKind::Polygon: {
            svg += "<polygon points=\"";
            for (const PixelPoint& p : picture.PointsOf(shape)) svg += Coordinate(p.x) + "," + Coordinate(p.y) + " ";
            svg += "\" fill-rule=\"evenodd\"" + Fill(shape) + Stroke(shape) + "/>\n";
            break;
        }
    }
}

}  // namespace

void WriteSvg(const VectorPicture& picture, ByteSink& sink) {
    const std::string width = std::to_string(kPixelWidth);
    const std::string height = std::to_string(kPixelHeight);
    sink.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
             "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n"
             "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n"
             "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n");
    std::string element;
    for (const VectorPicture::Shape& shape : picture.shapes()) {
        element.clear();
        AppendShape(element, picture, shape);
        sink.Put(element);
    }
    sink.Put("</g>\n</svg>\n");
}

std::string SvgDocument(const VectorPicture& picture) {
    class StringSink final : public ByteSink {
    public:
        void Put(std::string_view bytes) override { text.append(bytes); }
        std::string text;
    } sink;
    WriteSvg(picture, sink);
    return std::move(sink.text);
}

}  // namespace velkor

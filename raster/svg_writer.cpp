#include "raster/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "machine/canvas.h"
#include "machine/colours.h"
#include "raster/segment_clip.h"

namespace velkor {

namespace {

// As far as the raster surface draws; beyond it nothing shows anyway.
constexpr int kCoordinateLimit = 1 << 20;

// Pixel x covers x to x + 1: a one-pixel pen along it runs through x + 0.5.
std::string Coordinate(int value) {
    const int clamped = std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
    // -3 + 0.5 is -2.5: the integer part of a negative sum is one nearer 0.
    std::string text = clamped < 0 ? "-" : "";
    return text.append(std::to_string(clamped < 0 ? -(clamped + 1) : clamped)).append(".5");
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

// What is written is clipped to the image's box widened by the pen (its
// stroke and round caps reach no further), so that coordinates stay in
// the fixed-point range of every common renderer and they all draw what
// the bitmap shows.
// Wide as a pen can be: counted in long long, so that no width overflows.
long long PenMargin(const VectorPicture::Shape& shape) { return std::max(shape.penWidth, 1) + 2LL; }

ClipBox WidenedImageBox(const VectorPicture::Shape& shape) {
    const double margin = static_cast<double>(PenMargin(shape));
    return {-margin, -margin, kPixelWidth + margin, kPixelHeight + margin};
}

// A clipped end lies between pixels: written with three decimals.
std::string Coordinate(double value) {
    if (value == std::floor(value)) return Coordinate(static_cast<int>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value + 0.5);
    return text;
}

std::string Line(const VectorPicture::Shape& shape) {
    ClipPoint from{static_cast<double>(shape.a), static_cast<double>(shape.b)};
    ClipPoint to{static_cast<double>(shape.c), static_cast<double>(shape.d)};
    if (!ClipSegment(from, to, WidenedImageBox(shape))) return {};
    return "<line x1=\"" + Coordinate(from.x) + "\" y1=\"" + Coordinate(from.y) + "\" x2=\"" + Coordinate(to.x) +
           "\" y2=\"" + Coordinate(to.y) + "\"" + Stroke(shape) + "/>\n";
}

// A rectangle's sides outside the widened box are out of sight; moving
// them to its edge leaves what shows as it was.
std::string Rect(const VectorPicture::Shape& shape) {
    // In long long: no corner or pen of the whole int range overflows.
    const long long margin = PenMargin(shape);
    const auto x = [&](long long value) { return std::clamp(value, -margin, kPixelWidth + margin); };
    const auto y = [&](long long value) { return std::clamp(value, -margin, kPixelHeight + margin); };
    const auto lastOf = [](int from, int to) { return std::max(std::max(from, to) - 1LL, 0LL + std::min(from, to)); };
    // The box's last pixel column and row are right - 1 and bottom - 1.
    const long long left = x(std::min(shape.a, shape.c));
    const long long right = x(lastOf(shape.a, shape.c));
    const long long top = y(std::min(shape.b, shape.d));
    const long long bottom = y(lastOf(shape.b, shape.d));
    return "<rect x=\"" + Coordinate(static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX))) + "\" y=\"" +
           Coordinate(static_cast<int>(std::clamp<long long>(top, INT_MIN, INT_MAX))) + "\" width=\"" + std::to_string(right - left) +
           "\" height=\"" + std::to_string(bottom - top) + "\"" + Fill(shape) + Stroke(shape) + "/>\n";
}

void AppendShape(std::string& svg, const VectorPicture& picture, const VectorPicture::Shape& shape) {
    switch (shape.kind) {
        case VectorPicture::ShapeKind::Line:
            svg += Line(shape);
            break;
        case VectorPicture::ShapeKind::Rectangle:
            svg += Rect(shape);
            break;
        case VectorPicture::ShapeKind::Ellipse: {
            const int left = std::clamp(std::min(shape.a, shape.c), -kCoordinateLimit, kCoordinateLimit);
            const int top = std::clamp(std::min(shape.b, shape.d), -kCoordinateLimit, kCoordinateLimit);
            // The sides in long long: corners of the whole int range do not overflow.
            const auto side = [](int from, int to) {
                return static_cast<int>(std::min(std::llabs(0LL + to - from) - 1, 2LL * kCoordinateLimit));
            };
            const int width = side(shape.a, shape.c);
            const int height = side(shape.b, shape.d);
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

// Reads the input as drawing calls (a call, its values, how often it is
// repeated) and makes them on a vector picture, as a program that draws in
// a loop would. However the calls add up, the picture never holds more
// than its room; past it the shapes are given up, with word of it once,
// until the canvas is blanked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "machine/canvas.h"
#include "raster/vector_picture.h"

namespace {

using namespace velkor;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return empty() ? 0 : data_[pos_++]; }
    int Word16() { return Byte() << 8 | Byte(); }
    // A coordinate: mostly on the canvas, sometimes anywhere.
    int Coordinate() {
        const int value = Word16();
        return Byte() % 8 == 0 ? (value - 32768) * 65536 + Word16() : value % 600 - 70;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// a + b as the machine's pixel arithmetic never gives it: wrapped, not
// overflowing.
int Wrapped(long long a, long long b) { return static_cast<int>(static_cast<std::uint32_t>(a + b)); }

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    VectorPicture picture;
    int givenUp = 0;
    picture.SetOnGivenUp([&] { ++givenUp; });
    std::vector<PixelPoint> points;
    while (!in.empty()) {
        const int call = in.Byte() % 8;
        // Up to 65,535 times over, as a loop would.
        const int times = in.Byte() % 4 == 0 ? 1 + in.Word16() : 1 + in.Byte() % 16;
        int a = in.Coordinate(), b = in.Coordinate(), c = in.Coordinate(), d = in.Coordinate();
        if (call == 5) {
            points.resize(static_cast<std::size_t>(1 + in.Word16() % 1000));  // a polygon of up to 1000 points
            for (PixelPoint& p : points) p = {a = Wrapped(a, in.Byte() - 128), b = Wrapped(b, in.Byte() - 128)};
        }
        const int givenUpBefore = givenUp;
        const bool wasComplete = picture.complete();
        for (int i = 0; i < times; ++i) {
            switch (call) {
            case 0: picture.LineTo({Wrapped(a, i), b}); break;
            case 1: picture.Rectangle(a, b, c, d); break;
            case 2: picture.Ellipse(a, b, c, d); break;
            case 3: picture.SetPenColour(static_cast<Rgb>(a)); picture.SetPenWidth(c & 0xff); break;
            case 4: picture.SetBrushSolid((d & 1) != 0); picture.MoveTo({a, b}); break;
            case 5: picture.Polygon(points); break;
            case 6: picture.Rectangle(kImageLeft, kImageTop, kImageRight, kImageBottom); break;
            case 7: picture.Polyline(points); break;
            }
            Check(picture.StoredBytes() <= VectorPicture::kMaxBytes);
        }
        // Given up at most once while drawing on, and then empty.
        Check(givenUp - givenUpBefore <= 1);
        if (!picture.complete()) Check(picture.shapes().empty() && picture.StoredBytes() == 0);
        if (givenUp > givenUpBefore) Check(wasComplete);
    }
    return 0;
}

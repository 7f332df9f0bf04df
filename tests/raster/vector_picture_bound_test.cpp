// The vector copy of the drawing stays within its room whatever a program
// draws: past it the shapes are given up once, with word of it, and SVG
// export says why there is none; blanking the canvas starts afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "machine/canvas.h"
#include "raster/canvas_file.h"
#include "raster/picture_surface.h"
#include "raster/vector_picture.h"

namespace velkor::test {
namespace {

std::vector<PixelPoint> Ring(int count) {
    std::vector<PixelPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({100 + i % 200, 100 + (i * 7) % 150});
    return points;
}

struct Drawing {
    const char* name;
    // One step of a program that draws without end.
    void (*step)(VectorPicture& picture, const std::vector<PixelPoint>& ring);
};

const Drawing kDrawings[] = {
    {"polygons of 1000 points", [](VectorPicture& p, const std::vector<PixelPoint>& ring) { p.Polygon(ring); }},
    {"lines",
     [](VectorPicture& p, const std::vector<PixelPoint>&) {
         p.MoveTo({10, 10});
         for (int i = 0; i < 1000; ++i) p.LineTo({20 + i % 400, 30});
     }},
};

TEST(VectorPictureBound, NoDrawingTakesMoreThanTheRoom) {
    const std::vector<PixelPoint> ring = Ring(1000);
    for (const Drawing& drawing : kDrawings) {
        VectorPicture picture;
        int givenUp = 0;
        picture.SetOnGivenUp([&] { ++givenUp; });
        std::size_t most = 0;
        // On until the room is used up, and on after it.
        int stepsAfter = 100;
        for (int step = 0; step < 100'000 && stepsAfter > 0; ++step) {
            drawing.step(picture, ring);
            most = std::max(most, picture.StoredBytes());
            if (!picture.complete()) --stepsAfter;
        }
        EXPECT_LE(most, VectorPicture::kMaxBytes) << drawing.name;
        EXPECT_GT(most, VectorPicture::kMaxBytes / 2) << drawing.name << ": the room was used";
        EXPECT_FALSE(picture.complete()) << drawing.name;
        EXPECT_EQ(givenUp, 1) << drawing.name;
        EXPECT_EQ(picture.StoredBytes(), 0u) << drawing.name << ": given-up shapes give their memory back";

        // A blanked canvas is a complete picture again.
        picture.Rectangle(kImageLeft, kImageTop, kImageRight, kImageBottom);
        EXPECT_TRUE(picture.complete()) << drawing.name;
        EXPECT_EQ(picture.shapes().size(), 1u) << drawing.name;
    }
}

TEST(VectorPictureBound, SvgExportOfAGivenUpPictureSaysWhy) {
    VectorPicture picture;
    const std::vector<PixelPoint> ring = Ring(1000);
    while (picture.complete()) picture.Polygon(ring);
    QImage bitmap(kPixelWidth, kPixelHeight, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QTemporaryDir folder;
    const std::string svg = folder.filePath("big.svg").toStdString();
    std::string error;
    EXPECT_FALSE(WriteCanvasFile(bitmap, picture, svg, error));
    EXPECT_EQ(error, "Cannot write image file \"" + svg + "\": " + VectorPicture::kGivenUpReason +
                         "; save it as a PNG or BMP image instead");
    const std::string png = folder.filePath("big.png").toStdString();
    EXPECT_TRUE(WriteCanvasFile(bitmap, picture, png, error)) << error;
}

TEST(VectorPictureBound, ACanvasSavedAsABitmapKeepsNoShapes) {
    PictureSurface canvas;
    int givenUp = 0;
    canvas.picture().SetOnGivenUp([&] { ++givenUp; });
    canvas.StopKeepingShapes();
    canvas.SetPenColour(0x0000FF);
    canvas.MoveTo({10, 10});
    canvas.LineTo({100, 10});
    canvas.Rectangle(kImageLeft, kImageTop, kImageRight, kImageBottom);
    canvas.Polygon(Ring(50));
    EXPECT_TRUE(canvas.picture().shapes().empty());
    EXPECT_EQ(canvas.picture().StoredBytes(), 0u);
    EXPECT_FALSE(canvas.picture().complete());
    EXPECT_EQ(givenUp, 0) << "nothing was given up that was wanted";
}

}  // namespace
}  // namespace velkor::test

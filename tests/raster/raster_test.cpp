// The raster drawing surface: what lands in the image, also for shapes far
// outside it, and writing the image as BMP or PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "raster/image_file.h"
#include "raster/raster_surface.h"

namespace velkor::test {
namespace {

// Rgb keeps red in the low byte: the file test below writes 0x123456 and reads back red 0x56,
// green 0x34, blue 0x12.
constexpr Rgb kRed = 0x0000FF;
constexpr Rgb kGreen = 0x00FF00;
constexpr Rgb kBlue = 0xFF0000;

// Google Test builds a new fixture for each test, so every test draws on its own blank surface.
class RasterTest : public ::testing::Test {
protected:
    Rgb Pixel(int x, int y) { return surface_.PixelAt(x, y); }
    RasterSurface surface_;
};

TEST_F(RasterTest, StartsWhite) {
    EXPECT_EQ(surface_.image().size(), QSize(460, 460));
    EXPECT_EQ(Pixel(0, 0), kWhite);
    EXPECT_EQ(Pixel(459, 459), kWhite);
}

// A vertical line at x 230. A pen 5 wide reaches 2 pixels to each side, so 232 is covered and 236,
// 6 pixels away, stays white.
TEST_F(RasterTest, LineInPenColourAndWidth) {
    surface_.SetPenColour(kRed);
    surface_.SetPenWidth(5);
    surface_.MoveTo({230, 230});
    surface_.LineTo({230, 184});
    EXPECT_EQ(Pixel(230, 200), kRed);
    EXPECT_EQ(Pixel(232, 200), kRed);  // half the width beside the line
    EXPECT_EQ(Pixel(236, 200), kWhite);
    // One MoveTo and one LineTo count as one line drawn.
    EXPECT_EQ(surface_.linesDrawn(), 1);
}

// The painter takes a new pen or brush only when it changed: every change
// still shows, also after Step back's return to the kept start.
TEST_F(RasterTest, EveryPenAndBrushChangeShows) {
    surface_.SetPenColour(kRed);
    surface_.KeepStart();
    // Each step differs from the step before in at least one of pen colour, pen width, brush style
    // or brush colour. A painter left with a stale pen or brush would therefore show a wrong pixel
    // at that step.
    const struct {
        Rgb pen;
        int width;
        bool solid;
        Rgb brush;
    } steps[] = {{kRed, 1, true, kGreen}, {kBlue, 1, true, kGreen}, {kBlue, 3, false, kGreen},
                 {kRed, 3, true, kBlue}, {kRed, 1, true, kBlue}};
    int y = 20;
    for (const auto& step : steps) {
        surface_.SetPenColour(step.pen);
        surface_.SetPenWidth(step.width);
        surface_.SetBrushSolid(step.solid);
        surface_.SetBrushColour(step.brush);
        surface_.MoveTo({10, y});
        surface_.LineTo({100, y});
        // Each rectangle spans y-10 to y+20 and the steps are 40 rows apart, so no shape reaches
        // another step's checked pixels.
        surface_.Rectangle(200, y - 10, 260, y + 20);
        EXPECT_EQ(Pixel(50, y), step.pen) << y;
        // A pen 3 wide also covers the row below the line, and a pen 1 wide leaves that row white.
        EXPECT_EQ(Pixel(50, y + 1), step.width == 3 ? step.pen : kWhite) << y;
        EXPECT_EQ(Pixel(230, y + 5), step.solid ? step.brush : kWhite) << y;
        y += 40;
    }
    // Going back to the kept start wipes what the steps drew. The line drawn afterwards must still
    // appear in red.
    surface_.BackToStart();
    surface_.MoveTo({10, 400});
    surface_.LineTo({100, 400});
    EXPECT_EQ(Pixel(50, 400), kRed);
    EXPECT_EQ(Pixel(50, 20), kWhite) << "the kept start came back";
}

// Width 0 still draws a line one pixel wide: the rows just above and below stay white.
TEST_F(RasterTest, WidthZeroDrawsOnePixel) {
    surface_.SetPenColour(kRed);
    surface_.SetPenWidth(0);
    surface_.MoveTo({10, 100});
    surface_.LineTo({100, 100});
    EXPECT_EQ(Pixel(50, 100), kRed);
    EXPECT_EQ(Pixel(50, 101), kWhite);
    EXPECT_EQ(Pixel(50, 99), kWhite);
}

// The box is 92 pixels square around (230, 230). No brush style has been set yet, and the centre
// still fills.
TEST_F(RasterTest, FilledAndOutlinedEllipses) {
    surface_.SetPenColour(kGreen);
    surface_.SetBrushColour(kGreen);
    surface_.Ellipse(184, 184, 276, 276);
    EXPECT_EQ(Pixel(230, 230), kGreen);
    EXPECT_EQ(Pixel(185, 185), kWhite);  // corner of the box, outside the ellipse

    surface_.SetPenColour(kBlue);
    // With a hollow brush only the outline is drawn, so the centre stays white and the left edge
    // at x 10 takes the pen colour.
    surface_.SetBrushSolid(false);
    surface_.Ellipse(10, 10, 110, 110);
    EXPECT_EQ(Pixel(60, 60), kWhite);
    EXPECT_EQ(Pixel(10, 60), kBlue);
}

TEST_F(RasterTest, PolygonFillsByTheAlternateRule) {
    // A five-pointed star drawn in one stroke: its centre is covered twice
    // and stays unfilled.
    const std::vector<PixelPoint> star{{230, 100}, {306, 335}, {106, 190}, {354, 190}, {154, 335}};
    surface_.SetPenColour(kRed);
    surface_.SetBrushColour(kRed);
    surface_.Polygon(star);
    EXPECT_EQ(Pixel(230, 230), kWhite);
    EXPECT_EQ(Pixel(230, 130), kRed);  // inside the top point
}

// The right and bottom bounds of 460 lie one past the last pixel, 459, and every checked pixel
// takes the colour.
TEST_F(RasterTest, RectangleCoversTheWholeImage) {
    surface_.SetPenColour(kRed);
    surface_.SetBrushColour(kRed);
    surface_.Rectangle(0, 0, 460, 460);
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_EQ(Pixel(459, 459), kRed);
    EXPECT_EQ(Pixel(230, 230), kRed);
}

TEST_F(RasterTest, FarAwayShapesAreClippedNotLost) {
    // The span from -far to far is 4e9, which does not fit in an int, so these shapes test
    // clipping without overflow.
    const int far = 2000000000;
    surface_.SetPenColour(kRed);
    surface_.SetBrushColour(kRed);
    surface_.SetPenWidth(3);
    surface_.MoveTo({-far, 230});
    surface_.LineTo({far, 230});
    EXPECT_EQ(Pixel(100, 230), kRed);

    surface_.SetPenColour(kBlue);
    surface_.SetBrushColour(kBlue);
    surface_.Ellipse(-far, -far, far, far);
    EXPECT_EQ(Pixel(230, 230), kBlue);

    surface_.SetPenColour(kGreen);
    surface_.SetBrushColour(kGreen);
    const std::vector<PixelPoint> huge{{-far, -far}, {far, -far}, {far, far}, {-far, far}};
    surface_.Polygon(huge);
    EXPECT_EQ(Pixel(10, 10), kGreen);
    // The last three draws have no expectation; they only have to finish. The line with the
    // million-pixel pen lies wholly to the right of the image.
    surface_.Polyline(huge);
    surface_.SetPenWidth(1000000);
    surface_.MoveTo({far, far});
    surface_.LineTo({far, -far});
}

// The extension is matched whatever its case. A name with no extension, including a bare "png",
// falls back to BMP.
TEST(ImageFile, FormatFollowsTheExtension) {
    EXPECT_EQ(ImageFileFormatForPath("picture.png"), ImageFileFormat::Png);
    EXPECT_EQ(ImageFileFormatForPath("PICTURE.PNG"), ImageFileFormat::Png);
    EXPECT_EQ(ImageFileFormatForPath("picture.bmp"), ImageFileFormat::Bmp);
    EXPECT_EQ(ImageFileFormatForPath("picture"), ImageFileFormat::Bmp);
    EXPECT_EQ(ImageFileFormatForPath("png"), ImageFileFormat::Bmp);
}

// The rectangle paints the whole image, so pixel (100, 100) checks the colour kept by each format.
TEST(ImageFile, WritesBmpAndPngKeepingColours) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RasterSurface surface;
    surface.SetPenColour(0x123456);
    surface.SetBrushColour(0x123456);
    surface.Rectangle(0, 0, 460, 460);
    surface.FinishPainting();
    for (const char* name : {"canvas.bmp", "canvas.png"}) {
        const std::string path = dir.filePath(name).toStdString();
        std::string error;
        ASSERT_TRUE(WriteImageFile(surface.image(), path, ImageFileFormatForPath(path), error)) << error;
        QImage read(QString::fromStdString(path));
        ASSERT_EQ(read.size(), QSize(460, 460)) << name;
        EXPECT_EQ(read.pixel(100, 100), qRgb(0x56, 0x34, 0x12)) << name;
    }
    // Naming the format forces the BMP reader, whereas the loop's QImage guesses the format from
    // the content.
    QImage bmp(dir.filePath("canvas.bmp"), "bmp");
    EXPECT_FALSE(bmp.isNull());
}

TEST(ImageFile, FailureNamesTheFile) {
    RasterSurface surface;
    std::string error;
    EXPECT_FALSE(WriteImageFile(surface.image(), "/nonexistent-dir/x.bmp", ImageFileFormat::Bmp, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.bmp"), std::string::npos);
}

}  // namespace
}  // namespace velkor::test

// The canvas picture as shapes: replayed it gives the bitmap again, pixel
// for pixel; written as SVG it parses as XML and, rendered back by Qt's SVG
// module at 460 pixels, looks like the bitmap; blanking forgets what it hid.
#include <gtest/gtest.h>

#include <climits>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <string>
#include <vector>

#include "compiler/compile_source.h"
#include "examples/example_table.h"
#include "machine/canvas.h"
#include "machine/headless_host.h"
#include "machine/turtle_machine.h"
#include "raster/canvas_file.h"
#include "raster/picture_surface.h"
#include "raster/svg_writer.h"

namespace velkor {
namespace {

constexpr std::int64_t kCycleBound = 2'000'000;

struct Drawn {
    std::string name;
    std::unique_ptr<PictureSurface> surface = std::make_unique<PictureSurface>();
};

// Every built-in program run as the window runs it (canvas reset first).
std::vector<Drawn> DrawEveryBuiltinProgram() {
    std::vector<Drawn> drawn;
    for (int k = 0; k <= kLastExample + 1; ++k) {
        const bool factory = k > kLastExample;
        std::string text;
        for (const std::string& line : factory ? FactoryProgramLines() : ExampleProgramLines(k)) text += line + "\n";
        const Compilation compiler = Compile(text, {MachineOptions{}, k == 14 || k == 15});
        Drawn picture{factory ? std::string(kFactoryTitle) : std::string(exampleTable()[k][0])};
        if (!compiler->compiledOK()) {
            ADD_FAILURE() << picture.name << ": " << compiler->errorText();
            continue;
        }
        HeadlessRunHost host;
        TurtleMachine machine(*picture.surface, host);
        machine.SetCycleLimit(kCycleBound);
        machine.ResetCanvas(true);
        machine.RunPCode(compiler->pcode(), {compiler->methodTable(0).entry, compiler->methodTable(0).heap}, false);
        picture.surface->raster().FinishPainting();
        drawn.push_back(std::move(picture));
    }
    return drawn;
}

const std::vector<Drawn>& Pictures() {
    static const std::vector<Drawn> pictures = DrawEveryBuiltinProgram();
    return pictures;
}

QImage RenderSvg(const std::string& svg) {
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    QImage image(kPixelWidth, kPixelHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The share of pixels of the rendered SVG that show the bitmap: the same
// colour, or at an edge (the renderer smooths edges, the bitmap does not)
// a mix of the colours the bitmap has around that pixel.
double MatchingShare(const QImage& rendered, const QImage& bitmap) {
    constexpr int kTolerance = 24;
    long matching = 0;
    for (int y = 0; y < kPixelHeight; ++y)
        for (int x = 0; x < kPixelWidth; ++x) {
            const QRgb p = rendered.pixel(x, y);
            int low[3] = {255, 255, 255};
            int high[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, kPixelWidth - 1);
                    const int ny = std::clamp(y + dy, 0, kPixelHeight - 1);
                    const QRgb q = bitmap.pixel(nx, ny);
                    const int channels[3] = {qRed(q), qGreen(q), qBlue(q)};
                    for (int c = 0; c < 3; ++c) {
                        low[c] = std::min(low[c], channels[c]);
                        high[c] = std::max(high[c], channels[c]);
                    }
                }
            const int own[3] = {qRed(p), qGreen(p), qBlue(p)};
            bool within = true;
            for (int c = 0; c < 3; ++c) within = within && own[c] >= low[c] - kTolerance && own[c] <= high[c] + kTolerance;
            if (within) ++matching;
        }
    return static_cast<double>(matching) / (kPixelWidth * kPixelHeight);
}

TEST(VectorPictureTest, ReplayedOntoABitmapItGivesTheSameBitmap) {
    for (const Drawn& drawn : Pictures()) {
        RasterSurface again;
        again.SetBrushSolid(true);
        drawn.surface->picture().Replay(again);
        again.FinishPainting();
        EXPECT_EQ(again.image(), drawn.surface->raster().image()) << drawn.name;
    }
}

TEST(VectorPictureTest, SvgOfEveryBuiltinProgramParsesAndLooksLikeTheBitmap) {
    ASSERT_EQ(Pictures().size(), static_cast<std::size_t>(kLastExample + 2));
    for (const Drawn& drawn : Pictures()) {
        const std::string svg = SvgDocument(drawn.surface->picture());
        QXmlStreamReader xml(QByteArray::fromStdString(svg));
        while (!xml.atEnd()) xml.readNext();
        EXPECT_FALSE(xml.hasError()) << drawn.name << ": " << xml.errorString().toStdString();
        const QImage bitmap = drawn.surface->raster().image().convertToFormat(QImage::Format_RGB32);
        const double share = MatchingShare(RenderSvg(svg), bitmap);
        EXPECT_GE(share, 0.99) << drawn.name;
    }
}

TEST(VectorPictureTest, BlankingTheWholeCanvasForgetsTheShapesItHides) {
    VectorPicture picture;
    picture.MoveTo({10, 10});
    picture.LineTo({100, 100});
    picture.SetBrushSolid(false);
    picture.Rectangle(kImageLeft, kImageTop, kImageRight, kImageBottom);  // an outline hides nothing
    EXPECT_EQ(picture.shapes().size(), 2u);
    picture.SetBrushSolid(true);
    picture.Rectangle(kImageLeft, kImageTop, kImageRight, kImageBottom);
    EXPECT_EQ(picture.shapes().size(), 1u);
}

TEST(VectorPictureTest, PolygonsFillByTheEvenOddRule) {
    VectorPicture picture;
    const PixelPoint star[] = {{230, 20}, {350, 440}, {20, 160}, {440, 160}, {110, 440}};
    picture.SetBrushColour(0x0000FF);
    picture.Polygon(star);
    RasterSurface bitmap;
    picture.Replay(bitmap);
    bitmap.FinishPainting();
    const QImage svg = RenderSvg(SvgDocument(picture));
    EXPECT_EQ(svg.pixelColor(230, 250), QColor(Qt::white));  // the star's centre is outside
    EXPECT_EQ(svg.pixelColor(230, 100), QColor(255, 0, 0));
    EXPECT_GE(MatchingShare(svg, bitmap.image().convertToFormat(QImage::Format_RGB32)), 0.99);
}

// The name's extension picks the format; BMP stays the format of any other
// name, as before PNG and SVG were offered.
TEST(VectorPictureTest, CanvasFilesTakeTheFormatTheirNameAsksFor) {
    const Drawn& drawn = Pictures().front();
    const QTemporaryDir dir;
    const struct {
        const char* name;
        const char* start;
    } cases[] = {{"a.svg", "<?xml"}, {"b.SVG", "<?xml"}, {"c.png", "\x89PNG"}, {"d.bmp", "BM"}, {"e.picture", "BM"}};
    for (const auto& c : cases) {
        const std::string path = dir.filePath(c.name).toStdString();
        std::string error;
        ASSERT_TRUE(WriteCanvasFile(drawn.surface->raster().image(), drawn.surface->picture(), path, error)) << error;
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.start)) << c.name;
    }
    std::string error;
    EXPECT_FALSE(WriteCanvasFile(drawn.surface->raster().image(), drawn.surface->picture(),
                                 dir.filePath("no/such/dir/x.svg").toStdString(), error));
    EXPECT_NE(error.find("x.svg"), std::string::npos) << error;
}

// Every number in the document's shapes, read from its attributes.
std::vector<double> ShapeCoordinates(const std::string& svg) {
    std::vector<double> numbers;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() == u"svg") continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (!QList<QString>{"x1", "y1", "x2", "y2", "x", "y", "width", "height"}.contains(attribute.name())) continue;
            numbers.push_back(attribute.value().toDouble());
        }
    }
    return numbers;
}

// Lines and rectangles reaching far outside the image (a long forward on a
// small canvas) are written clipped to the image's box widened by the pen,
// within every renderer's fixed-point range, where they still show what
// the bitmap shows.
TEST(VectorPictureTest, FarShapesAreWrittenClippedToTheImageWidenedByThePen) {
    PictureSurface canvas;
    canvas.SetPenWidth(4);
    canvas.MoveTo({230, 230});
    canvas.LineTo({230, -460'000'000});                // straight up, far past the top
    canvas.MoveTo({-2'000'000'000, -2'000'000'100});  // a diagonal crossing the image
    canvas.LineTo({2'000'000'000, 1'999'999'900});
    canvas.MoveTo({-900'000, 600});                    // wholly outside
    canvas.LineTo({900'000, 600});
    canvas.SetBrushColour(0xFF0000);
    canvas.Rectangle(300, 300, 2'000'000'000, 2'000'000'000);
    canvas.raster().FinishPainting();
    const std::string svg = SvgDocument(canvas.picture());
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '\n') - 6, 3) << "two lines and the rectangle:\n" << svg;
    for (const double value : ShapeCoordinates(svg)) {
        EXPECT_GE(value, -8.0) << svg;
        EXPECT_LE(value, 470.0) << svg;
    }
    const QImage bitmap = canvas.raster().image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(bitmap.pixelColor(230, 5), QColor(Qt::black));
    EXPECT_GE(MatchingShare(RenderSvg(svg), bitmap), 0.999);
}

// A pixel left of or above the image is drawn where the bitmap has it: the
// line through pixel -3 runs at -2.5.
TEST(VectorPictureTest, NegativeCoordinatesAreThePixelsCentres) {
    VectorPicture picture;
    picture.MoveTo({-3, 10});
    picture.LineTo({-3, 20});
    EXPECT_NE(SvgDocument(picture).find(R"(<line x1="-2.5" y1="10.5" x2="-2.5" y2="20.5")"), std::string::npos)
        << SvgDocument(picture);
}

// Corners from one end of the int range to the other and the widest pen:
// the box's sides and the pen's margin are counted without overflow.
TEST(VectorPictureTest, ShapesSpanningTheWholeIntRangeAreWrittenWithoutOverflow) {
    VectorPicture picture;
    picture.SetPenWidth(INT_MAX);
    picture.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    picture.Rectangle(INT_MIN, INT_MIN, INT_MIN, INT_MIN);
    picture.SetPenWidth(1);
    picture.Ellipse(1'644'167'167, 10, -2'077'425'665, 20);
    const std::string svg = SvgDocument(picture);
    EXPECT_NE(svg.find(R"(<ellipse cx="0.5" cy="0.5" rx="1048576.0" ry="1048576.0")"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find(R"(<ellipse cx="0.5" cy="15.0" rx="1048576.0" ry="4.5")"), std::string::npos) << svg;
    EXPECT_NE(svg.find(R"(<rect x="-1048575.5" y="-1048575.5" width="0" height="0")"), std::string::npos) << svg;
}

}  // namespace
}  // namespace velkor

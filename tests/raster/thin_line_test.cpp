// One-pixel lines set without the painter: pixel for pixel what Qt's raster
// painter sets, over many random lines of every length and direction.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <random>

#include "machine/canvas.h"
#include "raster/thin_line.h"

namespace velkor::test {
namespace {

QImage WhiteImage() {
    QImage image(kPixelWidth, kPixelHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The first pixel at which the two images differ, as text, or "".
std::string FirstDifference(const QImage& painted, const QImage& own) {
    if (painted == own) return "";
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) != own.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): painter " +
                       std::to_string(painted.pixel(x, y)) + ", own " + std::to_string(own.pixel(x, y));
    return "";
}

struct LineCase {
    const char* name;
    int maxLength;  // the largest distance between the ends along each axis
    int lines;
    int group;  // lines drawn before the two images are compared
};

void PrintTo(const LineCase& lineCase, std::ostream* out) { *out << lineCase.name; }

class ThinLineTest : public ::testing::TestWithParam<LineCase> {};

// Lines are drawn in groups, each line in a colour of its own, on one
// image by the painter and on another without it; after each group the two
// images must be the same. A pixel set differently by any line shows,
// unless a later line of the group covers it exactly in both (groups of
// long lines are smaller, as they cross more often).
TEST_P(ThinLineTest, SameAsThePainter) {
    const LineCase& lineCase = GetParam();
    std::mt19937 random(20261217u + static_cast<unsigned>(lineCase.maxLength));
    std::uniform_int_distribution<int> inside(0, kPixelWidth - 1);
    std::uniform_int_distribution<int> offset(-lineCase.maxLength, lineCase.maxLength);
    QImage painted = WhiteImage();
    QImage own = WhiteImage();
    for (int start = 0; start < lineCase.lines; start += lineCase.group) {
        painted.fill(Qt::white);
        own.fill(Qt::white);
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < lineCase.group; ++i) {
            const PixelPoint a{inside(random), inside(random)};
            PixelPoint b{a.x + offset(random), a.y + offset(random)};
            b.x = std::clamp(b.x, 0, kPixelWidth - 1);
            b.y = std::clamp(b.y, 0, kPixelHeight - 1);
            const QRgb colour = qRgb(i & 0xFF, i >> 8, 0);
            QPen pen{QColor(colour)};
            pen.setWidth(1);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawLine(QLineF(a.x, a.y, b.x, b.y));
            ForEachThinLinePixel(a, b, [&](int x, int y) {
                if (x >= 0 && x < kPixelWidth && y >= 0 && y < kPixelHeight) own.setPixel(x, y, colour);
            });
        }
        painter.end();
        const std::string difference = FirstDifference(painted, own);
        ASSERT_EQ(difference, "") << lineCase.name << ", group from line " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(RandomLines, ThinLineTest,
                         ::testing::Values(LineCase{"dots and very short lines", 2, 40000, 400},
                                           LineCase{"short lines", 12, 40000, 200},
                                           LineCase{"medium lines", 80, 10000, 50},
                                           LineCase{"long lines", kPixelWidth, 4000, 20}),
                         [](const auto& info) { return std::to_string(info.param.maxLength); });

}  // namespace
}  // namespace velkor::test

// velkor-cli loads no Qt library of its own: run --image draws and writes
// through the image module it opens beside itself (or in the install's
// library folder), and without the module every other output stays.
#include "cli_fixture.h"

#include <QImage>

namespace {

using namespace velkor_cli_test;

std::string Program(const std::string& name) { return std::string(VELKOR_CLI_PROGRAMS) + "/" + name; }
std::string Golden(const std::string& name) { return std::string(VELKOR_CLI_IMAGES) + "/" + name; }

QImage Pixels(const std::string& path) { return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32); }

TEST_F(CliTest, ExecutableNeedsNoQtLibrary) {
    const std::vector<std::string> rows = Lines(RunExecutable("readelf", {"-d", VELKOR_CLI_PATH}).out);
    int needed = 0;
    for (const std::string& row : rows) {
        if (row.find("(NEEDED)") == std::string::npos) continue;
        ++needed;
        EXPECT_EQ(row.find("libQt"), std::string::npos) << row;
    }
    EXPECT_GT(needed, 0) << "readelf -d listed no needed library";
}

// The pictures of a run that uses every kind of shape, as velkor-cli wrote
// them when it drew in its own process: SVG to the byte, PNG and BMP to the
// pixel (their compressed or padded bytes are the image library's affair).
TEST_F(CliTest, ImagesFromTheModuleAreThePicturesWrittenBefore) {
    const QImage golden = Pixels(Golden("shapes.png"));
    ASSERT_EQ(golden.size(), QSize(460, 460));
    for (const std::string name : {"shapes.png", "shapes.bmp", "shapes.svg"}) {
        const fs::path image = dir / name;
        const CliResult result = Run({"run", Program("shapes.tgj"), "--image", image.string()});
        ASSERT_EQ(result.status, 0) << name << result.err;
        if (name.ends_with(".svg")) {
            EXPECT_EQ(ReadFile(image), ReadFile(Golden(name))) << name;
        } else {
            EXPECT_TRUE(Pixels(image.string()) == golden) << name;
        }
    }
    EXPECT_EQ(ReadFile(dir / "shapes.bmp").rfind("BM", 0), 0u);
}

// A copy of velkor-cli without its module still compiles, runs and prints
// as ever; only the image is missing, with the reason and exit status 73.
// A module in the current folder is not taken in its place.
TEST_F(CliTest, WithoutItsModuleRunImageFailsClearlyAndTheRestStays) {
    const fs::path lone = dir / "bin" / "velkor-cli";
    fs::create_directories(lone.parent_path());
    fs::copy_file(VELKOR_CLI_PATH, lone);
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(VELKOR_CLI_IMAGE_MODULE, elsewhere / fs::path(VELKOR_CLI_IMAGE_MODULE).filename());

    const CliResult plain = Run({"run", Program("shapes.tgj")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const fs::path image = dir / "shapes.png";
    const CliResult result = RunExecutable(lone.string(), {"run", Program("shapes.tgj"), "--image", image.string()}, "",
                                           elsewhere.string());
    EXPECT_EQ(result.status, 73);
    EXPECT_EQ(result.out, plain.out);
    EXPECT_NE(result.err.find("Cannot write image file \"" + image.string() + "\": the image module "),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(image));

    const CliResult json = RunExecutable(lone.string(), {"run", Program("shapes.tgj"), "--json", "--image", image.string()});
    EXPECT_EQ(json.status, 73);
    EXPECT_NE(json.out.find("\"exitStatus\":73"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"image\":null"), std::string::npos) << json.out;

    EXPECT_EQ(RunExecutable(lone.string(), {"run", Program("shapes.tgj")}).out, plain.out);
    EXPECT_EQ(RunExecutable(lone.string(), {"compile", Program("shapes.tgj")}).status, 0);
}

}  // namespace

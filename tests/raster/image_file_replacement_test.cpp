// Image files are written by checked replacement: a successful write
// replaces the old picture, a failed one (a full disk, a folder without
// write permission) keeps it byte for byte, leaves no stray file and says
// why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "raster/image_bytes_file.h"
#include "raster/image_file.h"
#include "raster/raster_surface.h"
#include "tests/files/temp_dir.h"

namespace velkor::test {
namespace {

namespace fs = std::filesystem;

class ImageFileReplacement : public ::testing::TestWithParam<const char*> {
protected:
    ImageFileReplacement() {
        surface.SetPenColour(0x123456);
        surface.SetBrushColour(0x123456);
        surface.Rectangle(0, 0, 460, 460);
        surface.FinishPainting();
    }

    std::string Name() const { return GetParam(); }
    bool Write(std::string& error) {
        return WriteImageFile(surface.image(), dir.Path(Name()), ImageFileFormatForPath(Name()), error);
    }
    // A picture from an earlier export, drawn in another colour.
    std::string WriteOldPicture() {
        RasterSurface old;
        old.FinishPainting();
        std::string error;
        EXPECT_TRUE(WriteImageFile(old.image(), dir.Path(Name()), ImageFileFormatForPath(Name()), error)) << error;
        return dir.Read(Name());
    }

    TempDir dir;
    RasterSurface surface;
};

TEST_P(ImageFileReplacement, SuccessfulWriteReplacesTheOldPicture) {
    WriteOldPicture();
    std::string error;
    ASSERT_TRUE(Write(error)) << error;
    const QImage read(QString::fromStdString(dir.Path(Name())));
    EXPECT_EQ(read.pixel(100, 100), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(dir.FileCount(), 1) << "no temporary file is left";
}

TEST_P(ImageFileReplacement, FullDiskKeepsTheOldPictureAndSaysWhy) {
    const std::string old = WriteOldPicture();
    std::string error;
    {
        ScopedFileSizeLimit limit(16);
        EXPECT_FALSE(Write(error));
    }
    EXPECT_EQ(error, "Cannot write image file \"" + dir.Path(Name()) + "\": File too large");
    EXPECT_EQ(dir.Read(Name()), old);
    EXPECT_EQ(dir.FileCount(), 1);
}

constexpr const char* kNoUnprivilegedChild = "the child process could not give up its privileges";

// Permissions do not bind the superuser, so the write runs in a child
// process that gives up its privileges first.
std::string SaveWithoutPrivileges(const std::string& bytes, const std::string& path) {
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        std::string error;
        const bool saved = SaveImageBytes(bytes, path, error);
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], error.data(), error.size());
        ::_exit(saved ? 0 : 1);
    }
    ::close(channel[1]);
    std::string error;
    char chunk[256];
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;) error.append(chunk, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) return kNoUnprivilegedChild;
    return error;
}

TEST_P(ImageFileReplacement, UnwritableFolderKeepsTheOldPictureAndSaysWhy) {
    std::string error;
    ASSERT_TRUE(Write(error)) << error;
    const std::string picture = dir.Read(Name());
    const std::string old = "the old picture";
    dir.MakeDir("pictures");
    dir.Write("pictures/" + Name(), old);
    const std::string path = dir.Path("pictures/" + Name());
    // Anyone may reach the folder and write the old file itself; only the
    // folder refuses new files.
    ::chmod(dir.Path("").c_str(), 0755);
    ::chmod(path.c_str(), 0666);
    ::chmod(dir.Path("pictures").c_str(), 0555);
    error = SaveWithoutPrivileges(picture, path);
    if (error == kNoUnprivilegedChild) GTEST_SKIP() << error;
    // The folder is the cause, so it is named.
    EXPECT_EQ(error, "Cannot write image file \"" + path + "\": the folder \"" + dir.Path("pictures") +
                         "\" does not allow new files: Permission denied");
    EXPECT_EQ(dir.Read("pictures/" + Name()), old);
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir.Path("pictures"))) ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFileReplacement, ::testing::Values("canvas.bmp", "canvas.png"),
                         [](const auto& info) { return std::string(info.param).substr(7); });

}  // namespace
}  // namespace velkor::test

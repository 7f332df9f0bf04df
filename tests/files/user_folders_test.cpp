// Where the dialogs start and "Default.tgo" lives when the program's folder
// is or is not writable, and where the shipped files are found.
#include "files/user_folders.h"

#include <gtest/gtest.h>

#include "files/shared_files.h"
#include "temp_dir.h"

namespace velkor {
namespace {

const UserFolders kUser{"/home/ann/Documents/", "/home/ann/.config/velkor/"};

bool Never(const std::string&) { return false; }

TEST(UserFoldersTest, StartFolders) {
    struct Case {
        const char* name;
        bool writable;
        bool optionsBesideExecutable;
        StartFolders expected;
    };
    const Case cases[] = {
        {"a writable folder keeps everything", true, false, {"/opt/v/", "/opt/v/", "/opt/v/"}},
        {"even with an options file there", true, true, {"/opt/v/", "/opt/v/", "/opt/v/"}},
        {"read-only: the user's folders", false, false, {kUser.documents, kUser.config, kUser.config}},
        {"read-only: an installed options file is still read", false, true,
         {kUser.documents, "/opt/v/", kUser.config}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        const StartFolders got = ChooseStartFolders(
            "/opt/v/", kUser,
            [&](const std::string& dir) {
                asked.push_back(dir);
                return c.writable;
            },
            [&](const std::string& dir) { return c.optionsBesideExecutable && dir == "/opt/v/"; });
        EXPECT_EQ(got.dialogDir, c.expected.dialogDir) << c.name;
        EXPECT_EQ(got.optionsReadDir, c.expected.optionsReadDir) << c.name;
        EXPECT_EQ(got.optionsSaveDir, c.expected.optionsSaveDir) << c.name;
        EXPECT_EQ(asked, std::vector<std::string>{"/opt/v/"}) << c.name;
    }
}

TEST(UserFoldersTest, WithoutAHomeEverythingStaysInTheProgramsFolder) {
    const StartFolders got = ChooseStartFolders("/opt/v/", UserFolders{}, Never, Never);
    EXPECT_EQ(got.dialogDir, "/opt/v/");
    EXPECT_EQ(got.optionsReadDir, "/opt/v/");
    EXPECT_EQ(got.optionsSaveDir, "/opt/v/");
}

TEST(UserFoldersTest, ConfigurationFolderFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(VelkorConfigFolder("/x/cfg", "/home/ann"), "/x/cfg/velkor/");
    EXPECT_EQ(VelkorConfigFolder(nullptr, "/home/ann"), "/home/ann/.config/velkor/");
    EXPECT_EQ(VelkorConfigFolder("", "/home/ann"), "/home/ann/.config/velkor/");
    EXPECT_EQ(VelkorConfigFolder("relative/cfg", "/home/ann"), "/home/ann/.config/velkor/") << "relative is ignored";
    EXPECT_EQ(VelkorConfigFolder(nullptr, nullptr), "");
}

TEST(UserFoldersTest, WritableCheckSeesPermissions) {
    TempDir dir;
    EXPECT_TRUE(IsWritableDirectory(dir.DirWithSlash()));
    EXPECT_FALSE(IsWritableDirectory(dir.Path("missing/")));
    dir.MakeDir("installed");
    std::filesystem::permissions(dir.Path("installed"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    // Root may write anywhere; only another user sees the folder as read-only.
    if (::geteuid() != 0) {
        EXPECT_FALSE(IsWritableDirectory(dir.Path("installed") + "/"));
    }
}

TEST(SharedFilesTest, BesideTheExecutableThenTheShareFolder) {
    TempDir root;
    root.MakeDir("bin");
    const std::string bin = root.Path("bin") + "/";
    const std::string share = bin + kSharedFolderFromExecutable;
    EXPECT_EQ(FindSharedFile(bin, "Velkor.hlp"), bin + "Velkor.hlp") << "nowhere: the usual place is named";

    std::filesystem::create_directories(share + kBuiltinProgramsFolder);
    std::ofstream(share + "Velkor.hlp") << "installed";
    std::ofstream(share + kBuiltinProgramsFolder + "example01.tgj") << "x";
    EXPECT_EQ(FindSharedFile(bin, "Velkor.hlp"), share + "Velkor.hlp");
    EXPECT_EQ(FindSharedFile(bin, std::string(kBuiltinProgramsFolder) + "example01.tgj"),
              share + kBuiltinProgramsFolder + "example01.tgj");

    root.Write("bin/Velkor.hlp", "portable");
    EXPECT_EQ(FindSharedFile(bin, "Velkor.hlp"), bin + "Velkor.hlp") << "a copy beside the executable comes first";
}

}  // namespace
}  // namespace velkor

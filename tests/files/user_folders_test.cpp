// Where the dialogs start and "Default.tgo" lives when the program's folder
// is or is not writable (the user's file, then a site-wide one), and where
// the shipped files are found.
#include "files/user_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "files/shared_files.h"
#include "temp_dir.h"

namespace velkor {
namespace {

// These are the user's documents and configuration folders with no site folders. StartFolders
// copies the first two fields and adds site folders of its own.
const UserFolders kUser{"/home/ann/Documents/", "/home/ann/.config/velkor/", {}};

// This predicate says no to every folder. It serves both as the writability check and as the check
// for an options file.
bool Never(const std::string&) { return false; }

// Each case fixes the answer of the writability check and the set of folders that hold
// "Default.tgo". It then compares the three folders chosen: where dialogs open, where options are
// read from, and where they are saved.
TEST(UserFoldersTest, StartFolders) {
    const UserFolders user{kUser.documents, kUser.config, {"/etc/site/velkor/", "/etc/xdg/velkor/"}};
    struct Case {
        const char* name;
        bool writable;
        std::vector<std::string> optionsIn;  // the folders that hold "Default.tgo"
        StartFolders expected;
    };
    // The table's rule is this. A writable program folder keeps all three whatever options files
    // exist. A read-only one sends dialogs to documents and saving to the config folder. Reading
    // goes to the config folder if it has the file, otherwise to the first site folder in the
    // user's order that has one (/etc/site before /etc/xdg), otherwise to the config folder. The
    // program's own folder is never read from then.
    const Case cases[] = {
        {"a writable folder keeps everything", true, {}, {"/opt/v/", "/opt/v/", "/opt/v/"}},
        {"even with options files elsewhere", true, {"/opt/v/", kUser.config, "/etc/xdg/velkor/"},
         {"/opt/v/", "/opt/v/", "/opt/v/"}},
        {"read-only: the user's folders", false, {}, {kUser.documents, kUser.config, kUser.config}},
        {"read-only: the program's folder is not read", false, {"/opt/v/"},
         {kUser.documents, kUser.config, kUser.config}},
        {"read-only: a site-wide options file", false, {"/opt/v/", "/etc/xdg/velkor/"},
         {kUser.documents, "/etc/xdg/velkor/", kUser.config}},
        {"read-only: the first site folder that has one", false, {"/etc/xdg/velkor/", "/etc/site/velkor/"},
         {kUser.documents, "/etc/site/velkor/", kUser.config}},
        {"read-only: the user's own file wins", false, {kUser.config, "/etc/xdg/velkor/", "/opt/v/"},
         {kUser.documents, kUser.config, kUser.config}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        const StartFolders got = ChooseStartFolders(
            "/opt/v/", user,
            [&](const std::string& dir) {
                // Every folder the writability check is asked about is recorded here, for the
                // check after the call.
                asked.push_back(dir);
                return c.writable;
            },
            [&](const std::string& dir) {
                return std::find(c.optionsIn.begin(), c.optionsIn.end(), dir) != c.optionsIn.end();
            });
        EXPECT_EQ(got.dialogDir, c.expected.dialogDir) << c.name;
        EXPECT_EQ(got.optionsReadDir, c.expected.optionsReadDir) << c.name;
        EXPECT_EQ(got.optionsSaveDir, c.expected.optionsSaveDir) << c.name;
        // In every case only the program's folder is tested for writability, and only once.
        EXPECT_EQ(asked, std::vector<std::string>{"/opt/v/"}) << c.name;
    }
}

TEST(UserFoldersTest, WithoutAHomeEverythingStaysInTheProgramsFolder) {
    // Even with no documents or config folder, no writable program folder and no options file
    // anywhere, all three folders stay on the program's folder.
    const StartFolders got = ChooseStartFolders("/opt/v/", UserFolders{}, Never, Never);
    EXPECT_EQ(got.dialogDir, "/opt/v/");
    EXPECT_EQ(got.optionsReadDir, "/opt/v/");
    EXPECT_EQ(got.optionsSaveDir, "/opt/v/");
}

// The first argument is the configuration base and the second is the home folder. An absolute base
// gets "velkor/" appended. A null, empty or relative base falls back to home + "/.config/velkor/",
// and with neither the result is empty.
TEST(UserFoldersTest, ConfigurationFolderFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(VelkorConfigFolder("/x/cfg", "/home/ann"), "/x/cfg/velkor/");
    EXPECT_EQ(VelkorConfigFolder(nullptr, "/home/ann"), "/home/ann/.config/velkor/");
    EXPECT_EQ(VelkorConfigFolder("", "/home/ann"), "/home/ann/.config/velkor/");
    EXPECT_EQ(VelkorConfigFolder("relative/cfg", "/home/ann"), "/home/ann/.config/velkor/") << "relative is ignored";
    EXPECT_EQ(VelkorConfigFolder(nullptr, nullptr), "");
}

// The list is split on colons. Each absolute entry gets "velkor/" appended, after repeated
// trailing slashes are collapsed, and relative or empty entries are dropped. A null or empty list
// falls back to "/etc/xdg/velkor/", and "/" gives "/velkor/".
TEST(UserFoldersTest, SiteFoldersFollowTheBaseDirectoryRules) {
    using Folders = std::vector<std::string>;
    EXPECT_EQ(VelkorSiteConfigFolders(nullptr), Folders{"/etc/xdg/velkor/"});
    EXPECT_EQ(VelkorSiteConfigFolders(""), Folders{"/etc/xdg/velkor/"});
    EXPECT_EQ(VelkorSiteConfigFolders("/etc/site:/etc/xdg/"), (Folders{"/etc/site/velkor/", "/etc/xdg/velkor/"}));
    EXPECT_EQ(VelkorSiteConfigFolders("relative::/etc/x//"), Folders{"/etc/x/velkor/"}) << "relative and empty are ignored";
    EXPECT_EQ(VelkorSiteConfigFolders("/"), Folders{"/velkor/"});
    // A base that already ends in a slash gets no second slash, and a null home does not matter
    // while the base is absolute.
    EXPECT_EQ(VelkorConfigFolder("/x/cfg/", nullptr), "/x/cfg/velkor/");
}

// This test checks real folders: the test's own folder, written with a slash, is writable, and a
// folder that does not exist is not.
TEST(UserFoldersTest, WritableCheckSeesPermissions) {
    TempDir dir;
    EXPECT_TRUE(IsWritableDirectory(dir.DirWithSlash()));
    EXPECT_FALSE(IsWritableDirectory(dir.Path("missing/")));
    dir.MakeDir("installed");
    // The permissions are replaced, not added to, so write permission is taken away. TempDir's
    // destructor adds owner permissions back so that the folder can still be removed.
    std::filesystem::permissions(dir.Path("installed"), std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    // Root may write anywhere; only another user sees the folder as read-only.
    if (::geteuid() != 0) {
        EXPECT_FALSE(IsWritableDirectory(dir.Path("installed") + "/"));
    }
}

// The lookup order is: beside the executable first, then the shared folder reached from it, and
// when neither has the file, the path beside the executable is returned anyway.
TEST(SharedFilesTest, BesideTheExecutableThenTheShareFolder) {
    TempDir root;
    root.MakeDir("bin");
    const std::string bin = root.Path("bin") + "/";
    // The share path here is built from the bin folder. The expected results use shareShown
    // because the lookup returns the normalised path.
    const std::string share = bin + kSharedFolderFromExecutable;
    const std::string shareShown = root.Path("share/velkor/");  // without "bin/.."
    // Nothing exists yet, so the fallback path beside the executable is named.
    EXPECT_EQ(FindSharedFile(bin, "Velkor.hlp"), bin + "Velkor.hlp") << "nowhere: the usual place is named";

    std::filesystem::create_directories(share + kBuiltinProgramsFolder);
    std::ofstream(share + "Velkor.hlp") << "installed";
    std::ofstream(share + kBuiltinProgramsFolder + "example01.tgj") << "x";
    EXPECT_EQ(FindSharedFile(bin, "Velkor.hlp"), shareShown + "Velkor.hlp");
    EXPECT_EQ(FindSharedFile(bin, std::string(kBuiltinProgramsFolder) + "example01.tgj"),
              shareShown + kBuiltinProgramsFolder + "example01.tgj");

    // Writing this copy after the shared one shows that a file beside the executable wins even
    // when the shared folder also has it.
    root.Write("bin/Velkor.hlp", "portable");
    EXPECT_EQ(FindSharedFile(bin, "Velkor.hlp"), bin + "Velkor.hlp") << "a copy beside the executable comes first";
}

}  // namespace
}  // namespace velkor

// The settings model's start-up values, the menu rules that tie settings
// together, and the path pieces the slots remember.
#include <gtest/gtest.h>

#include "files/path_names.h"
#include "files/settings.h"

namespace velkor {
namespace {

// Each check joins several members with && or ||, so a failure names a group of start-up values
// rather than one member; the default update item kEvery300000 must also give an UpdateInterval of
// 300000.
TEST(Settings, StartUpValuesAreTheMenuDesign) {
    const Settings s;
    EXPECT_TRUE(s.smallCanvas && s.displayEditorAndCanvas && s.tenPointFont && s.courierFont);
    EXPECT_FALSE(s.userFont || s.showAnalysis || s.traceOnRun || s.traceStackHeight || s.integerRef);
    EXPECT_TRUE(s.returnStack && s.heapControlStack && s.methodRegister && s.blankCanvas);
    EXPECT_FALSE(s.autoCompile || s.autoRun || s.autoFormat || s.autoPCode);
    EXPECT_EQ(s.updateItem, UpdateItem::kEvery300000);
    EXPECT_EQ(s.UpdateInterval(), 300000);
    EXPECT_EQ(s.directoryPolicy, DirectoryPolicy::kFlexible);
    EXPECT_TRUE(s.coupling.saveDirCoupled && s.coupling.pcodeDirCoupled && s.coupling.imageDirCoupled);
    EXPECT_EQ(s.autoFormatOptions.commentMode, CommentMode::kOriginalLayout);
    EXPECT_EQ(s.autoFormatOptions.spacingMode, SpacingMode::kStandard);
}

// The dependencies live in the Set functions, not in the fields. The order matters: turning trace
// on must first switch the analysis tables on, and only then can switching the tables off be seen
// to clear the trace.
TEST(Settings, MenuRules) {
    Settings s;
    SetTraceOnRun(s, true);
    EXPECT_TRUE(s.showAnalysis) << "trace needs the analysis tables";
    SetAnalysisTables(s, false);
    EXPECT_FALSE(s.traceOnRun) << "no trace without the analysis tables";

    // Auto-run pulls auto-compile on. Auto-format is switched on before compile is switched off,
    // so the last two checks show that dropping compile clears both of the options that depend on
    // it.
    SetAutoRun(s, true);
    EXPECT_TRUE(s.autoCompile);
    SetAutoFormat(s, true);
    SetAutoCompile(s, false);
    EXPECT_FALSE(s.autoRun);
    EXPECT_FALSE(s.autoFormat);

    // Every UpdateItem is listed. kNone falls back to 300000, the same interval as the default
    // item, and kNever gives the largest interval in the table.
    const std::pair<UpdateItem, int> intervals[] = {{UpdateItem::kEvery100000, 100000},
                                                    {UpdateItem::kEvery300000, 300000},
                                                    {UpdateItem::kEveryMillion, 1000000},
                                                    {UpdateItem::kNever, 1073741823},
                                                    {UpdateItem::kNone, 300000}};
    for (const auto& [item, interval] : intervals) {
        ChooseUpdateItem(s, item);
        EXPECT_EQ(s.UpdateInterval(), interval);
    }

    // All three couplings are cleared by hand first. That way the check can show that choosing
    // kLinked leaves them cleared, while choosing kFlexible sets all three again.
    s.coupling = {false, false, false};
    ChooseDirectoryPolicy(s, DirectoryPolicy::kLinked);
    EXPECT_FALSE(s.coupling.saveDirCoupled) << "only Flexible recouples";
    ChooseDirectoryPolicy(s, DirectoryPolicy::kFlexible);
    EXPECT_TRUE(s.coupling.saveDirCoupled && s.coupling.pcodeDirCoupled && s.coupling.imageDirCoupled);
}

// kLinked couples whatever the flag says, and kFlexible follows the flag. kIndependent and kNone
// never couple, even when the flag is true.
TEST(Settings, WhichPoliciesCoupleADirectory) {
    EXPECT_TRUE(DirectoriesCoupled(DirectoryPolicy::kLinked, false));
    EXPECT_TRUE(DirectoriesCoupled(DirectoryPolicy::kFlexible, true));
    EXPECT_FALSE(DirectoriesCoupled(DirectoryPolicy::kFlexible, false));
    EXPECT_FALSE(DirectoriesCoupled(DirectoryPolicy::kIndependent, true));
    EXPECT_FALSE(DirectoriesCoupled(DirectoryPolicy::kNone, true));
}

// Each case must round-trip: joining the directory part and the name part rebuilds the path. The
// directory part keeps its trailing slash, and a dot inside a folder name, as in "dir.v2/", is not
// taken for an extension.
TEST(PathNames, Pieces) {
    struct Case {
        std::string path, dir, name;
    };
    const Case cases[] = {
        {"/home/a/prog.tgj", "/home/a/", "prog.tgj"},
        {"prog.tgj", "", "prog.tgj"},
        {"/prog.tgj", "/", "prog.tgj"},
        {"dir.v2/prog", "dir.v2/", "prog"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;
        EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(HasDirectoryPart(c.path), !c.dir.empty()) << c.path;
        EXPECT_EQ(JoinPath(DirectoryPart(c.path), FileNamePart(c.path)), c.path) << c.path;
    }
    // With a directory that has no trailing slash, JoinPath adds the slash itself.
    EXPECT_EQ(JoinPath("/home/a", "b.tgj"), "/home/a/b.tgj");
}

// Only the last extension is replaced, whatever its case, and the new one is written as given. A
// name with no dot gets the extension appended, and so does a name that is only ".tgj", which
// counts as having no extension.
TEST(PathNames, ExtensionReplaced) {
    const std::pair<const char*, const char*> cases[] = {
        {"prog.tgj", "prog.tgc"}, {"Prog.TGJ", "Prog.tgc"}, {"a.b.tgj", "a.b.tgc"},
        {"noext", "noext.tgc"},   {".tgj", ".tgj.tgc"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(WithExtension(name, ".tgc"), expected) << name;
}

}  // namespace
}  // namespace velkor

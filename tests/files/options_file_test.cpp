// The options file: the exact written layout, the tolerant reader, and a
// round trip that restores every stored setting.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/options_file.h"
#include "tests/files/temp_dir.h"

namespace velkor {
namespace {

// Default settings write exactly these 26 lines, each ending in CR LF. There are four headers in
// braces, and each section but the last is closed by a blank line. Switches are written with + or
// -, and each radio group takes one line.
TEST(OptionsFileText, DefaultsGiveTheTwentySixLines) {
    const std::string expected =
        "{Velkor Layout Menu Settings}\r\n"
        "Canvas(0,0,1000,1000)\r\n"
        "DisplayEditorAndCanvas\r\n"
        "10point\r\n"
        "Courier\r\n"
        "\r\n"
        "{Velkor Compile Menu Settings}\r\n"
        "ShowAnalysis-\r\n"
        "Trace-\r\n"
        "TraceStackHeight-\r\n"
        "ReturnStack+\r\n"
        "HeapControlStack+\r\n"
        "ProcedureRegister+\r\n"
        "\r\n"
        "{Velkor Options Menu Settings}\r\n"
        "AutoCompile-\r\n"
        "AutoRun-\r\n"
        "AutoFormat-\r\n"
        "AutoPCode-\r\n"
        "BlankCanvas+\r\n"
        "Update300000\r\n"
        "DirectoriesFlexible\r\n"
        "\r\n"
        "{Velkor Autoformat Settings}\r\n"
        "CommentsOriginal\r\n"
        "SpacingStandard\r\n";
    EXPECT_EQ(OptionsFileText(Settings{}), expected);
}

TEST(OptionsFileText, OtherChoicesAndMissingRadioItems) {
    Settings s;
    // Each two-way choice writes its other keyword. An update item or directory policy of kNone
    // writes no line at all, so BlankCanvas is followed straight by the section's blank line.
    s.smallCanvas = false;
    s.displayEditorAndCanvas = false;
    s.tenPointFont = false;
    s.courierFont = false;
    s.updateItem = UpdateItem::kNone;
    s.directoryPolicy = DirectoryPolicy::kNone;
    s.autoFormatOptions = {CommentMode::kStripOnly, SpacingMode::kOriginal};
    const std::string text = OptionsFileText(s);
    EXPECT_NE(text.find("\r\nCanvas(-1000,-1000,1000,1000)\r\nDisplayFullWidthEditor\r\n9point\r\nArial\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("BlankCanvas+\r\n\r\n{Velkor Autoformat Settings}\r\nStripCommentsOnly\r\nSpacingOriginal\r\n"),
              std::string::npos)
        << "no update line and no directory line when none is checked";
}

// Every setting the file stores, flipped from its default.
Settings AllStoredSettingsChanged() {
    // Starting from defaults, each stored field is set to a value other than its default, so a
    // reader that skipped a line would be caught.
    Settings s;
    s.smallCanvas = false;
    s.displayEditorAndCanvas = false;
    s.tenPointFont = false;
    s.courierFont = false;
    s.showAnalysis = true;
    s.traceOnRun = true;
    s.traceStackHeight = true;
    s.returnStack = false;
    s.heapControlStack = false;
    s.methodRegister = false;
    s.autoCompile = true;
    s.autoRun = true;
    s.autoFormat = true;
    s.autoPCode = true;
    s.blankCanvas = false;
    s.updateItem = UpdateItem::kNever;
    s.directoryPolicy = DirectoryPolicy::kLinked;
    s.autoFormatOptions = {CommentMode::kAutomaticLayout, SpacingMode::kOriginal};
    return s;
}

void ExpectStoredSettingsEqual(const Settings& a, const Settings& b) {
    // Only fields the file stores are compared, plus the interval derived from the update item.
    EXPECT_EQ(a.smallCanvas, b.smallCanvas);
    EXPECT_EQ(a.displayEditorAndCanvas, b.displayEditorAndCanvas);
    EXPECT_EQ(a.tenPointFont, b.tenPointFont);
    EXPECT_EQ(a.courierFont, b.courierFont);
    EXPECT_EQ(a.showAnalysis, b.showAnalysis);
    EXPECT_EQ(a.traceOnRun, b.traceOnRun);
    EXPECT_EQ(a.traceStackHeight, b.traceStackHeight);
    EXPECT_EQ(a.returnStack, b.returnStack);
    EXPECT_EQ(a.heapControlStack, b.heapControlStack);
    EXPECT_EQ(a.methodRegister, b.methodRegister);
    EXPECT_EQ(a.autoCompile, b.autoCompile);
    EXPECT_EQ(a.autoRun, b.autoRun);
    EXPECT_EQ(a.autoFormat, b.autoFormat);
    EXPECT_EQ(a.autoPCode, b.autoPCode);
    EXPECT_EQ(a.blankCanvas, b.blankCanvas);
    EXPECT_EQ(a.updateItem, b.updateItem);
    EXPECT_EQ(a.UpdateInterval(), b.UpdateInterval());
    EXPECT_EQ(a.directoryPolicy, b.directoryPolicy);
    EXPECT_EQ(a.autoFormatOptions.commentMode, b.autoFormatOptions.commentMode);
    EXPECT_EQ(a.autoFormatOptions.spacingMode, b.autoFormatOptions.spacingMode);
}

TEST(OptionsRoundTrip, WrittenTextReadIntoDefaultsRestoresEverySetting) {
    const Settings changed = AllStoredSettingsChanged();
    Settings loaded;
    // Reading into defaults restores everything changed, which shows that each stored setting is
    // both written and read.
    ApplyOptionsText(OptionsFileText(changed), loaded);
    ExpectStoredSettingsEqual(loaded, changed);

    // And back again: the defaults written over changed settings restore them.
    ApplyOptionsText(OptionsFileText(Settings{}), loaded);
    ExpectStoredSettingsEqual(loaded, Settings{});
}

TEST(OptionsRoundTrip, EveryCommentModeAndUpdateItemSurvives) {
    // All four comment modes, cast from 0 to 3, times four update items give 16 round trips. Each
    // is read over the changed settings, so a value that was not written would stay at the changed
    // one and fail.
    for (int mode = 0; mode <= 3; ++mode) {
        for (auto item : {UpdateItem::kEvery100000, UpdateItem::kEvery300000, UpdateItem::kEveryMillion,
                          UpdateItem::kNever}) {
            Settings s;
            s.autoFormatOptions.commentMode = static_cast<CommentMode>(mode);
            ChooseUpdateItem(s, item);
            Settings loaded = AllStoredSettingsChanged();
            ApplyOptionsText(OptionsFileText(s), loaded);
            EXPECT_EQ(loaded.autoFormatOptions.commentMode, s.autoFormatOptions.commentMode);
            EXPECT_EQ(loaded.updateItem, item);
            EXPECT_EQ(loaded.UpdateInterval(), UpdateIntervalFor(item));
        }
    }
}

TEST(OptionsRoundTrip, HeldApartSettingsAreNotStored) {
    // These settings are held apart from the file. Setting them changes no written byte, and
    // reading leaves them at their defaults.
    Settings s;
    s.userFont = true;
    s.integerRef = true;
    s.canvasFills = true;
    s.zoomStep = 3;
    s.coupling.saveDirCoupled = false;
    EXPECT_EQ(OptionsFileText(s), OptionsFileText(Settings{}));
    Settings loaded;
    ApplyOptionsText(OptionsFileText(s), loaded);
    EXPECT_FALSE(loaded.userFont);
    EXPECT_FALSE(loaded.integerRef);
    EXPECT_FALSE(loaded.canvasFills);
    EXPECT_EQ(loaded.zoomStep, 0);
}

// A tolerant-reader case: the file's text and the expected change from defaults.
struct ReadCase {
    const char* name;
    std::string text;
    // Applied to default Settings to build the expected result.
    std::function<void(Settings&)> expectedChange;
};

class ApplyOptionsTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ApplyOptionsTextTest, ChangesExactlyWhatTheLinesSay) {
    // Both sides start from defaults, so only what the lines change can differ.
    Settings actual;
    ApplyOptionsText(GetParam().text, actual);
    Settings expected;
    GetParam().expectedChange(expected);
    ExpectStoredSettingsEqual(actual, expected);
}

// Rules these cases pin: keywords match in any case, with blanks or tabs anywhere, and may sit
// anywhere in a line. A trailing + or nothing means on, and - means off. Lines in braces are
// headers. The last line for a setting wins, and Ctrl-Z ends the text. Trace+ also turns
// ShowAnalysis on. Unchecking an update item clears only the one that is checked. Radio lines such
// as the large canvas or 9 point take effect whatever the sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyOptionsTextTest,
    ::testing::Values(
        ReadCase{"LowerCaseTraceWithBlankTurnsAnalysisOn", "trace +\r\n",
                 [](Settings& s) { s.traceOnRun = s.showAnalysis = true; }},
        ReadCase{"TraceOffThenStackHeightOn", "Trace-\r\nTraceStackHeight+\r\n",
                 [](Settings& s) { s.traceStackHeight = true; }},
        ReadCase{"StackHeightLineLeavesTraceAlone", "Trace+\nTraceStackHeight-\n",
                 [](Settings& s) { s.traceOnRun = s.showAnalysis = true; }},
        ReadCase{"UncheckingTheUpdateItemChecksNoOther", "Update300000 -",
                 [](Settings& s) { s.updateItem = UpdateItem::kNone; }},
        ReadCase{"UncheckingAnotherUpdateItemKeepsTheChecked", "UpdateMillion-",
                 [](Settings&) {}},
        ReadCase{"UpdateItemSetsTheInterval", "updatemillion",
                 [](Settings& s) { ChooseUpdateItem(s, UpdateItem::kEveryMillion); }},
        ReadCase{"HeaderLinesAreIgnoredEvenWithKeywords", "{Trace+}\r\n{ ShowAnalysis+",
                 [](Settings&) {}},
        ReadCase{"BlanksInsideKeywords", "  Show Ana lysis +\r\n\tAuto\tRun",
                 [](Settings& s) { s.showAnalysis = s.autoRun = true; }},
        ReadCase{"KeywordAnywhereInTheLine", "xxBlankCanvasyy-",
                 [](Settings& s) { s.blankCanvas = false; }},
        ReadCase{"RadioPairIgnoresTheSign", "Canvas(-1000,-1000,1000,1000)-\r\n9point-",
                 [](Settings& s) { s.smallCanvas = s.tenPointFont = false; }},
        ReadCase{"LastLineWins", "AutoPCode+\r\nAutoPCode-\r\narial\r\ncourier",
                 [](Settings&) {}},
        ReadCase{"UnknownLinesIgnored", "hello world\r\n+\r\n-\r\n\r\n", [](Settings&) {}},
        ReadCase{"CtrlZEndsTheFile", "AutoRun+\x1A\r\nAutoFormat+",
                 [](Settings& s) { s.autoRun = true; }},
        ReadCase{"ProcedureRegisterIsTheMethodRegister", "ProcedureRegister-",
                 [](Settings& s) { s.methodRegister = false; }},
        ReadCase{"DirectoryPolicyUnchecked", "DirectoriesFlexible-",
                 [](Settings& s) { s.directoryPolicy = DirectoryPolicy::kNone; }},
        ReadCase{"AutoformatKeywords", "stripcommentsformat\r\nSpacing Original",
                 [](Settings& s) {
                     // Lower case with no blanks picks strip-and-format, and "Spacing Original"
                     // with a blank picks the original spacing.
                     s.autoFormatOptions = {CommentMode::kStripAndFormat, SpacingMode::kOriginal};
                 }},
        ReadCase{"BinaryNoise", std::string("\0\xff\x01\x80zz\0\r\x7f", 9), [](Settings&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ApplyOptionsText, AutoPCodeOnAsksForPCodeUnsaved) {
    Settings s;
    // Turning AutoPCode on asks the caller to treat p-code as unsaved; turning it off does not.
    EXPECT_TRUE(ApplyOptionsText("AutoPCode+", s).pcodeUnsaved);
    EXPECT_FALSE(ApplyOptionsText("AutoPCode-", s).pcodeUnsaved);
}

TEST(ApplyOptionsText, FlexibleRecouplesTheDirectories) {
    Settings s;
    // All three coupling flags are cleared first. Linked leaves them so, while Flexible sets all
    // three.
    s.coupling = {false, false, false};
    ApplyOptionsText("DirectoriesLinked", s);
    EXPECT_FALSE(s.coupling.saveDirCoupled) << "other policies leave the flags alone";
    ApplyOptionsText("DirectoriesFlexible", s);
    EXPECT_TRUE(s.coupling.saveDirCoupled);
    EXPECT_TRUE(s.coupling.pcodeDirCoupled);
    EXPECT_TRUE(s.coupling.imageDirCoupled);
}

// Records what the options commands asked of the window.
class RecordingHost : public FileUi {
public:
    // Records the request and returns the scripted answer; an empty answer acts as a cancelled
    // dialog.
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        return answer;
    }
    void ShowError(const std::string& message) override { errors.push_back(message); }

    // Empty until a test sets it, so every dialog is cancelled by default.
    std::optional<std::string> answer;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> errors;
};

class OptionsFileOnDisk : public ::testing::Test {
protected:
    TempDir dir;
    RecordingHost host;
};

TEST_F(OptionsFileOnDisk, SaveThenLoadThroughTheDialogs) {
    // Both dialogs start from Default.tgo in the given folder.
    auto names = InitialOptionsDialogNames(dir.DirWithSlash());
    EXPECT_EQ(names.saveFileName, dir.DirWithSlash() + "Default.tgo");

    host.answer = dir.Path("mine.tgo");
    // The save dialog proposes Default.tgo. The chosen path then becomes the name the load dialog
    // proposes.
    SaveOptions(names, AllStoredSettingsChanged(), host);
    ASSERT_TRUE(host.errors.empty()) << host.errors.front();
    EXPECT_EQ(host.dialogs.back().title, "Save Options");
    EXPECT_EQ(host.dialogs.back().fileName, dir.DirWithSlash() + "Default.tgo");
    EXPECT_EQ(names.loadFileName, dir.Path("mine.tgo"));

    Settings loaded;
    // Loading applies the file to loaded and returns a result for the window to act on.
    // pcodeUnsaved is set because the changed settings turn AutoPCode on.
    const std::optional<OptionsApplyResult> result = LoadSettingsCommand(names, loaded, host);
    EXPECT_EQ(host.dialogs.back().title, "Load Options");
    EXPECT_EQ(host.dialogs.back().fileName, dir.Path("mine.tgo"));
    ExpectStoredSettingsEqual(loaded, AllStoredSettingsChanged());
    ASSERT_TRUE(result.has_value()) << "the window then brings the settings into force";
    EXPECT_TRUE(result->pcodeUnsaved);
}

TEST_F(OptionsFileOnDisk, StartupLoadsDefaultOnlyWhenPresent) {
    Settings s;
    // With no Default.tgo, nothing is read and nothing is returned. Once the file is present it is
    // applied, and AutoRun+ alone leaves pcodeUnsaved false.
    EXPECT_FALSE(LoadStartupOptions(dir.DirWithSlash(), s, host).has_value());
    ExpectStoredSettingsEqual(s, Settings{});

    dir.Write("Default.tgo", "AutoRun+\r\n");
    const std::optional<OptionsApplyResult> result = LoadStartupOptions(dir.DirWithSlash(), s, host);
    EXPECT_TRUE(s.autoRun);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->pcodeUnsaved);
}

TEST_F(OptionsFileOnDisk, UnreadableFileShowsTheErrorAndChangesNothing) {
    dir.MakeDir("folder.tgo");
    Settings s;
    // A folder cannot be read: the load gives one error, no result, and unchanged settings.
    EXPECT_FALSE(LoadOptions(dir.Path("folder.tgo"), s, host).has_value());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("is a directory"), std::string::npos);
    ExpectStoredSettingsEqual(s, Settings{});
}

TEST_F(OptionsFileOnDisk, FailedSaveKeepsTheOldFile) {
    dir.Write("Default.tgo", "old");
    auto names = InitialOptionsDialogNames(dir.DirWithSlash());
    host.answer = dir.Path("Default.tgo");
    {
        ScopedFileSizeLimit limit(10);  // the 26 lines do not fit
        SaveOptions(names, Settings{}, host);
    }
    // The old file stays, no temporary file is left, and the load name keeps its starting value
    // because the save failed.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("File too large"), std::string::npos) << host.errors[0];
    EXPECT_EQ(dir.Read("Default.tgo"), "old");
    EXPECT_EQ(dir.FileCount(), 1) << "no temporary file left behind";
    EXPECT_EQ(names.loadFileName, dir.DirWithSlash() + "Default.tgo");
    host.errors.clear();

    // A missing folder fails with the system reason, again without moving the load name.
    host.answer = dir.Path("no-such-dir/Default.tgo");
    SaveOptions(names, Settings{}, host);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("No such file or directory"), std::string::npos) << host.errors[0];
    EXPECT_EQ(names.loadFileName, dir.DirWithSlash() + "Default.tgo") << "unchanged after a failure";
}

TEST_F(OptionsFileOnDisk, CancelledDialogsDoNothing) {
    // With no answer set, both dialogs are cancelled: nothing is written and the settings are
    // untouched.
    auto names = InitialOptionsDialogNames(dir.DirWithSlash());
    Settings s = AllStoredSettingsChanged();
    SaveOptions(names, s, host);
    EXPECT_FALSE(LoadSettingsCommand(names, s, host).has_value());
    EXPECT_FALSE(dir.Exists("Default.tgo"));
    ExpectStoredSettingsEqual(s, AllStoredSettingsChanged());
}

TEST(OptionsFileArgumentTest, NamesAnOptionsFile) {
    // A name counts when it ends in .tgo in any case, spaces allowed. prog.tgj.tgo is refused
    // because the program name wins, and a different ending or an empty name does not count.
    EXPECT_TRUE(NamesOptionsFile("/home/ann/Class 7B.tgo"));
    EXPECT_TRUE(NamesOptionsFile("DEFAULT.TGO"));
    EXPECT_FALSE(NamesOptionsFile("prog.tgj"));
    EXPECT_FALSE(NamesOptionsFile("prog.tgj.tgo")) << "a program file name wins";
    EXPECT_FALSE(NamesOptionsFile("notes.tgo.txt"));
    EXPECT_FALSE(NamesOptionsFile(""));
}

}  // namespace
}  // namespace velkor

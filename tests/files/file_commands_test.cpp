// The File menu's program commands: slots, names and directories under the
// three policies, the on-loading options, the start-up file, and failures
// that must leave both the current program and the old file as they were.
#include <gtest/gtest.h>

#include "autoformat/autoformat.h"
#include "files/options_file.h"
#include "files/program_file.h"
#include "tests/files/file_commands_fixture.h"

namespace velkor {
namespace {

// One line ending in CR LF. Loaded, it becomes that line plus an empty last line.
const char* const kProgram = "Program p{void main(){forward(100);}}\r\n";

class FileCommandsTest : public FileCommandsFixture {
protected:
    // Every test starts as a fresh New would leave tab 1: all four directories are the program
    // directory. Beside it are empty "load" and "save" folders, with a copy of the program in
    // "load".
    FileCommandsTest() {
        Tprog& first = editor.Slot(1);
        first.loadDir = first.saveDir = first.pcodeDir = first.imageDir = editor.progDir;
        dir.MakeDir("load");
        dir.MakeDir("save");
        dir.Write("load/prog.tgj", kProgram);
    }
};

// Tabs 1 and 2 hold typed text and tab 3 is closed again, so the lowest free tab is 3, not 2. The
// new program gets the program directory as its directories, no save name, and one clear of the
// grid.
TEST_F(FileCommandsTest, NewProgramOpensTheLowestFreeTab) {
    Type({"Program a"});
    ASSERT_TRUE(editor.OpenSlot(false));  // tab 2
    Type({"Program b"});
    ASSERT_TRUE(editor.OpenSlot(false));  // tab 3
    editor.CloseProgram();                // tab 3 closed, tab 1 current
    files.NewProgram();
    EXPECT_EQ(editor.currentSlot(), 3);
    EXPECT_EQ(editor.ProgLabel(), "(new program)");
    EXPECT_EQ(editor.CurrentProg().progName, "(new program)");
    EXPECT_EQ(editor.lines().Texts(), Lines{""});
    const Tprog& prog = editor.CurrentProg();
    EXPECT_EQ(prog.loadDir, editor.progDir);
    EXPECT_EQ(prog.imageDir, editor.progDir);
    EXPECT_TRUE(prog.saveFile.empty());
    EXPECT_EQ(host.gridClears, 1);
}

TEST_F(FileCommandsTest, LoadIntoAnEmptyTabSetsTheNames) {
    // The scripted host answers the next file dialog with this path.
    host.answers = {dir.Path("load/prog.tgj")};
    files.LoadProgram();
    // The streamed message is only built when the assertion fails, so front() is read only when an
    // error exists.
    ASSERT_TRUE(host.errors.empty()) << host.errors.front();
    EXPECT_EQ(host.dialogs.front().title, "Load Program");
    EXPECT_EQ(host.dialogs.front().initialDir, editor.progDir);
    EXPECT_EQ(editor.currentSlot(), 1) << "the empty, unchanged tab takes the program";
    EXPECT_EQ(editor.lines().Texts(), (Lines{"Program p{void main(){forward(100);}}", ""}));
    const Tprog& prog = editor.CurrentProg();
    // All names come from the chosen path: its folder with a trailing slash, the file name for
    // loading and saving, and the same stem with .tgc and .bmp for p-code and image.
    EXPECT_EQ(prog.loadDir, dir.Path("load") + "/");
    EXPECT_EQ(prog.loadFile, "prog.tgj");
    EXPECT_EQ(prog.saveFile, "prog.tgj");
    EXPECT_EQ(prog.pcodeFile, "prog.tgc");
    EXPECT_EQ(prog.imageFile, "prog.bmp");
    EXPECT_EQ(prog.saveDir, prog.loadDir) << "Flexible and coupled";
    EXPECT_EQ(editor.ProgLabel(), "prog.tgj");
    EXPECT_FALSE(editor.IsModified());
}

TEST_F(FileCommandsTest, FilesThatCannotBeLoadedChangeNothing) {
    // Three files that must be refused: bytes that are not text, a folder with a program's name,
    // and one line more than kMaxProgramLines (i runs from 0 to kMaxProgramLines inclusive).
    dir.Write("load/binary.tgj", std::string("\x7f" "ELF\0\0\0", 7));
    dir.MakeDir("load/folder.tgj");
    std::string tooLong;
    for (int i = 0; i <= kMaxProgramLines; ++i) tooLong += "x\r\n";
    dir.Write("load/long.tgj", tooLong);
    // Typed text makes tab 1 modified and not empty, so a load would go to a new tab. A refused
    // load must not leave that tab open.
    Type({"Program mine", "{"});
    const std::string name = editor.CurrentProg().progName;

    for (const char* file : {"binary.tgj", "folder.tgj", "long.tgj"}) {
        // Cleared each round so the error count belongs to this file alone.
        host.errors.clear();
        host.answers = {dir.Path(std::string("load/") + file)};
        files.LoadProgram();
        ASSERT_EQ(host.errors.size(), 1u) << file;
        EXPECT_NE(host.errors[0].find(file), std::string::npos) << host.errors[0];
        EXPECT_EQ(editor.currentSlot(), 1) << file << ": no tab was opened";
        EXPECT_FALSE(editor.TabVisible(2)) << file;
        EXPECT_EQ(editor.lines().Texts(), (Lines{"Program mine", "{"})) << file;
        EXPECT_TRUE(editor.IsModified()) << file << ": the history is kept";
        EXPECT_EQ(editor.CurrentProg().progName, name);
        // The refusal is reported, never asked about.
        EXPECT_EQ(confirmation.asked, 0);
    }
}

TEST_F(FileCommandsTest, LoadProgramFileIgnoresAMissingFile) {
    // A missing file makes LoadProgramFile return false without any message. A missing start-up
    // file, by contrast, is reported.
    EXPECT_FALSE(files.LoadProgramFile(dir.Path("load/none.tgj")));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(editor.lines().Texts(), Lines{""});
}

TEST_F(FileCommandsTest, LoadingWhileTheCurrentProgramHasLinesOpensANewTab) {
    Type({"Program mine"});
    host.answers = {dir.Path("load/prog.tgj")};
    files.LoadProgram();
    EXPECT_EQ(editor.currentSlot(), 2);
    // The old tab keeps its text in progText, here with a trailing carriage return after its one
    // line.
    EXPECT_EQ(editor.Slot(1).progText, "Program mine\r");
}

TEST_F(FileCommandsTest, SaveWritesCrLfWithoutTrailingEmptyLines) {
    // Trailing empty lines are dropped and the inner one is kept, so "a", "", "b" are written with
    // a CR LF after each of the three.
    Type({"a", "", "b", "", ""});
    host.answers = {dir.Path("save/out.tgj")};
    files.SaveProgram();  // no name yet: asks
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].title, "Save Program");
    EXPECT_EQ(dir.Read("save/out.tgj"), "a\r\n\r\nb\r\n");
    EXPECT_TRUE(editor.CurrentProg().saved);
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(editor.ProgLabel(), "out.tgj");

    // Once saved, the tab has a name, so Save writes straight back and replaces the whole file.
    Type({"c"});
    files.SaveProgram();  // named now: no dialog
    EXPECT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(dir.Read("save/out.tgj"), "c\r\n");
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheOldFileAndTheModifiedState) {
    dir.Write("save/out.tgj", "old\r\n");
    Type({"a much longer new program text"});
    {
        // Files longer than 8 bytes cannot be written while this limit is in scope. The new text
        // therefore fails, and the old five bytes must survive.
        ScopedFileSizeLimit limit(8);
        EXPECT_FALSE(files.SaveProgramFile(dir.Path("save/out.tgj"), true));
    }
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("File too large"), std::string::npos) << host.errors[0];
    EXPECT_EQ(dir.Read("save/out.tgj"), "old\r\n");
    EXPECT_FALSE(editor.CurrentProg().saved);
    EXPECT_TRUE(editor.IsModified());

    host.errors.clear();
    // A missing folder fails too, and the error carries the system's reason.
    EXPECT_FALSE(files.SaveProgramFile(dir.Path("nowhere/out.tgj"), true));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("No such file or directory"), std::string::npos);
}

TEST_F(FileCommandsTest, FlexibleSaveElsewhereUncouplesUntilASaveGoesBack) {
    // Under the default Flexible policy, saving into another folder clears saveDirCoupled. It
    // leaves the load folder and load name alone.
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    const std::string loadDir = dir.Path("load") + "/";
    files.SaveProgramFile(dir.Path("save/copy.tgj"), true);
    EXPECT_FALSE(settings.coupling.saveDirCoupled);
    EXPECT_EQ(editor.CurrentProg().loadDir, loadDir) << "an uncoupled save leaves the load directory";
    EXPECT_EQ(editor.CurrentProg().loadFile, "prog.tgj");

    // While uncoupled, a later load from the load folder does not pull the save folder back.
    dir.Write("load/other.tgj", kProgram);
    files.LoadProgramFile(dir.Path("load/other.tgj"));
    EXPECT_EQ(editor.CurrentProg().saveDir, dir.Path("save") + "/") << "later loads leave the save directory";

    // Saving into the load folder again re-couples. The next load then sets the save folder equal
    // to the load folder, which here is the save folder.
    files.SaveProgramFile(dir.Path("load/other.tgj"), true);
    EXPECT_TRUE(settings.coupling.saveDirCoupled);
    files.LoadProgramFile(dir.Path("save/copy.tgj"));
    EXPECT_EQ(editor.CurrentProg().saveDir, dir.Path("save") + "/");
    EXPECT_EQ(editor.CurrentProg().saveDir, editor.CurrentProg().loadDir);
}

TEST_F(FileCommandsTest, OptionsFileWithFlexibleRecouplesTheSaveDirectory) {
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    files.SaveProgramFile(dir.Path("save/copy.tgj"), true);
    ASSERT_FALSE(settings.coupling.saveDirCoupled);
    // Reading a DirectoriesFlexible line re-couples the save folder, so the next load moves it
    // back to the load folder.
    ApplyOptionsText("DirectoriesFlexible\r\n", settings);
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    EXPECT_EQ(editor.CurrentProg().saveDir, dir.Path("load") + "/");
}

TEST_F(FileCommandsTest, ImageFileNamesFollowTheFlexiblePolicy) {
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    // An image folder other than the load folder uncouples image names. Choosing the load folder
    // again re-couples them.
    files.RememberImageFile(1, dir.Path("save/picture.bmp"));
    EXPECT_EQ(editor.Slot(1).imageDir, dir.Path("save") + "/");
    EXPECT_EQ(editor.Slot(1).imageFile, "picture.bmp");
    EXPECT_FALSE(settings.coupling.imageDirCoupled);
    files.RememberImageFile(1, dir.Path("load/picture.bmp"));
    EXPECT_TRUE(settings.coupling.imageDirCoupled);
}

TEST_F(FileCommandsTest, LinkedSaveMovesTheLoadDirectoryAndForgetsTheLoadName) {
    // Linked: a save moves the load folder to the save folder and forgets the load name. The
    // p-code and image folders and names follow the saved file.
    ChooseDirectoryPolicy(settings, DirectoryPolicy::kLinked);
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    files.SaveProgramFile(dir.Path("save/copy.tgj"), true);
    const Tprog& prog = editor.CurrentProg();
    EXPECT_EQ(prog.loadDir, dir.Path("save") + "/");
    EXPECT_TRUE(prog.loadFile.empty());
    EXPECT_EQ(prog.pcodeDir, prog.saveDir);
    EXPECT_EQ(prog.imageDir, prog.saveDir);
    EXPECT_EQ(prog.pcodeFile, "copy.tgc");
    EXPECT_EQ(prog.imageFile, "copy.bmp");
}

TEST_F(FileCommandsTest, IndependentDirectoriesAreNotCopied) {
    // Independent: each folder stays where it was set. prog refers to the current tab, so the
    // checks after the save see its new state.
    ChooseDirectoryPolicy(settings, DirectoryPolicy::kIndependent);
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    const Tprog& prog = editor.CurrentProg();
    EXPECT_EQ(prog.saveDir, editor.progDir);
    files.SaveProgramFile(dir.Path("save/copy.tgj"), true);
    EXPECT_EQ(prog.loadDir, dir.Path("load") + "/");
    EXPECT_EQ(prog.pcodeDir, editor.progDir);
    EXPECT_EQ(prog.loadFile, "prog.tgj");
}

TEST_F(FileCommandsTest, SaveWithoutAKnownDirectoryAsks) {
    // A tab opened with true has no folders, and Independent copies none on load. The save folder
    // stays empty, so Save must ask, proposing the loaded name, and nothing is written to the
    // program folder.
    ChooseDirectoryPolicy(settings, DirectoryPolicy::kIndependent);
    Type({"Program mine"});
    ASSERT_TRUE(editor.OpenSlot(true));  // a tab never opened by New: no directories
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    ASSERT_TRUE(editor.CurrentProg().saveDir.empty());
    files.SaveProgram();
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].fileName, "prog.tgj");
    EXPECT_FALSE(dir.Exists("prog.tgj"));
}

TEST_F(FileCommandsTest, StartupFileWithoutDirectoryIsLookedForInProgDir) {
    dir.Write("demo.TGJ", kProgram);
    dir.MakeDir("elsewhere");
    // Only the first argument counts, and the upper-case .TGJ is still taken as a program. The
    // bare name is not in the "elsewhere" folder, so it is found in the program folder.
    files.NoteCommandLine({"demo.TGJ", "ignored"}, dir.Path("elsewhere") + "/");
    EXPECT_TRUE(files.startupFilePending());
    files.StartupLoading();
    EXPECT_FALSE(files.startupFilePending());
    EXPECT_EQ(editor.ProgLabel(), "demo.TGJ");
    EXPECT_EQ(editor.CurrentProg().loadDir, editor.progDir);
    EXPECT_EQ(editor.currentSlot(), 1);
    EXPECT_TRUE(host.errors.empty());

    Type({"changed"});
    files.StartupLoading();  // only the first activation loads
    EXPECT_EQ(editor.lines().Texts(), Lines{"changed"});
}

// What xdg-open does: the window starts in the file's folder with its bare name.
TEST_F(FileCommandsTest, StartupFileInTheCurrentFolderComesFirst) {
    // The same bare name exists in the program folder and in the current folder, and the current
    // folder's copy must be the one loaded.
    dir.Write("demo.tgj", "Program beside\r\n");
    dir.MakeDir("work");
    dir.Write("work/demo.tgj", kProgram);
    const std::string current = dir.Path("work") + "/";
    files.NoteCommandLine({"demo.tgj"}, current);
    files.StartupLoading();
    EXPECT_EQ(editor.CurrentProg().loadDir, current);
    EXPECT_EQ(editor.CurrentProg().loadFile, "demo.tgj");
    EXPECT_NE(editor.lines().Texts(), Lines{"Program beside"});
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(FileCommandsTest, StartupFileNotFoundIsSaid) {
    dir.MakeDir("work");
    const std::string current = dir.Path("work") + "/";
    struct Case {
        std::string argument;
        std::string message;
    };
    // A bare name is looked for in both folders, and the message names both. A full path is looked
    // for only where it points. Either way the tab stays a new, empty program.
    const Case cases[] = {
        {"gone.tgj", "The program file \"gone.tgj\" was not found in \"" + current + "\" or in \"" +
                         editor.progDir + "\"."},
        {dir.Path("work/gone.tgj"), "The program file \"" + dir.Path("work/gone.tgj") + "\" was not found."},
    };
    for (const Case& c : cases) {
        host.errors.clear();
        files.NoteCommandLine({c.argument}, current);
        files.StartupLoading();
        EXPECT_EQ(host.errors, std::vector<std::string>{c.message}) << c.argument;
        EXPECT_EQ(editor.lines().Texts(), Lines{""}) << c.argument;
        EXPECT_EQ(editor.ProgLabel(), "(new program)") << c.argument;
    }
}

TEST_F(FileCommandsTest, StartupArgumentsThatNameNoProgram) {
    // Arguments that are not a program name, or no arguments at all, leave nothing pending. A
    // later full path is still honoured even with no current folder.
    files.NoteCommandLine({"notes.txt"}, "");
    EXPECT_FALSE(files.startupFilePending());
    files.NoteCommandLine({}, "");
    EXPECT_FALSE(files.startupFilePending());
    files.NoteCommandLine({dir.Path("load/prog.tgj")}, "");
    files.StartupLoading();
    EXPECT_EQ(editor.CurrentProg().loadDir, dir.Path("load") + "/");
}

TEST_F(FileCommandsTest, AutoFormatOnLoadingFormatsCompilesAndRuns) {
    // Format and run: the one-line program is split into seven lines, with one space of indent per
    // level. The backup tab shows, and the program is compiled and run once.
    SetAutoFormat(settings, true);
    SetAutoRun(settings, true);
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    EXPECT_EQ(editor.lines().Texts(),
              (Lines{"Program p", "{", " void main()", " {", "  forward(100);", " }", "}"}));
    EXPECT_TRUE(editor.TabVisible(kBackupSlot));
    EXPECT_TRUE(compiler.compiledOK());
    EXPECT_EQ(host.runs, 1);
}

TEST_F(FileCommandsTest, AutoRunWithoutFormatPressesRun) {
    // Run alone presses Run once without formatting, so no backup tab appears.
    SetAutoRun(settings, true);
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    EXPECT_EQ(host.runs, 1);
    EXPECT_FALSE(editor.TabVisible(kBackupSlot));
}

TEST_F(FileCommandsTest, AutoCompileOnlyCompiles) {
    // Compile alone compiles but does not run.
    SetAutoCompile(settings, true);
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    EXPECT_TRUE(compiler.compiledOK());
    EXPECT_EQ(host.runs, 0);
}

TEST_F(FileCommandsTest, NoOnLoadingOptionCompilesNothing) {
    // With no on-loading option, the loaded program is neither compiled nor run.
    files.LoadProgramFile(dir.Path("load/prog.tgj"));
    EXPECT_FALSE(compiler.compiledOK());
    EXPECT_EQ(host.runs, 0);
}

}  // namespace
}  // namespace velkor

// The PCode file commands: the dialog, the remembered names, the automatic
// save of the compiler, and failures that keep the old file and pcodeUnsaved.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/autoformat/format_test_support.h"
#include "files/file_commands.h"
#include "tests/files/scripted_host.h"
#include "tests/files/temp_dir.h"

namespace velkor {
namespace {

// The window's compile host: the editor's lines, and the automatic PCode
// save handed to the file commands.
class EditorHost : public EditorCompileHost {
public:
    // settings_ is held by reference, so a test that sets the fixture's settings.autoPCode after
    // construction is seen by AutoSavePCodeChecked.
    EditorHost(const EditorLines& lines, const Settings& settings) : EditorCompileHost(lines), settings_(settings) {}
    bool AutoSavePCodeChecked() const override { return settings_.autoPCode; }
    // Each call is counted before it is forwarded. This lets a test prove that the compiler asked
    // for only one automatic save, whatever FileCommands then wrote.
    void AutoSavePCode(Compiler&) override {
        ++autoSaves;
        if (files != nullptr) files->AutoSavePCode();
    }
    // Set by the fixture once FileCommands exists. While it is null, the automatic save is only
    // counted.
    FileCommands* files = nullptr;
    int autoSaves = 0;

private:
    const Settings& settings_;
};

// Reads the index-th 32-bit word of the file, lowest byte first: bytes 06 00 00 00 at offsets 8 to
// 11 give word 2 = 6. The caller must make sure bytes holds at least index*4+4 bytes.
std::int32_t WordAt(const std::string& bytes, std::size_t index) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b) value = (value << 8) | static_cast<unsigned char>(bytes[index * 4 + b]);
    return static_cast<std::int32_t>(value);
}

class PCodeCommandsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so editor and settings exist before compileHost uses
    // them, and files is built last. The two links are therefore made in the body. Loading from
    // load/ makes that folder the program's remembered directory.
    PCodeCommandsTest() : compileHost(editor.lines(), settings), files(editor, compiler, settings, host) {
        compileHost.files = &files;
        compiler.SetHost(&compileHost);
        editor.progDir = dir.DirWithSlash();
        dir.MakeDir("load");
        dir.MakeDir("out");
        dir.Write("load/prog.tgj", "Program p{int g;void main(){g=1;forward(100);}}\r\n");
        files.LoadProgramFile(dir.Path("load/prog.tgj"));
    }

    TempDir dir;
    ProgramEditor editor;
    Settings settings;
    EditorHost compileHost;
    Compiler compiler;
    ScriptedHost host;
    FileCommands files;
};

TEST_F(PCodeCommandsTest, SaveCommandProposesTheProgramsNameAndWritesTheStore) {
    // The scripted dialog returns the queued answers in order.
    host.answers = {dir.Path("out/mine.tgc")};
    files.SavePCodeCommand();
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].title, "Save Compiled PCode");
    EXPECT_EQ(host.dialogs[0].defaultExtension, "tgc");
    // The dialog opens in the folder the program was loaded from and proposes the program's name
    // with the tgc extension.
    EXPECT_EQ(host.dialogs[0].initialDir, dir.Path("load") + "/");
    EXPECT_EQ(host.dialogs[0].fileName, "prog.tgc");
    ASSERT_TRUE(host.errors.empty()) << host.errors.front();

    const std::string bytes = dir.Read("out/mine.tgc");
    ASSERT_GE(bytes.size(), 12u);
    // The header is the line count, then the start line, then the top of the globals.
    EXPECT_EQ(WordAt(bytes, 0), compiler.pcodeLineCount());
    EXPECT_EQ(WordAt(bytes, 1), 1);
    EXPECT_EQ(WordAt(bytes, 2), 6) << "5 turtle variables and one global";
    EXPECT_FALSE(compiler.pcodeUnsaved());
    EXPECT_EQ(editor.CurrentProg().pcodeDir, dir.Path("out") + "/");
    EXPECT_EQ(editor.CurrentProg().pcodeFile, "mine.tgc");
    EXPECT_FALSE(settings.coupling.pcodeDirCoupled) << "Flexible: saved outside the load directory";
}

TEST_F(PCodeCommandsTest, CompileErrorOrCancelWritesNothing) {
    editor.lines().SetLineText(1, "Program p{void main(){forward(100)}}");
    host.answers = {dir.Path("out/mine.tgc")};
    files.SavePCodeCommand();
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_FALSE(dir.Exists("out/mine.tgc"));

    editor.lines().SetLineText(1, "Program p{void main(){forward(100);}}");
    // nullopt plays the user cancelling the dialog. The compile succeeds, but no file appears and
    // the PCode stays unsaved.
    host.answers = {std::nullopt};
    files.SavePCodeCommand();
    EXPECT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(dir.FileCount(), 2) << "only the two folders";
    EXPECT_TRUE(compiler.pcodeUnsaved());
}

TEST_F(PCodeCommandsTest, AutomaticSaveWritesBesideTheProgramOncePerCompilation) {
    settings.autoPCode = true;
    // Both the autoPCode setting and a successful compile are needed before AutoSavePCodeIfDue
    // writes beside the loaded program.
    ASSERT_TRUE(compiler.CompileProgramIfChanged());
    compiler.AutoSavePCodeIfDue();
    EXPECT_TRUE(host.dialogs.empty()) << "the name is known: no dialog";
    EXPECT_TRUE(dir.Exists("load/prog.tgc"));
    EXPECT_FALSE(compiler.pcodeUnsaved());

    // The source is unchanged, so this compile produces no new PCode to save and the counter stays
    // at 1.
    ASSERT_TRUE(compiler.CompileProgramIfChanged());
    compiler.AutoSavePCodeIfDue();
    EXPECT_EQ(compileHost.autoSaves, 1) << "an unchanged program is not written again";
}

TEST_F(PCodeCommandsTest, AutomaticSaveAsksWhenTheNameIsUnknown) {
    // With no remembered PCode name, the automatic save falls back to the dialog and proposes an
    // empty name.
    editor.CurrentProg().pcodeFile.clear();
    host.answers = {dir.Path("out/auto.tgc")};
    files.AutoSavePCode();
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_TRUE(host.dialogs[0].fileName.empty());
    EXPECT_TRUE(dir.Exists("out/auto.tgc"));
}

TEST_F(PCodeCommandsTest, FailedWriteKeepsTheOldFileAndPCodeUnsaved) {
    ASSERT_TRUE(compiler.CompileProgram());
    dir.Write("load/prog.tgc", "old");
    {
        // The limit is 3 bytes, the size of "old". Writing the new PCode therefore fails with
        // "File too large", and the old bytes must still be there once the limit is lifted.
        ScopedFileSizeLimit limit(3);
        EXPECT_FALSE(files.WritePCodeFile(dir.Path("load/prog.tgc"), false));
    }
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("File too large"), std::string::npos) << host.errors[0];
    EXPECT_EQ(dir.Read("load/prog.tgc"), "old");
    EXPECT_TRUE(compiler.pcodeUnsaved());
}

}  // namespace
}  // namespace velkor

#pragma once
// The File menu's commands over a real editor and compiler, with scripted
// dialogs and a fresh directory as the program's own directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_commands.h"
#include "tests/autoformat/format_test_support.h"
#include "tests/files/scripted_host.h"
#include "tests/files/temp_dir.h"

namespace velkor {

class FileCommandsFixture : public ::testing::Test {
protected:
    FileCommandsFixture()
        : editor(&confirmation), compileHost(editor.lines()), files(editor, compiler, settings, host) {
        compiler.SetHost(&compileHost);
        editor.progDir = dir.DirWithSlash();
    }

    // Replaces the editor's lines as typing them would.
    void Type(const Lines& lines) {
        editor.lines().Reset();
        for (std::size_t i = 0; i < lines.size(); ++i) editor.lines().SetLineText(static_cast<int>(i + 1), lines[i]);
        editor.RecordStep("Typing", StepKind::EDIT, "", 1, 0);
    }

    TempDir dir;
    FixedConfirmation confirmation;
    ProgramEditor editor;
    EditorCompileHost compileHost;
    Compiler compiler;
    Settings settings;
    ScriptedHost host;
    FileCommands files;
};

}  // namespace velkor

#pragma once
// The File menu's program commands, the PCode file commands and the loading
// of a program named on the command line, over the program editor (slots
// and lines), the compiler and the settings. The window supplies dialogs,
// error boxes, the analysis grids and the RUN button through FileCommandsHost.
//
// Reading never disturbs the current program: a file is read and checked
// completely before any slot or editor line changes. Writing never destroys
// the old file (see file_io.h).
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "files/file_ui.h"
#include "files/settings.h"

namespace velkor {

class FileCommandsHost : public FileUi {
public:
    virtual void ClearAnalysisGrids() {}
    // Presses RUN: compiles as needed and runs the program.
    virtual void PressRun() {}
};

class FileCommands {
public:
    FileCommands(ProgramEditor& editor, Compiler& compiler, Settings& settings, FileCommandsHost& host)
        : editor_(editor), compiler_(compiler), settings_(settings), host_(host) {}

    // --- programs -----------------------------------------------------------
    void NewProgram();   // "&New program"
    void LoadProgram();  // "&Load program"
    // Reads a program into the current slot and applies the on-loading
    // options. Does nothing when no file is at path; shows the reason and
    // changes nothing when the file cannot be read as a program. True when
    // the program was loaded.
    bool LoadProgramFile(const std::string& path);
    void SaveProgram();    // "&Save program"
    void SaveProgramAs();  // "Save &As ..."
    // Writes the current program and updates the slot's names and
    // directories. True when the file was written (and the slot is saved).
    bool SaveProgramFile(const std::string& path, bool viaDialog);

    // --- PCode file -------------------------------------------------------------
    void SavePCodeCommand();  // "&Save PCode file"
    // The compiler's automatic save after a successful compilation.
    void AutoSavePCode();
    // Writes the last compilation's PCode; chosen: the user just picked the
    // name in the dialog. True when the file was written.
    bool WritePCodeFile(const std::string& name, bool chosen);

    // --- image file names (the image export remembers them here) -----------
    void RememberImageFile(int slot, const std::string& path);

    // --- start-up -------------------------------------------------------------
    // The command line's arguments after the program name: the first one is
    // loaded at the first activation if it names a .tgj file (any case). A
    // bare name is looked for in currentDir (the folder the window was
    // started in, with a trailing delimiter), then in progDir.
    void NoteCommandLine(const std::vector<std::string>& arguments, const std::string& currentDir);
    bool startupFilePending() const { return startupFilePending_; }
    // The main window's first activation.
    void StartupLoading();

private:
    void ApplyLoadedProgram(const std::string& path, const std::vector<std::string>& lines);
    void RememberLoadedFile(Tprog& prog, const std::string& path);
    void RememberSavedFile(Tprog& prog, const std::string& path, bool viaDialog);
    void ApplyOnLoadingOptions();
    bool Coupled(bool flag) const;

    ProgramEditor& editor_;
    Compiler& compiler_;
    Settings& settings_;
    FileCommandsHost& host_;
    bool startupFilePending_ = false;
    std::string startupArgument_;
    std::string startupCurrentDir_;
};

}  // namespace velkor

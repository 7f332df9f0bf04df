// The program commands of the File menu and the start-up loading.
#include <cctype>

#include "autoformat/autoformat.h"
#include "files/file_commands.h"
#include "files/file_io.h"
#include "files/path_names.h"
#include "files/program_file.h"
#include "files/startup_program.h"

namespace velkor {
namespace {

constexpr const char* kNewProgramName = "(new program)";

bool NamesProgramFile(const std::string& argument) {
    std::string upper = argument;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Any ".tgj" in any letter case counts, wherever it stands: "prog.tgj" and "prog.TGJ.bak" both
    // name a program file.
    return upper.find(".TGJ") != std::string::npos;
}

}  // namespace

bool FileCommands::Coupled(bool flag) const { return DirectoriesCoupled(settings_.directoryPolicy, flag); }

void FileCommands::NewProgram() {
    // When OpenSlot reports false, nothing changes.
    if (!editor_.OpenSlot(false)) return;
    editor_.ClearEditor();
    Tprog& prog = editor_.CurrentProg();
    prog.progName = kNewProgramName;
    editor_.SetProgLabel(kNewProgramName);
    prog.loadFile.clear();
    prog.saveFile.clear();
    prog.pcodeFile.clear();
    prog.imageFile.clear();
    // All four directories start at the editor's dialog directory and all file names are empty, so
    // the next Save goes through the Save As dialog.
    prog.loadDir = prog.saveDir = prog.pcodeDir = prog.imageDir = editor_.DialogDir();
    // A canvasSlot equal to this slot is cleared to 0, since the slot now holds a different
    // program.
    if (editor_.canvasSlot == editor_.currentSlot()) editor_.canvasSlot = 0;
    editor_.ResetHistory();
    host_.ClearAnalysisGrids();
}

void FileCommands::LoadProgram() {
    const Tprog& prog = editor_.CurrentProg();
    FileDialogRequest dialog = ProgramLoadDialog();
    dialog.initialDir = prog.loadDir;
    dialog.fileName = prog.loadFile;
    const auto chosen = host_.ChooseFile(dialog);
    if (!chosen) return;
    // Read first: a file that cannot be loaded must not cost the user a tab
    // or the program in the editor.
    ProgramReadResult read = ReadProgramFile(*chosen);
    if (!read.ok()) {
        host_.ShowError(read.error);
        return;
    }
    if (!editor_.OpenSlot(true)) return;
    ApplyLoadedProgram(*chosen, read.lines);
}

bool FileCommands::LoadProgramFile(const std::string& path) {
    // A missing file returns false with no message, unlike a file that exists but cannot be read.
    // No new slot is opened here: the file replaces the current slot's program.
    if (!FileExists(path)) return false;
    ProgramReadResult read = ReadProgramFile(path);
    if (!read.ok()) {
        host_.ShowError(read.error);
        return false;
    }
    ApplyLoadedProgram(path, read.lines);
    return true;
}

void FileCommands::RememberLoadedFile(Tprog& prog, const std::string& path) {
    // Example: "d/prog.tgj" gives loadDir "d/", loadFile and saveFile "prog.tgj", pcodeFile
    // "prog.tgc" and imageFile "prog.bmp"; a coupled save, PCode or image directory becomes "d/"
    // too.
    prog.loadDir = DirectoryPart(path);
    prog.loadFile = FileNamePart(path);
    prog.saveFile = prog.loadFile;
    prog.pcodeFile = WithExtension(prog.loadFile, ".tgc");
    prog.imageFile = WithExtension(prog.loadFile, ".bmp");
    if (Coupled(settings_.coupling.saveDirCoupled)) prog.saveDir = prog.loadDir;
    if (Coupled(settings_.coupling.pcodeDirCoupled)) prog.pcodeDir = prog.loadDir;
    if (Coupled(settings_.coupling.imageDirCoupled)) prog.imageDir = prog.loadDir;
}

void FileCommands::ApplyLoadedProgram(const std::string& path, const std::vector<std::string>& lines) {
    Tprog& prog = editor_.CurrentProg();
    RememberLoadedFile(prog, path);
    if (editor_.canvasSlot == editor_.currentSlot()) editor_.canvasSlot = 0;
    prog.progName = prog.loadFile;
    editor_.SetProgLabel(prog.loadFile);
    // History is reset after the lines are replaced; then the analysis grids are cleared and
    // pending events processed before any on-loading action starts.
    editor_.lines().ReplaceLines(lines);
    editor_.ResetHistory();
    host_.ClearAnalysisGrids();
    host_.ProcessEvents();
    ApplyOnLoadingOptions();
}

void FileCommands::ApplyOnLoadingOptions() {
    // Only one branch runs: formatting (which also compiles) comes first, then running, then plain
    // compiling. With autoFormat set, autoRun runs only if formatting and compiling succeeded, and
    // autoCompile is not consulted.
    if (settings_.autoFormat) {
        AutoFormatResult formatted;
        const bool ok = AutoFormatAndCompile(editor_, compiler_, settings_.autoFormatOptions, &formatted);
        if (!formatted.error.empty()) host_.ShowError(formatted.error);
        if (ok && settings_.autoRun) host_.PressRun();
    } else if (settings_.autoRun) {
        host_.PressRun();
    } else if (settings_.autoCompile) {
        compiler_.CompileProgramIfChanged();
        // AutoSavePCodeIfDue is called whatever the compilation returned.
        compiler_.AutoSavePCodeIfDue();
    }
}

void FileCommands::SaveProgram() {
    const Tprog& prog = editor_.CurrentProg();
    // Without a remembered directory there is no sound place to save
    // silently, so the user chooses one.
    if (prog.saveFile.empty() || prog.saveDir.empty()) {
        SaveProgramAs();
        return;
    }
    // Not through the dialog, so RememberSavedFile keeps the save name and the label as they are.
    SaveProgramFile(JoinPath(prog.saveDir, prog.saveFile), false);
}

void FileCommands::SaveProgramAs() {
    const Tprog& prog = editor_.CurrentProg();
    FileDialogRequest dialog = ProgramSaveDialog();
    dialog.initialDir = prog.saveDir;
    dialog.fileName = prog.saveFile;
    if (const auto chosen = host_.ChooseFile(dialog)) SaveProgramFile(*chosen, true);
}

void FileCommands::RememberSavedFile(Tprog& prog, const std::string& path, bool viaDialog) {
    if (viaDialog) {
        prog.saveDir = DirectoryPart(path);
        prog.saveFile = FileNamePart(path);
        // Under the flexible policy, a save through the dialog decides anew whether the save
        // directory is coupled: it is when it equals the load directory.
        if (settings_.directoryPolicy == DirectoryPolicy::kFlexible) {
            settings_.coupling.saveDirCoupled = prog.saveDir == prog.loadDir;
        }
    }
    if (Coupled(settings_.coupling.saveDirCoupled)) {
        // With a coupled save directory the load directory moves along; a dialog save also forgets
        // the load name, so the next load dialog proposes none.
        if (viaDialog) prog.loadFile.clear();
        prog.loadDir = prog.saveDir;
    }
    // PCode and image names follow the save name on every save: "prog.tgj" gives "prog.tgc" and
    // "prog.bmp".
    prog.pcodeFile = WithExtension(prog.saveFile, ".tgc");
    if (Coupled(settings_.coupling.pcodeDirCoupled)) prog.pcodeDir = prog.saveDir;
    prog.imageFile = WithExtension(prog.saveFile, ".bmp");
    if (Coupled(settings_.coupling.imageDirCoupled)) prog.imageDir = prog.saveDir;
    if (viaDialog) {
        prog.progName = prog.saveFile;
        editor_.SetProgLabel(prog.saveFile);
    }
}

bool FileCommands::SaveProgramFile(const std::string& path, bool viaDialog) {
    host_.ProcessEvents();
    Tprog& prog = editor_.CurrentProg();
    // Names are remembered before writing, so after a failed write they point to the chosen file
    // while prog.saved is left unchanged.
    RememberSavedFile(prog, path, viaDialog);
    if (const std::string error = WriteProgramFile(path, editor_.lines().Texts()); !error.empty()) {
        host_.ShowError(error);
        return false;
    }
    prog.saved = true;
    return true;
}

void FileCommands::RememberImageFile(int slot, const std::string& path) {
    // Uses the given slot rather than the current one.
    Tprog& prog = editor_.Slot(slot);
    prog.imageDir = DirectoryPart(path);
    prog.imageFile = FileNamePart(path);
    if (settings_.directoryPolicy == DirectoryPolicy::kFlexible) {
        settings_.coupling.imageDirCoupled = prog.imageDir == prog.loadDir;
    }
}

void FileCommands::NoteCommandLine(const std::vector<std::string>& arguments, const std::string& currentDir) {
    // Only the first argument is considered, and only when it names a program file; the current
    // directory is kept either way for FindStartupProgram.
    startupFilePending_ = !arguments.empty() && NamesProgramFile(arguments.front());
    if (startupFilePending_) startupArgument_ = arguments.front();
    startupCurrentDir_ = currentDir;
}

void FileCommands::StartupLoading() {
    host_.ProcessEvents();
    if (!startupFilePending_) return;
    // Cleared before loading, so a second call does nothing.
    startupFilePending_ = false;
    // A file named but not found is said so, rather than leaving the
    // learner before an empty editor without a word.
    const StartupProgram program = FindStartupProgram(startupArgument_, startupCurrentDir_, editor_.progDir);
    if (program.path.empty()) {
        host_.ShowError(program.missing);
        return;
    }
    LoadProgramFile(program.path);
}

}  // namespace velkor

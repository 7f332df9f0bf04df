// The PCode file commands: "&Save PCode file" and the automatic save after
// a compilation.
#include "files/pcode_file.h"
#include "files/file_commands.h"
#include "files/path_names.h"

namespace velkor {

void FileCommands::SavePCodeCommand() {
    // Compiles first; when the compiler reports false, no dialog opens and nothing is written.
    if (!compiler_.CompileProgramIfChanged()) return;
    const Tprog& prog = editor_.CurrentProg();
    FileDialogRequest dialog = PCodeSaveDialog();
    dialog.initialDir = prog.pcodeDir;
    dialog.fileName = prog.pcodeFile;
    if (const auto chosen = host_.ChooseFile(dialog)) WritePCodeFile(*chosen, true);
}

void FileCommands::AutoSavePCode() {
    const Tprog& prog = editor_.CurrentProg();
    // Without a remembered name the user is asked once; the chosen file is then remembered, so
    // later automatic saves go there without a dialog.
    if (prog.pcodeFile.empty()) {
        FileDialogRequest dialog = PCodeSaveDialog();
        dialog.initialDir = prog.pcodeDir;
        if (const auto chosen = host_.ChooseFile(dialog)) WritePCodeFile(*chosen, true);
        return;
    }
    // A save without the dialog changes no remembered names.
    WritePCodeFile(JoinPath(prog.pcodeDir, prog.pcodeFile), false);
}

bool FileCommands::WritePCodeFile(const std::string& name, bool chosen) {
    host_.ProcessEvents();
    if (chosen) {
        Tprog& prog = editor_.CurrentProg();
        // The names are stored before writing, so they stay remembered even if the write fails.
        prog.pcodeDir = DirectoryPart(name);
        prog.pcodeFile = FileNamePart(name);
        if (settings_.directoryPolicy == DirectoryPolicy::kFlexible) {
            settings_.coupling.pcodeDirCoupled = prog.pcodeDir == prog.loadDir;
        }
    }
    // A failed write keeps the old file and leaves the PCode unsaved.
    if (const std::string error = velkor::WritePCodeFile(name, compiler_); !error.empty()) {
        host_.ShowError(error);
        return false;
    }
    return true;
}

}  // namespace velkor

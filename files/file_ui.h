#pragma once
// What the file commands need from a window: the standard open and save
// dialogs, the error box, and a chance to process pending window events.
// The Qt window implements it with its dialogs; tests and the command line
// implement it with scripted answers.
#include <optional>
#include <string>

namespace velkor {

enum class FileDialogKind {
    kOpen,  // hide the read-only box; the path and the file must exist
    kSave,  // ask before overwriting; hide the read-only box; no read-only result
};

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::kOpen;
    std::string title;
    std::string filter;  // description|pattern pairs joined by '|'
    std::string defaultExtension;
    std::string initialDir;  // may be empty
    std::string fileName;    // proposed file name, possibly a full path; may be empty
};

class FileUi {
public:
    virtual ~FileUi() = default;
    // Shows the dialog; the chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
    // The platform's error box, for input and output failures.
    virtual void ShowError(const std::string& message) = 0;
    // Lets pending window events be processed (repaints after a dialog closed).
    virtual void ProcessEvents() {}
};

// The dialogs of the file and image commands, without their starting directory and name.
FileDialogRequest ProgramLoadDialog();
FileDialogRequest ProgramSaveDialog();
FileDialogRequest PCodeSaveDialog();
FileDialogRequest OptionsLoadDialog();
FileDialogRequest OptionsSaveDialog();
FileDialogRequest ImageSaveDialog();

}  // namespace velkor

#include "files/file_ui.h"

namespace velkor {
namespace {

constexpr const char* kProgramFilter = "Veravu Vavidaru Duru (*.tgj)|*.tgj|All files (*.*)|*.*";
constexpr const char* kPCodeFilter =
    "Turtle Graphics Compiled PCode (*.tgc)|*.tgc|All files (*.*)|*.*";
constexpr const char* kOptionsFilter = "Turtle Graphics Options (*.tgo)|*.tgo|All files (*.*)|*.*";

FileDialogSpec Dialog(FileDialogKind kind, const char* title, const char* filter, const char* ext) {
    FileDialogSpec spec;
    spec.kind = kind;
    spec.title = title;
    spec.filter = filter;
    spec.defaultExtension = ext;
    return spec;
}

}  // namespace

FileDialogSpec ProgramLoadDialog() {
    return Dialog(FileDialogKind::kOpen, "Load Program", kProgramFilter, "tgj");
}
FileDialogSpec ProgramSaveDialog() {
    return Dialog(FileDialogKind::kSave, "Save Program", kProgramFilter, "tgj");
}
FileDialogSpec PCodeSaveDialog() {
    return Dialog(FileDialogKind::kSave, "Save Compiled PCode", kPCodeFilter, "tgc");
}
FileDialogSpec OptionsLoadDialog() {
    return Dialog(FileDialogKind::kOpen, "Load Options", kOptionsFilter, "tgo");
}
FileDialogSpec OptionsSaveDialog() {
    return Dialog(FileDialogKind::kSave, "Save Options", kOptionsFilter, "tgo");
}

}  // namespace velkor

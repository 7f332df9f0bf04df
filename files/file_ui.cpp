/*
 * Builds the dialog requests for the program, PCode, options and image commands. Each request
 * pairs an open or save kind with a title, a filter of description and pattern pairs, and a
 * default extension. The commands then fill in the starting folder and the proposed name before
 * passing the request to FileUi::ChooseFile.
 */
#include "files/file_ui.h"

namespace velkor {
namespace {

constexpr const char* kProgramFilter = "Veravu Vavidaru Duru (*.tgj)|*.tgj|All files (*.*)|*.*";
constexpr const char* kPCodeFilter =
    "Turtle Graphics Compiled PCode (*.tgc)|*.tgc|All files (*.*)|*.*";
constexpr const char* kOptionsFilter = "Turtle Graphics Options (*.tgo)|*.tgo|All files (*.*)|*.*";
constexpr const char* kImageFilter =
    "Bitmaps (*.bmp)|*.bmp|PNG images (*.png)|*.png|SVG drawings (*.svg)|*.svg|All files (*.*)|*.*";

// initialDir and fileName stay empty here; each caller sets them from the names it remembers.
FileDialogRequest Dialog(FileDialogKind kind, const char* title, const char* filter, const char* ext) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.filter = filter;
    request.defaultExtension = ext;
    return request;
}

}  // namespace

FileDialogRequest ProgramLoadDialog() {
    return Dialog(FileDialogKind::kOpen, "Load Program", kProgramFilter, "tgj");
}
FileDialogRequest ProgramSaveDialog() {
    return Dialog(FileDialogKind::kSave, "Save Program", kProgramFilter, "tgj");
}
FileDialogRequest PCodeSaveDialog() {
    return Dialog(FileDialogKind::kSave, "Save Compiled PCode", kPCodeFilter, "tgc");
}
FileDialogRequest OptionsLoadDialog() {
    return Dialog(FileDialogKind::kOpen, "Load Options", kOptionsFilter, "tgo");
}
FileDialogRequest OptionsSaveDialog() {
    return Dialog(FileDialogKind::kSave, "Save Options", kOptionsFilter, "tgo");
}
FileDialogRequest ImageSaveDialog() {
    // Bitmap is the default extension even though PNG and SVG are offered too.
    return Dialog(FileDialogKind::kSave, "Save Image", kImageFilter, "bmp");
}

}  // namespace velkor

// The help commands: the help file "Velkor.hlp" in the program's directory
// (or the install prefix's share folder), shown in the help viewer at its
// contents or at a named topic.
#include "editor/program_editor.h"
#include "examples/help_file.h"
#include "files/shared_files.h"
#include "ui/help/help_viewer.h"
#include "ui/turt_form.h"

namespace velkor::ui {

void TTurtForm::OpenHelpTopic(const std::string& topic) {
    // One viewer window serves every help command, so Back keeps its pages.
    if (!helpViewer_) helpViewer_ = new THelpViewer(FindSharedFile(programEditor_->progDir, kHelpFileName), this);
    helpViewer_->ShowTopic(topic);
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

}  // namespace velkor::ui

// Where the dialogs start and where "Default.tgo" lives: the program's own
// directory when the user may write there, otherwise the user's documents
// and configuration folders (and the site-wide configuration folders for a
// "Default.tgo" the user has not saved).
#include <QDir>
#include <QStandardPaths>

#include "editor/program_editor.h"
#include "files/file_io.h"
#include "files/options_file.h"
#include "ui/turt_form.h"

namespace velkor::ui {
namespace {

UserFolders DesktopUserFolders() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir(documents).exists()) documents = QDir::homePath();
    return {(documents + "/").toStdString(),
            VelkorConfigFolder(qgetenv("XDG_CONFIG_HOME").constData(), qgetenv("HOME").constData()),
            VelkorSiteConfigFolders(qgetenv("XDG_CONFIG_DIRS").constData())};
}

}  // namespace

void TTurtForm::SetUpStartFolders() {
    const UserFolders user = args_.userFolders.documents.empty() ? DesktopUserFolders() : args_.userFolders;
    const WritableCheck writable = args_.writable ? args_.writable : WritableCheck(IsWritableDirectory);
    startFolders_ = ChooseStartFolders(programEditor_->progDir, user, writable,
                                       [](const std::string& dir) { return FileExists(DefaultOptionsPath(dir)); });
    programEditor_->userDialogDir = startFolders_.dialogDir;
    // The proposed options folder exists, so saving there just works.
    if (startFolders_.optionsSaveDir != programEditor_->progDir)
        QDir().mkpath(QString::fromStdString(startFolders_.optionsSaveDir));
}

}  // namespace velkor::ui

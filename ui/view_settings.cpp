#include "ui/view_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "files/settings.h"
#include "files/user_folders.h"

namespace velkor::ui {

namespace {

constexpr const char* kViewFileName = "/view.ini";

// Velkor's one configuration folder, where "Default.tgo" is saved too.
QString ViewFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + kConfigFolderName +
           kViewFileName;
}

// Earlier versions kept the file in a folder named after the application
// ("Velkor", beside "velkor"): it moves once into the one folder, and the
// old folder goes when nothing else is left in it.
void MoveFromOldFolder(const QString& file) {
    const QString oldDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString oldFile = oldDir + kViewFileName;
    if (QFile::exists(file) || !QFile::exists(oldFile)) return;
    if (QFileInfo(oldFile).canonicalFilePath() == QFileInfo(file).canonicalFilePath()) return;
    QDir().mkpath(QFileInfo(file).path());
    if (QFile::rename(oldFile, file)) QDir().rmdir(oldDir);
}

QSettings Store() {
    const QString file = ViewFile();
    MoveFromOldFolder(file);
    return QSettings(file, QSettings::IniFormat);
}
}  // namespace

// A value edited by hand into nonsense reads as the default.
void LoadViewSettings(Settings& settings) {
    const QSettings store = Store();
    settings.canvasFills = store.value("canvasFills", false).toBool();
    bool number = false;
    const int step = store.value("zoomStep", 0).toInt(&number);
    settings.zoomStep = number ? step : 0;
}

void StoreViewSettings(const Settings& settings) {
    QSettings store = Store();
    store.setValue("canvasFills", settings.canvasFills);
    store.setValue("zoomStep", settings.zoomStep);
}

}  // namespace velkor::ui

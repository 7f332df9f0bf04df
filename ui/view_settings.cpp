#include "ui/view_settings.h"

#include <QSettings>
#include <QStandardPaths>

#include "files/settings.h"

namespace velkor::ui {

namespace {
QSettings Store() {
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/view.ini",
                     QSettings::IniFormat);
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

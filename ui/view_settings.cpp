#include "ui/view_settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace velkor::ui {

namespace {
QSettings Store() {
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/view.ini",
                     QSettings::IniFormat);
}
}  // namespace

// A value edited by hand into nonsense reads as the default.
ViewSettings LoadViewSettings() {
    const QSettings store = Store();
    ViewSettings settings;
    settings.canvasFills = store.value("canvasFills", false).toBool();
    bool number = false;
    const int step = store.value("zoomStep", 0).toInt(&number);
    settings.zoomStep = number ? step : 0;
    return settings;
}

void StoreViewSettings(const ViewSettings& settings) {
    QSettings store = Store();
    store.setValue("canvasFills", settings.canvasFills);
    store.setValue("zoomStep", settings.zoomStep);
}

}  // namespace velkor::ui

/*
 * Sets only Qt's application name, leaving the display name unset.
 */
#include "ui/app_identity.h"

#include <QApplication>

namespace velkor::ui {

void NameApplication() { QApplication::setApplicationName("Velkor"); }

}  // namespace velkor::ui

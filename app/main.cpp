// Velkor's start-up: the application object, the main window (which loads
// "Default.tgo" and notes a program named on the command line), the event
// loop.
#include <QApplication>

#include "ui/app_identity.h"
#include "ui/turt_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velkor::ui::NameApplication();
    velkor::ui::StartupArgs args;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) args.programArg = arguments.at(1).toStdString();
    velkor::ui::TTurtForm form(args);
    form.show();
    return QApplication::exec();
}

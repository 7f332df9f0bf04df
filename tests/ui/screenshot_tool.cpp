// Makes docs/screenshot.png: opens an illustrative program in the window,
// runs it, and saves a picture of the whole window. Run it under a display
// (xvfb-run works): ui_screenshot OUT.png [example number]
#include <QApplication>
#include <QTimer>

#include "ui/turt_form.h"
#include "ui_test_support.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = argv[1];
    const int example = argc > 2 ? QString(argv[2]).toInt() : 13;
    velkor::ui::TTurtForm form;
    form.show();
    int status = 1;
    QTimer::singleShot(300, [&] {
        form.OpenBuiltin(example);
        status = velkor::ui::test::RunAndSaveWindow(form, out) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}

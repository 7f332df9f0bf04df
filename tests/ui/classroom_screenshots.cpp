// Makes the README's classroom pictures: the program text in colour with an
// error marked where it is, and a canvas that fills a large window. Run it
// under a display (xvfb-run works): ui_classroom_screenshots OUTDIR
#include <QAction>
#include <QApplication>
#include <QTimer>

#include "editor/editor_lines.h"
#include "ui/editor_area.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui_test_support.h"

using velkor::ui::test::ModalAnswerer;
using velkor::ui::test::RunAndSaveWindow;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString dir = argv[1];
    int status = 0;
    velkor::ui::TTurtForm form;
    form.show();
    QTimer::singleShot(300, [&] {
        // A method with a mistake: "side" misspelt in a call.
        form.OpenBuiltin(5);
        form.Editor().Lines().SetLineText(10, "   forward(sidee);");
        {
            ModalAnswerer closeErrorDialog([](QWidget*) {});  // so that the run can report
            status |= RunAndSaveWindow(form, dir + "/classroom-error.png") ? 0 : 1;
        }

        form.Menus().Item(velkor::ui::MenuId::MenuCanvasFills)->trigger();
        form.Menus().Item(velkor::ui::MenuId::MenuZoomIn)->trigger();
        form.resize(1440, 960);
        form.OpenBuiltin(13);
        status |= RunAndSaveWindow(form, dir + "/classroom-canvas.png") ? 0 : 2;
        // Back to the design settings, for whoever starts Velkor next here.
        form.Menus().Item(velkor::ui::MenuId::MenuCanvasFills)->trigger();
        form.Menus().Item(velkor::ui::MenuId::MenuZoomNormal)->trigger();
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}

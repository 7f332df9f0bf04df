// A whole program typed key by key into the window's line editor, then
// saved and run: the file holds the typed lines and the turtle drew them.
// Then a second program after Ctrl+Ins, a tab click, and Ctrl+I on a block
// dragged with the mouse, all typed into the window as a learner would.
// Then F11 over a drawing and Shift+F5 back: the canvas goes back too.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "editor/program_editor.h"
#include "files/file_commands.h"
#include "raster/raster_surface.h"
#include "ui/app_identity.h"
#include "ui/editing/turtle_grid.h"
#include "ui/editor_area.h"
#include "ui/stepper.h"
#include "ui/run_control.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/turtle_labels.h"
#include "ui/window_run_host.h"

namespace velkor::ui {

// Keys as the windowing system delivers them: to the window's focus.
void TypeInto(QWindow* window, const QString& text) {
    // Each character becomes one press and release of its Latin-1 key, sent to the window rather
    // than to a widget. The window then passes it to whichever widget holds the focus, just as
    // keys from the windowing system arrive.
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// Each slot builds its own TTurtForm on the stack. Nothing typed, drawn or saved in one slot is
// seen by the next.
class TypedProgramTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first slot and before any TTurtForm is built.
    void initTestCase() { NameApplication(); }

    void typeSaveAndRun() {
        TTurtForm form;
        form.show();
        const bool active = QTest::qWaitForWindowActive(&form);
        Q_UNUSED(active);
        // The grid is found by its object name. A null here means no child of the form carries
        // that name, and every key below would go nowhere.
        auto* grid = form.findChild<TurtleGrid*>("TurtleGrid");
        QVERIFY(grid != nullptr);
        grid->setFocus();

        const QStringList program = {"Program Corner", "{", " void main()", " {", "  forward(300);",
                                     "  right(90);", "  forward(300);", " }", "}"};
        // A Return goes before every line but the first, so nine lines take eight Returns and
        // leave no empty line at the end. That is why LineCount must equal program.size(). The
        // exact text comparison below also shows that typed leading spaces stay as typed.
        for (int i = 0; i < program.size(); ++i) {
            if (i > 0) QTest::keyClick(grid, Qt::Key_Return);
            QTest::keyClicks(grid, program[i]);
        }
        const EditorLines& lines = form.TheProgramEditor().lines();
        QCOMPARE(lines.LineCount(), static_cast<int>(program.size()));
        // Editor lines are numbered from 1, so line i + 1 holds program[i].
        for (int i = 0; i < program.size(); ++i) QCOMPARE(QString::fromStdString(lines.LineText(i + 1)), program[i]);

        // The folder and the saved file are removed when dir goes out of scope at the end of the
        // slot.
        QTemporaryDir dir;
        const QString path = dir.filePath("corner.tgj");
        QVERIFY(form.Files().SaveProgramFile(path.toStdString(), false));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is split on '\n' and each '\r' is dropped, so either line ending compares
        // equal. The single empty entry after a final newline is removed.
        QStringList saved = QString::fromLatin1(file.readAll()).split('\n');
        for (QString& line : saved) line.remove('\r');
        if (!saved.isEmpty() && saved.back().isEmpty()) saved.removeLast();
        QCOMPARE(saved, program);
        // A successful save leaves the editor unmodified.
        QVERIFY(!form.TheProgramEditor().IsModified());

        // copy() makes a deep copy, so painting during the run cannot change the picture kept as
        // before.
        const QImage before = form.Surface().image().copy();
        form.Runs().RunProgram();
        // The run can go on after RunProgram returns. The slot therefore polls Running for up to
        // ten seconds before looking at the surface.
        QVERIFY(QTest::qWaitFor([&form] { return !form.Runs().Running(); }, 10000));
        // Only checks that something was drawn, not which pixels changed.
        QVERIFY(form.Surface().image() != before);
    }

    void newProgramTabClickAndIndentTypedIntoTheWindow() {
        TTurtForm form;
        form.show();
        form.activateWindow();
        // Unlike typeSaveAndRun, a window that never becomes active fails the test here. Every key
        // below goes through the window and depends on that.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWindow* window = form.windowHandle();
        const EditorLines& lines = form.TheProgramEditor().lines();

        TypeInto(window, "first");  // the editor has the focus at start-up
        QCOMPARE(lines.LineText(1), std::string("first"));
        QTest::keyClick(window, Qt::Key_Insert, Qt::ControlModifier);
        TypeInto(window, "second");
        QCOMPARE(form.TheProgramEditor().currentSlot(), 2);
        QCOMPARE(lines.LineText(1), std::string("second"));

        QTabBar* tabs = form.Editor().PageControl()->tabBar();
        // The tab's centre is given in tab bar coordinates. It is mapped to form coordinates
        // because the click is sent to the window.
        QTest::mouseClick(window, Qt::LeftButton, {}, tabs->mapTo(&form, tabs->tabRect(0).center()));
        QCOMPARE(form.TheProgramEditor().currentSlot(), 1);
        QTest::keyClick(window, Qt::Key_End);
        TypeInto(window, "!");
        QTest::keyClick(window, Qt::Key_Return);
        TypeInto(window, "next");
        QCOMPARE(lines.Texts(), (std::vector<std::string>{"first!", "next"}));

        auto* grid = form.findChild<TurtleGrid*>("TurtleGrid");
        const auto rowPoint = [&](int line) {
            const QPoint inGrid(120, (line - lines.TopLine()) * grid->RowHeight() + grid->RowHeight() / 2);
            return grid->viewport()->mapTo(&form, inGrid);
        };
        QTest::mousePress(window, Qt::LeftButton, {}, rowPoint(1));
        QTest::mouseMove(window, rowPoint(2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, rowPoint(2));
        QCOMPARE(lines.BlockFirst(), 1);
        QCOMPARE(lines.BlockLast(), 2);
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(lines.Texts(), (std::vector<std::string>{" first!", " next"}));
        QAction* undo = form.Menus().Item(MenuId::MenuEditUndo);
        // The Undo item names the last edit and its line range.
        QCOMPARE(undo->text(), QString("Undo: Indent lines 1-2"));
        QVERIFY(undo->isEnabled());
    }

    void stepBackOverADrawing() {
        TTurtForm form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWindow* window = form.windowHandle();
        const QStringList program = {"Program Steps", "{", " void main()", " {", "  forward(100);",
                                     "  right(90);", "  forward(100);", "  right(90);", " }", "}"};
        // The program is typed through the window, so the editor must hold the focus from
        // start-up.
        for (int i = 0; i < program.size(); ++i) {
            if (i > 0) QTest::keyClick(window, Qt::Key_Return);
            TypeInto(window, program[i]);
        }
        const auto stopped = [&form] { return form.Runs().Stopped(); };
        std::vector<QImage> pictures;
        std::vector<QString> places;
        const TurtleStatusStrip& strip = *form.StatusStrip();
        const auto place = [&] { return strip.TurtXLbl()->text() + " " + strip.TurtYLbl()->text() + " " +
                                        strip.TurtDirLbl()->text(); };
        // Each F11 runs to the next stop and waits until the run has stopped. pictures[k] and
        // places[k] then belong to the stop at line k + 5.
        for (int line = 5; line <= 8; ++line) {
            QTest::keyClick(window, Qt::Key_F11);
            QVERIFY(QTest::qWaitFor(stopped, 10000));
            QCOMPARE(form.Stepping().StoppedLine(), line);
            pictures.push_back(form.Surface().image().copy());
            places.push_back(place());
        }
        QVERIFY(pictures[3] != pictures[1]);  // both lines drawn
        for (int stop = 2; stop >= 1; --stop) {
            QTest::keyClick(window, Qt::Key_F5, Qt::ShiftModifier);
            QCOMPARE(form.Stepping().StoppedLine(), stop + 5);
            QCOMPARE(place(), places[static_cast<std::size_t>(stop)]);
            QVERIFY(form.Surface().image() == pictures[static_cast<std::size_t>(stop)]);
        }
        QCOMPARE(place(), QString("500 400 0"));
        // A look at the window as it stands (when a folder for it is named).
        const QString shots = qEnvironmentVariable("VELKOR_TEST_SCREENSHOTS");
        // The picture is saved only when the environment variable names a folder.
        if (!shots.isEmpty()) QVERIFY(form.grab().save(shots + "/stepped_back.png"));
        QTest::keyClick(window, Qt::Key_F11);
        QVERIFY(QTest::qWaitFor(stopped, 10000));
        QVERIFY(form.Surface().image() == pictures[2]);
    }

    // What the window manager shows as the window's name.
    void windowTitleAlone() {
        // xprop reads properties of an X window, so other platforms skip this slot.
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X server");
        TTurtForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QProcess xprop;
        // The window is found by its native id, and only the named property is printed.
        xprop.start("xprop", {"-id", QString::number(form.winId()), "_NET_WM_NAME"});
        // A run that does not finish within five seconds skips the slot rather than failing it.
        if (!xprop.waitForFinished(5000)) QSKIP("xprop is not available");
        const QString name = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        QCOMPARE(name, QString("_NET_WM_NAME(UTF8_STRING) = \"Velkor Programming System\""));

        // The window's class is the one the desktop entry's StartupWMClass
        // names, so the desktop ties the window to its menu entry.
        xprop.start("xprop", {"-id", QString::number(form.winId()), "WM_CLASS"});
        QVERIFY(xprop.waitForFinished(5000));
        const QString windowClass = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        // WM_CLASS holds an instance name and then a class name. Only the class, the last quoted
        // string, is checked.
        QVERIFY2(windowClass.endsWith(", \"Velkor\""), qPrintable(windowClass));
    }
};

}  // namespace velkor::ui

QTEST_MAIN(velkor::ui::TypedProgramTest)
#include "typed_program_test.moc"

// Watching a run in the window with the debugger keys: F11 steps through the
// lines, F9 sets a breakpoint at the caret's line and F5 runs to it,
// Shift+F5 steps back to exactly what an earlier stop showed; breakpoints
// changed while stopped count when the run goes on; any change of the
// program, STOP or Halt program while stopped ends the run.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/program_editor.h"
#include "raster/raster_surface.h"
#include "raster/svg_writer.h"
#include "ui/analysis_pages.h"
#include "ui/canvas_view.h"
#include "ui/editing/autoformat_dlg.h"
#include "ui/editing/edit_commands.h"
#include "ui/qt_file_ui.h"
#include "ui/run_control.h"
#include "ui/stepper.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"
#include "ui/turt_form.h"
#include "ui/turtle_labels.h"
#include "ui/variables_window.h"
#include "ui/window_run_host.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

namespace {

// The program's lines are numbered from 1 at its "Program" header, as the trailing comments show.
// The loop runs three times with size 10, 20 and 40. The Y label checks below fall by each
// forward's distance: 490 after forward(10), 470 after forward(20), and 430 once all three have
// drawn 70 in total.
const QStringList kLoop = {"Program Loop",        // 1
                           "{",                   // 2
                           "  void main()",       // 3
                           "  {",                 // 4
                           "    int size = 10;",  // 5
                           "    int i;",          // 6
                           "    for (i = 1; i <= 3; i++)",
                           "    {",               // 8
                           "      forward(size);",
                           "      size = size * 2;",
                           "    }",               // 11
                           "  }",                 // 12
                           "}"};

// Draws at several depths of recursion, changing the pen as it goes.
const QStringList kTriangles = {"Program Triangles",
                                "{",
                                "  void triangle(int size)",
                                "  {",
                                "    int side;",
                                "    if (size >= 80)",
                                "    {",
                                "      for (side = 1; side <= 3; side++)",
                                "      {",
                                "        triangle(size / 2);",
                                "        thickness(side);",
                                "        forward(size);",
                                "        right(120);",
                                "      }",
                                "    }",
                                "  }",
                                "",
                                "  void main()",
                                "  {",
                                "    colour(red);",
                                "    triangle(240);",
                                "  }",
                                "}"};

// Everything a stop shows: the canvas (the bitmap, the widget and the
// shapes an SVG file holds), the turtle, the stopped line and the variables.
struct StopView {
    // The drawing surface's pixels. copy() detaches the snapshot, so later drawing cannot change a
    // stored stop.
    QImage bitmap;
    // The canvas widget as grabbed on screen, which can differ from the surface if the widget is
    // not repainted.
    QImage shown;
    // The picture written as an SVG document, compared as exact text.
    std::string svg;
    // X, Y, direction and thickness label texts, in that order.
    QStringList labels;
    // The stopped program line; 0 means no stop, as VerifyEndedAsEdited expects.
    int line = 0;
    // Every variable table cell, row by row, followed by the variables window's status text.
    QStringList variables;
};

}  // namespace

// Each slot starts from init with a fresh shown window holding kLoop, with focus on the current
// tab's grid. cleanup destroys it, so no run, breakpoint or edit carries over.
class DebugTest : public QObject {
    Q_OBJECT

private:
    // Owned here and rebuilt for every test so that each slot sees a window in its start-up state.
    std::unique_ptr<TTurtForm> form_;

    // The current tab's TurtleGrid, found afresh each call, so after New or Load it is the grid of
    // whatever tab is in front. findChild yields null if the page has none.
    QWidget* Grid() { return form_->Editor().PageControl()->currentWidget()->findChild<TurtleGrid*>(); }
    // Delivers the key straight to the grid widget, so F5, F9 and F11 reach the editor's key
    // handling without depending on window activation.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Grid(), static_cast<Qt::Key>(key), modifiers);
    }
    // The editor's caret line, which the debugger moves to each stop.
    int CurrentLine() { return form_->TheProgramEditor().lines().CurrentLine(); }
    // Column 1 holds a variable's name and column 2 its value. An empty QString means the name is
    // not listed, which the tests use for a local not yet in scope.
    QString Value(const QString& name) {
        QTableWidget* table = form_->Variables()->Table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 1)->text() == name) return table->item(row, 2)->text();
        return {};
    }

    // Captures everything CompareViews checks at the current stop, so a stop reached by stepping
    // back can be compared with the same stop reached forward.
    StopView View() {
        StopView view;
        view.bitmap = form_->Surface().image().copy();
        view.shown = form_->AnalysisPageControl()->Canvas()->grab().toImage();
        view.svg = velkor::SvgDocument(form_->Picture());
        const TurtleStatusStrip& strip = *form_->StatusStrip();
        view.labels = {strip.TurtXLbl()->text(), strip.TurtYLbl()->text(), strip.TurtDirLbl()->text(),
                       strip.TurtThicknessLbl()->text()};
        view.line = form_->Stepping().StoppedLine();
        QTableWidget* table = form_->Variables()->Table();
        // Every cell goes in, not only names and values, so any column that fails to restore shows
        // up.
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                view.variables << table->item(row, column)->text();
        view.variables << form_->Variables()->Status()->text();
        return view;
    }
    // The stop index is put into each message so a failure names the stop. The line is checked
    // first because a wrong stop makes all later differences noise.
    static void CompareViews(const StopView& seen, const StopView& expected, std::size_t stop) {
        const QByteArray where = QByteArray("at stop ") + QByteArray::number(static_cast<qulonglong>(stop));
        QVERIFY2(seen.line == expected.line, where);
        QCOMPARE(seen.labels, expected.labels);
        QCOMPARE(seen.variables, expected.variables);
        QVERIFY2(seen.svg == expected.svg, where + " (SVG)");
        QVERIFY2(seen.bitmap == expected.bitmap, where + " (bitmap)");
        QVERIFY2(seen.shown == expected.shown, where + " (canvas shown)");
    }
    // True once the run is stopped or has ended. Callers check Stopped() afterwards to tell the
    // two apart.
    bool StoppedOrOver() {
        return WaitUntil([&] { return form_->Runs().Stopped() || !form_->Runs().Running(); });
    }
    void StopAtFirstLine() {
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
    }
    // The state a stopped run must be left in after an edit: not running, the button back to RUN,
    // no stopped line, and the status text telling why.
    void VerifyEndedAsEdited() {
        QVERIFY(!form_->Runs().Running());
        QCOMPARE(form_->RunBtn()->text(), QString("RUN"));
        QCOMPARE(form_->Stepping().StoppedLine(), 0);
        QCOMPARE(form_->Variables()->Status()->text(), QString("The program was edited, so its run has ended."));
    }

private slots:
    // The window must be exposed and active before keys are sent. SetProgram replaces the blank
    // start-up program with kLoop.
    void init() {
        form_ = std::make_unique<TTurtForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        SetProgram(*form_, kLoop);
        // Puts focus on the grid that Key sends to, as when a user clicks into the editor.
        Grid()->setFocus();
    }
    // Destroying the form also ends any run still stopped.
    void cleanup() { form_.reset(); }

    void f11HighlightsTheLinesInOrder() {
        QVERIFY(Grid() != nullptr);
        std::vector<int> lines;
        for (int step = 0; step < 9; ++step) {
            Key(Qt::Key_F11);
            QVERIFY(WaitUntil([&] { return form_->Runs().Stopped() || !form_->Runs().Running(); }));
            lines.push_back(form_->Stepping().StoppedLine());
            // The caret must follow each stop, and the button shows STOP while the run stands
            // still.
            QCOMPARE(CurrentLine(), form_->Stepping().StoppedLine());
            QCOMPARE(form_->RunBtn()->text(), QString("STOP"));
        }
        // Main's header is no stop; the loop body's closing brace holds the
        // jump back to the loop's head.
        QCOMPARE(lines, (std::vector<int>{5, 7, 9, 10, 11, 7, 9, 10, 11}));
        QCOMPARE(Value("size"), QString("40"));
        QCOMPARE(Value("i"), QString("2"));
        // forward(10) and forward(20) have both run by this stop.
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("470"));  // after forward(10), forward(20)
        QVERIFY(form_->Variables()->isVisible());
        // Step back shows the stops before, with their values and canvas.
        Key(Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(form_->Stepping().StoppedLine(), 10);
        QCOMPARE(CurrentLine(), 10);
        QCOMPARE(Value("size"), QString("20"));
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("470"));
        Key(Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(form_->Stepping().StoppedLine(), 9);
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("490"));
    }

    // A local shows "(not set)" until its statement has run, also in a
    // second run whose frame holds the first run's values, and again after
    // stepping back over its store.
    void aLocalNotYetSetShowsSo() {
        // The second pass repeats the whole check in a fresh run started by F11 after the first
        // run has ended.
        for (int run = 0; run < 2; ++run) {
            StopAtFirstLine();
            QCOMPARE(form_->Stepping().StoppedLine(), 5);
            QCOMPARE(Value("size"), QString("(not set)"));
            // At the first stop i is not yet in scope, so Value finds no row and returns an empty
            // string.
            QCOMPARE(Value("i"), QString());  // declared below: not in scope yet
            Key(Qt::Key_F11);
            QVERIFY(StoppedOrOver());
            QCOMPARE(form_->Stepping().StoppedLine(), 7);
            QCOMPARE(Value("size"), QString("10"));
            QCOMPARE(Value("i"), QString("(not set)"));
            Key(Qt::Key_F11);
            QVERIFY(StoppedOrOver());
            QCOMPARE(form_->Stepping().StoppedLine(), 9);
            QCOMPARE(Value("i"), QString("1"));
            Key(Qt::Key_F5, Qt::ShiftModifier);
            QCOMPARE(form_->Stepping().StoppedLine(), 7);
            QCOMPARE(Value("i"), QString("(not set)"));
            // F5 with no breakpoints runs on to the end. The wait makes sure the next pass's F11
            // starts a new run.
            Key(Qt::Key_F5);  // no breakpoints: on to the end
            QVERIFY(WaitUntil([&] { return !form_->Runs().Running(); }));
        }
    }

    // Every stop of a recursive drawing, forward and then back again: each
    // step back shows exactly what the forward run showed there.
    void stepBackRestoresEveryStop() {
        // triangle(240) recurses through triangle(120) to triangle(60), which draws nothing
        // because 60 < 80. Thickness and position change between many stops.
        SetProgram(*form_, kTriangles);
        Grid()->setFocus();
        // The first run counts the stops; the second, over the first one's
        // picture, keeps what each stop shows, up to the last one.
        std::size_t stops = 0;
        // The first F11 starts the run. Each further F11 that lands on a stop adds one; the press
        // that ends the run is not counted.
        Key(Qt::Key_F11);
        while (StoppedOrOver() && form_->Runs().Stopped()) {
            ++stops;
            Key(Qt::Key_F11);
        }
        // A lower bound that makes sure the recursion produced plenty of stops to walk back
        // through.
        QVERIFY(stops > 40);
        std::vector<StopView> forward;
        // F11 after the first run ended starts a second run. Each of its stops is recorded, and
        // the last recorded view is taken at the last stop before the end.
        for (std::size_t stop = 0; stop < stops; ++stop) {
            Key(Qt::Key_F11);
            QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
            forward.push_back(View());
        }
        // Something was drawn, and the first and last bitmaps differ, so stepping back has pixels
        // to restore.
        QVERIFY(forward.back().svg.find("<line") != std::string::npos);
        QVERIFY(forward.front().bitmap != forward.back().bitmap);
        // Taking a view again at the last stop must match the stored one before any step back.
        CompareViews(View(), forward.back(), forward.size() - 1);
        // stop-- > 0 tests and then decrements, so the body runs for size-2 down to 0. With three
        // stops, for example, it runs for stop 1 and then stop 0.
        for (std::size_t stop = forward.size() - 1; stop-- > 0;) {
            Key(Qt::Key_F5, Qt::ShiftModifier);
            CompareViews(View(), forward[stop], stop);
            // A failed QCOMPARE inside CompareViews returns only from CompareViews, so this check
            // stops the loop from pressing on and piling up failures.
            if (QTest::currentTestFailed()) return;
        }
        // And forward again from the first stop, as before.
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        CompareViews(View(), forward[1], 1);
    }

    // A mark removed or set while the run stands still counts when it goes on.
    void breakpointsChangedWhileStoppedCount() {
        form_->TheProgramEditor().lines().SetCurrentLine(10);
        Key(Qt::Key_F9);
        Key(Qt::Key_F5);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        QCOMPARE(form_->Stepping().StoppedLine(), 10);
        Key(Qt::Key_F9);  // off again: the caret stands on the stopped line
        QVERIFY(form_->Stepping().Breakpoints().empty());
        auto* grid = static_cast<TurtleGrid*>(Grid());
        const int y = (9 - form_->TheProgramEditor().lines().TopLine()) * grid->RowHeight() + grid->RowHeight() / 2;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, y));
        QCOMPARE(form_->Stepping().Breakpoints(), (std::set<int>{9}));
        Key(Qt::Key_F5);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        QCOMPARE(form_->Stepping().StoppedLine(), 9);
        QCOMPARE(Value("size"), QString("20"));
        Key(Qt::Key_F9);
        Key(Qt::Key_F5);
        QVERIFY(WaitForRunEnd(*form_));
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("430"));
    }

    // One row per kind of change. The row's index picks the action in the switch below, so the
    // order of the names must match the cases.
    void everyChangeOfTheProgramWhileStoppedEndsTheRun_data() {
        QTest::addColumn<int>("change");
        const char* names[] = {"typing", "Paste (Ctrl+V)", "Cut", "Undo", "Redo", "Indent", "Unindent",
                               "Auto-format", "Load", "New"};
        for (int change = 0; change < static_cast<int>(std::size(names)); ++change)
            QTest::newRow(names[change]) << change;
    }
    // A program other than kLoop is written to a temporary folder for the Load row, so loading it
    // surely changes the editor's text.
    void everyChangeOfTheProgramWhileStoppedEndsTheRun() {
        QFETCH(int, change);
        QTemporaryDir folder;
        const std::string loaded = folder.filePath("Other.tgj").toStdString();
        {
            QFile file(QString::fromStdString(loaded));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Program Other\r\n{\r\n  void main()\r\n  {\r\n    forward(1);\r\n  }\r\n}\r\n");
        }
        velkor::EditorLines& lines = form_->TheProgramEditor().lines();
        if (change == 3 || change == 4) {  // something to undo, or to redo
            lines.MoveCaret(5, static_cast<int>(lines.LineText(5).size()));
            QTest::keyClicks(Grid(), " ");
            if (change == 4) Key(Qt::Key_Z, Qt::ControlModifier);
        }
        // The clipboard holds a statement for the Paste row.
        QApplication::clipboard()->setText("forward(5);\n");
        StopAtFirstLine();
        // The text before the change, so the test can prove the editor really changed.
        const std::string before = form_->TheProgramEditor().EditorLinesToText();
        switch (change) {
        case 0: QTest::keyClicks(Grid(), "x"); break;
        case 1: Key(Qt::Key_V, Qt::ControlModifier); break;
        case 2:
            lines.SelectBlock(9, 9);
            Choose(*form_, MenuId::MenuEditCut);
            break;
        case 3: Choose(*form_, MenuId::MenuEditUndo); break;
        case 4: Choose(*form_, MenuId::MenuEditRedo); break;
        case 5:
            lines.SelectBlock(5, 6);
            Choose(*form_, MenuId::Indentprogramlines1);
            break;
        case 6:
            lines.SelectBlock(5, 6);
            Choose(*form_, MenuId::MenuEditUnindent);
            break;
        // ModalAnswerer presses OK on the auto-format dialog that the menu command opens. It is
        // scoped to this case block.
        case 7: {
            ModalAnswerer ok([](QWidget* dialog) {
                if (auto* format = qobject_cast<TAutoFormatDlg*>(dialog)) format->FormatOKBtn()->click();
            });
            Choose(*form_, MenuId::MenuEditAutoformat);
            break;
        }
        case 8:
            // The chooser stands in for the file dialog and answers with the temporary file's
            // path.
            form_->FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional(loaded); });
            Choose(*form_, MenuId::MenuFileLoad);
            break;
        case 9: Choose(*form_, MenuId::MenuFileNew); break;
        }
        // The change must have altered the program text, and the run must have ended because of
        // it.
        QVERIFY(form_->TheProgramEditor().EditorLinesToText() != before);
        VerifyEndedAsEdited();
    }

    // Load and Save leave a stopped run alone while its program stays.
    void aCancelledLoadLeavesTheRunStopped() {
        StopAtFirstLine();
        form_->FileUi().SetChooser([](const velkor::FileDialogRequest&) { return std::optional<std::string>(); });
        Choose(*form_, MenuId::MenuFileLoad);
        QVERIFY(form_->Runs().Stopped());
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        QCOMPARE(form_->Stepping().StoppedLine(), 7);
    }

    // The whole stopped row stands out, not only its number.
    void theStoppedRowIsColouredAcrossTheGrid() {
        StopAtFirstLine();
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->Stepping().StoppedLine() == 7; }));
        auto* grid = static_cast<TurtleGrid*>(Grid());
        const QImage shown = grid->viewport()->grab().toImage();
        const int y = (7 - form_->TheProgramEditor().lines().TopLine()) * grid->RowHeight() + 2;
        // The colour at x = 2 is inside the line-number column. The same colour must appear past
        // the text start and at the right edge.
        const QColor stopped = shown.pixelColor(2, y);
        QCOMPARE(shown.pixelColor(shown.width() - 4, y), stopped);
        QCOMPARE(shown.pixelColor(grid->NumberColumnWidth() + 200, y), stopped);
        // QColor's HSV saturation and value range from 0 to 255, so both above 200 mean a vivid,
        // bright colour.
        QVERIFY(stopped.saturation() > 200 && stopped.value() > 200);  // a strong colour
        // The row below must not share the colour, so the mark covers one row and not the whole
        // viewport.
        QVERIFY(shown.pixelColor(shown.width() - 4, y + grid->RowHeight()) != stopped);
    }

    // Beside the main window, never over its editor or menu.
    void theVariablesWindowOpensBesideTheWindow() {
        // The first stop opens the variables window.
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        QWidget* variables = form_->Variables();
        QVERIFY(variables->isVisible());
        // pos() and the frame size give the window's outer rectangle in screen coordinates. The
        // editor and the menu bar are mapped to screen coordinates too, so the rectangles are
        // compared in one space.
        const QRect placed(variables->pos(), variables->frameGeometry().size());
        QWidget* editor = form_->Editor().PageControl();
        const QRect editorOnScreen(editor->mapToGlobal(QPoint(0, 0)), editor->size());
        QWidget* menu = form_->menuBar();
        const QRect menuOnScreen(menu->mapToGlobal(QPoint(0, 0)), menu->size());
        QVERIFY(!placed.intersects(editorOnScreen));
        QVERIFY(!placed.intersects(menuOnScreen));
    }

    // PlaceBeside(owner, size, screen) is tested without any window.
    void placeBesideGoesRightThenBelowThenToTheScreensCorner() {
        const QRect screen(0, 0, 1920, 1080);
        const QSize size(320, 360);
        const struct {
            QRect owner;
            QPoint expected;
        } cases[] = {
            {QRect(0, 0, 1200, 700), QPoint(1200, 0)},      // room on the right
            {QRect(100, 50, 1700, 600), QPoint(100, 650)},  // none: below
            {QRect(0, 0, 1800, 1000), QPoint(1600, 720)},   // neither: the corner, over the canvas side
            {QRect(-50, -20, 800, 600), QPoint(750, 0)},    // never above the screen's top
        };
        // Case one: 1200+320 fits the 1920-wide screen, so the window goes right of the owner at
        // its top. Case two: 1800+320 does not fit, so it goes below at y = 50+600 = 650, since
        // 650+360 <= 1080. Case three: neither fits, so it goes to the bottom-right corner at
        // (1920-320, 1080-360). Case four: the owner's top of -20 is clamped to 0.
        for (const auto& c : cases) QCOMPARE(PlaceBeside(c.owner, size, screen), c.expected);
    }

    void f9ThenF5StopsAtTheLine() {
        form_->TheProgramEditor().lines().SetCurrentLine(10);
        Key(Qt::Key_F9);
        QVERIFY(form_->Stepping().Breakpoints().contains(10));
        Key(Qt::Key_F5);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        QCOMPARE(form_->Stepping().StoppedLine(), 10);
        QCOMPARE(Value("size"), QString("10"));
        Key(Qt::Key_F5);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        QCOMPARE(Value("size"), QString("20"));
        // F9 again removes it: the run goes on to its end.
        Key(Qt::Key_F9);
        QVERIFY(!form_->Stepping().Breakpoints().contains(10));
    }

    // Breakpoints are kept per line number and must shift with edits above them.
    void breakpointsFollowTheirLinesAndBelongToTheirTab() {
        form_->TheProgramEditor().lines().SetCurrentLine(10);
        Key(Qt::Key_F9);
        form_->TheProgramEditor().lines().MoveCaret(5, 0);
        Key(Qt::Key_Return);  // a line inserted above
        QCOMPARE(form_->Stepping().Breakpoints(), (std::set<int>{11}));
        QCOMPARE(form_->TheProgramEditor().lines().LineText(11), std::string("      size = size * 2;"));
        form_->TheProgramEditor().lines().MoveCaret(6, 0);
        Key(Qt::Key_Backspace);  // and joined again
        QCOMPARE(form_->Stepping().Breakpoints(), (std::set<int>{10}));
        // A double-click on a line's number sets one too.
        auto* grid = static_cast<TurtleGrid*>(Grid());
        const int y = (3 - form_->TheProgramEditor().lines().TopLine()) * grid->RowHeight() + grid->RowHeight() / 2;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, y));
        QCOMPARE(form_->Stepping().Breakpoints(), (std::set<int>{3, 10}));
        // Another tab has its own.
        Choose(*form_, MenuId::MenuFileNew);
        QVERIFY(form_->Stepping().Breakpoints().empty());
    }

    void stopWhileStoppedEndsTheRun() {
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        // Clicking the button, which shows STOP while stopped, ends the run instead of resuming
        // it.
        form_->RunBtn()->click();
        QVERIFY(!form_->Runs().Running());
        QCOMPARE(form_->RunBtn()->text(), QString("RUN"));
        QCOMPARE(form_->Stepping().StoppedLine(), 0);
    }

    void haltWhileStoppedEndsTheRun() {
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->Runs().Stopped(); }));
        // Halt program from the Compile menu has the same effect as STOP.
        Choose(*form_, MenuId::MenuCompHalt);
        QVERIFY(!form_->Runs().Running());
        QCOMPARE(form_->RunBtn()->text(), QString("RUN"));
        QCOMPARE(form_->Stepping().StoppedLine(), 0);
    }
};

QTEST_MAIN(DebugTest)
#include "debug_test.moc"

// Watching a run in the window with the debugger keys: F11 steps through the
// lines, F9 sets a breakpoint at the caret's line and F5 runs to it,
// Shift+F5 steps back; editing, STOP or Halt program while stopped ends
// the run.
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "editor/program_editor.h"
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

}  // namespace

class DebugTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTurtForm> form_;

    QWidget* Grid() { return form_->Editor().PageControl()->currentWidget()->findChild<TurtleGrid*>(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Grid(), static_cast<Qt::Key>(key), modifiers);
    }
    int CurrentLine() { return form_->TheProgramEditor().lines().CurrentLine(); }
    QString Value(const QString& name) {
        QTableWidget* table = form_->Variables()->Table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 1)->text() == name) return table->item(row, 2)->text();
        return {};
    }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        SetProgram(*form_, kLoop);
        Grid()->setFocus();
    }
    void cleanup() { form_.reset(); }

    void f11HighlightsTheLinesInOrder() {
        QVERIFY(Grid() != nullptr);
        std::vector<int> lines;
        for (int step = 0; step < 9; ++step) {
            Key(Qt::Key_F11);
            QVERIFY(WaitUntil([&] { return form_->RunHost().Stopped() || !form_->Running(); }));
            lines.push_back(form_->StoppedLine());
            QCOMPARE(CurrentLine(), form_->StoppedLine());
            QCOMPARE(form_->RunBtn()->text(), QString("STOP"));
        }
        // The loop body's closing brace holds the jump back to the loop's head.
        QCOMPARE(lines, (std::vector<int>{3, 5, 7, 9, 10, 11, 7, 9, 10}));
        QCOMPARE(Value("size"), QString("20"));
        QCOMPARE(Value("i"), QString("2"));
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("470"));  // after forward(10), forward(20)
        QVERIFY(form_->Variables()->isVisible());
        // Step back shows the stop before, with its values and canvas.
        Key(Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(form_->StoppedLine(), 9);
        QCOMPARE(CurrentLine(), 9);
        QCOMPARE(Value("size"), QString("20"));
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("490"));
    }

    void f9ThenF5StopsAtTheLine() {
        form_->TheProgramEditor().lines().SetCurrentLine(10);
        Key(Qt::Key_F9);
        QVERIFY(form_->Breakpoints().contains(10));
        Key(Qt::Key_F5);
        QVERIFY(WaitUntil([&] { return form_->RunHost().Stopped(); }));
        QCOMPARE(form_->StoppedLine(), 10);
        QCOMPARE(Value("size"), QString("10"));
        Key(Qt::Key_F5);
        QVERIFY(WaitUntil([&] { return form_->RunHost().Stopped(); }));
        QCOMPARE(Value("size"), QString("20"));
        // F9 again removes it: the run goes on to its end.
        Key(Qt::Key_F9);
        QVERIFY(!form_->Breakpoints().contains(10));
    }

    void breakpointsFollowTheirLinesAndBelongToTheirTab() {
        form_->TheProgramEditor().lines().SetCurrentLine(10);
        Key(Qt::Key_F9);
        form_->TheProgramEditor().lines().MoveCaret(5, 0);
        Key(Qt::Key_Return);  // a line inserted above
        QCOMPARE(form_->Breakpoints(), (std::set<int>{11}));
        QCOMPARE(form_->TheProgramEditor().lines().LineText(11), std::string("      size = size * 2;"));
        form_->TheProgramEditor().lines().MoveCaret(6, 0);
        Key(Qt::Key_Backspace);  // and joined again
        QCOMPARE(form_->Breakpoints(), (std::set<int>{10}));
        // A double-click on a line's number sets one too.
        auto* grid = static_cast<TurtleGrid*>(Grid());
        const int y = (3 - form_->TheProgramEditor().lines().TopLine()) * grid->RowHeight() + grid->RowHeight() / 2;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, y));
        QCOMPARE(form_->Breakpoints(), (std::set<int>{3, 10}));
        // Another tab has its own.
        Choose(*form_, MenuId::MenuFileNew);
        QVERIFY(form_->Breakpoints().empty());
    }

    void editingWhileStoppedEndsTheRun() {
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->RunHost().Stopped(); }));
        QTest::keyClicks(Grid(), "x");
        QVERIFY(!form_->Running());
        QCOMPARE(form_->RunBtn()->text(), QString("RUN"));
        QVERIFY(form_->Variables()->Status()->text().contains("edited"));
    }

    void stopWhileStoppedEndsTheRun() {
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->RunHost().Stopped(); }));
        form_->RunBtn()->click();
        QVERIFY(!form_->Running());
        QCOMPARE(form_->RunBtn()->text(), QString("RUN"));
        QCOMPARE(form_->StoppedLine(), 0);
    }

    void haltWhileStoppedEndsTheRun() {
        Key(Qt::Key_F11);
        QVERIFY(WaitUntil([&] { return form_->RunHost().Stopped(); }));
        Choose(*form_, MenuId::MenuCompHalt);
        QVERIFY(!form_->Running());
        QCOMPARE(form_->RunBtn()->text(), QString("RUN"));
        QCOMPARE(form_->StoppedLine(), 0);
    }
};

QTEST_MAIN(DebugTest)
#include "debug_test.moc"

// Run control in the window: RUN, STOP and WAIT, pause with the window live,
// the error dialog for compile-time and run-time errors, the trace grid, and
// commands chosen while a program runs (between two of its slices).
#include <QAbstractItemModel>
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "machine/turtle_machine.h"
#include "ui/analysis_pages.h"
#include "ui/error_dialog.h"
#include "ui/table_model.h"
#include "ui/run_control.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/turtle_labels.h"
#include "ui/window_run_host.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

namespace {

// One line per string for SetProgram; the loop never ends by itself, so every test that uses it
// must stop the run.
const QStringList kEndless = {"Program Endless", "{", " void main()", " {", "  while (true)", "  {",
                              "   forward(1);", "   right(1);", "  }", " }", "}"};

// What a modal dialog showed, as read while it is open.
struct SeenDialog {
    QString title;
    QString label;
    QString lines;
    QString markedText;
};

// Any widget gives its title; label, lines and marked text are read only from a TErrorDlg and stay
// empty otherwise.
SeenDialog Inspect(QWidget* widget) {
    SeenDialog seen;
    seen.title = widget->windowTitle();
    if (auto* dialog = dynamic_cast<TErrorDlg*>(widget)) {
        seen.label = dialog->ErrorMsgLbl()->text();
        seen.lines = dialog->LineRichEdit()->toPlainText();
        // The characters set in bold, blue and underlined.
        QTextCursor cursor(dialog->LineRichEdit()->document());
        // Selects one character at a time and reads its format; clearSelection starts the next
        // selection at the new position, and all matching characters are joined even when they are
        // not next to each other.
        while (!cursor.atEnd()) {
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            const QTextCharFormat format = cursor.charFormat();
            if (format.fontUnderline() && format.fontWeight() == QFont::Bold && format.foreground().color() == Qt::blue)
                seen.markedText += cursor.selectedText();
            cursor.clearSelection();
        }
    }
    return seen;
}

}  // namespace

// init and cleanup give each test a fresh, shown window.
class RunTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTurtForm> form_;

    QPushButton& Run() { return *form_->RunBtn(); }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>();
        form_->show();
    }
    void cleanup() { form_.reset(); }

    void runThatFailsToCompileLeavesRun() {
        SetProgram(*form_, {"Program Broken", "{", " void main()", " {", "  forward(;", " }", "}"});
        SeenDialog seen;
        QString captionDuringCompile;
        ModalAnswerer answer([&](QWidget* dialog) {
            seen = Inspect(dialog);
            captionDuringCompile = Run().text();
        });
        Run().click();
        QCOMPARE(answer.Seen(), 1);
        QCOMPARE(captionDuringCompile, QString("WAIT"));
        QVERIFY2(seen.title.startsWith("Velkor Compiler Error (code "), qPrintable(seen.title));
        QVERIFY2(seen.label.startsWith("ERROR in line 5:  "), qPrintable(seen.label));
        QVERIFY2(seen.lines.startsWith("5    "), qPrintable(seen.lines));
        QVERIFY(!seen.markedText.isEmpty());
        QVERIFY(seen.lines.contains(seen.markedText));
        QCOMPARE(Run().text(), QString("RUN"));
    }

    void caretWaitsOnTheErrorsLineAfterOK() {
        SetProgram(*form_, {"Program Broken", "{", " void main()", " {", "  forward(10);", "  forward(;", " }", "}"});
        form_->TheProgramEditor().lines().MoveCaret(1, 3);
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));  // shortcuts go to the active window
        ModalAnswerer answer([](QWidget* dialog) {
            if (auto* errors = dynamic_cast<TErrorDlg*>(dialog)) QTest::mouseClick(errors->FormatOKBtn(), Qt::LeftButton);
        });
        QTest::keyClick(form_.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(answer.Seen(), 1);
        QCOMPARE(form_->TheProgramEditor().lines().CurrentLine(), 6);
        QCOMPARE(form_->TheProgramEditor().lines().Caret(), 0);
    }

    void runTimeErrorNamesItsLines() {
        SetProgram(*form_, {"Program Divide", "{", " void main()", " {", "  int x = 0;", "  forward(10 / x);", " }",
                            "}"});
        SeenDialog seen;
        ModalAnswerer answer([&](QWidget* dialog) { seen = Inspect(dialog); });
        Run().click();
        QVERIFY(WaitForRunEnd(*form_));
        QCOMPARE(answer.Seen(), 1);
        QCOMPARE(seen.title, QString("Velkor Run-Time Error"));
        QCOMPARE(seen.label, QString("RUN-TIME ERROR in line 6:  Division by zero"));
        QVERIFY2(seen.lines.startsWith("6      forward"), qPrintable(seen.lines));
        QVERIFY(seen.markedText.isEmpty());
        QCOMPARE(Run().text(), QString("RUN"));
    }

    // The timer presses the button every 50 ms, but only while it shows STOP, so each run is
    // stopped exactly once; the second run's canvas slot must match the slot current after the
    // first.
    void runStopAndRunAgain() {
        SetProgram(*form_, kEndless);
        int runsStopped = 0;
        // Each run is stopped by a second press once it shows "STOP".
        QTimer stopper;
        connect(&stopper, &QTimer::timeout, [&] {
            if (Run().text() == "STOP") {
                Run().click();
                ++runsStopped;
            }
        });
        stopper.start(50);
        Run().click();
        QVERIFY(WaitForRunEnd(*form_));
        QCOMPARE(runsStopped, 1);
        QCOMPARE(Run().text(), QString("RUN"));
        const int afterFirst = form_->TheProgramEditor().currentSlot();
        Run().click();
        QVERIFY(WaitForRunEnd(*form_));
        QCOMPARE(runsStopped, 2);
        QCOMPARE(Run().text(), QString("RUN"));
        QCOMPARE(form_->TheProgramEditor().canvasSlot, afterFirst);
    }

    void haltProgramStopsARun() {
        SetProgram(*form_, kEndless);
        // Fires 100 ms later, while the endless run is going, and that halt is what ends it.
        QTimer::singleShot(100, [&] { Choose(*form_, MenuId::MenuCompHalt); });
        Choose(*form_, MenuId::MenuCompRun);
        QVERIFY(WaitForRunEnd(*form_));
        QCOMPARE(Run().text(), QString("RUN"));
        Choose(*form_, MenuId::MenuCompHalt);  // no run: nothing visible changes
        QCOMPARE(Run().text(), QString("RUN"));
    }

    // With a 20 ms ticker and at least 450 ms elapsed, at least 10 ticks show the event loop went
    // on during the pause; the press at 100 ms takes effect only after the 500 ms pause's line.
    void pauseKeepsTheWindowLiveAndStopsAtItsLineEnd() {
        SetProgram(*form_, {"Program Pausing", "{", " void main()", " {", "  pause(500);", "  forward(100);", " }", "}"});
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QElapsedTimer clock;
        QTimer::singleShot(100, [&] {
            QCOMPARE(Run().text(), QString("STOP"));
            Run().click();
        });
        clock.start();
        Run().click();
        QVERIFY(WaitForRunEnd(*form_));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= 450, qPrintable(QString::number(elapsed)));
        QVERIFY2(elapsed < 3000, qPrintable(QString::number(elapsed)));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));  // events went on during the pause
        QCOMPARE(Run().text(), QString("RUN"));
        // The stop took effect at the end of the pause's line: no line was drawn.
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("500"));
    }

    // Trace is chosen before the program is set; the run grid then has 10 columns from Cycle to
    // Stack3, its first row is cycle 1 at 1.1, and the last instruction is HALT.
    void traceRowsAfterATracedRun() {
        Choose(*form_, MenuId::MenuCompTrace);
        SetProgram(*form_, {"Program Traced", "{", " void main()", " {", "  forward(100);", " }", "}"});
        Run().click();
        QVERIFY(WaitForRunEnd(*form_));
        QCOMPARE(Run().text(), QString("RUN"));
        QAbstractItemModel* trace = form_->AnalysisPageControl()->GridView(Grid::Run)->model();
        QVERIFY(trace->rowCount() >= 4);
        QCOMPARE(trace->columnCount(), 10);
        QCOMPARE(trace->headerData(0, Qt::Horizontal).toString(), QString("Cycle"));
        QCOMPARE(trace->headerData(9, Qt::Horizontal).toString(), QString("Stack3"));
        QCOMPARE(trace->index(0, 0).data().toString(), QString("1"));
        QCOMPARE(trace->index(0, 1).data().toString(), QString("1.1"));
        QStringList instructions;
        for (int row = 0; row < trace->rowCount(); ++row) instructions << trace->index(row, 2).data().toString();
        QVERIFY2(instructions.contains("FWRD"), qPrintable(instructions.join(' ')));
        QCOMPARE(instructions.last(), QString("HALT"));
        // The first seven columns stay in place when the grid scrolls sideways.
        QTableView* runGrid = form_->AnalysisPageControl()->GridView(Grid::Run);
        // The PCode page is shown so that the grid and its frozen view are visible.
        form_->AnalysisPageControl()->ShowPage(Page::PCode);
        const auto frozen = runGrid->findChildren<QTableView*>();
        QCOMPARE(frozen.size(), 1);
        QVERIFY(frozen.front()->isVisible());
        int width = 0;
        for (int c = 0; c < 7; ++c) width += runGrid->columnWidth(c);
        // The frozen view is exactly as wide as the first seven columns of the grid and hides
        // column 7 onward.
        QCOMPARE(frozen.front()->width(), width);
        QVERIFY(frozen.front()->isColumnHidden(7) && !frozen.front()->isColumnHidden(6));
        // The listing shows the same PCode.
        QVERIFY(form_->AnalysisPageControl()->GridView(Grid::Pcode)->model()->rowCount() >= 3);
    }

    // The skeleton is chosen 100 ms into the run; by the time Choose returns, the run must have
    // ended and the caption must read RUN, and the new program of nine lines comes afterwards.
    void commandsDuringARunWaitForItsEnd() {
        SetProgram(*form_, kEndless);
        bool stoppedFirst = false;
        QTimer::singleShot(100, [&] {
            Choose(*form_, MenuId::MenuFileSkeleton);
            stoppedFirst = !form_->Runs().Running() && Run().text() == "RUN";
        });
        Run().click();
        QVERIFY(WaitForRunEnd(*form_));
        QVERIFY(WaitUntil([&] { return form_->TheProgramEditor().lines().LineCount() == 9; }));
        // The run stopped first; the skeleton replaced the program afterwards.
        QVERIFY(stoppedFirst);
        QCOMPARE(form_->ProgLabel()->text(), QString("Skeleton program"));
    }

    // Compile and run are chosen during the first run; once that has happened, a second run must
    // be going, which the halt then ends.
    void compileDuringARunWaitsForItsEnd() {
        SetProgram(*form_, kEndless);
        bool wasRunning = false;
        QTimer::singleShot(100, [&] {
            wasRunning = form_->Runs().Running();
            Choose(*form_, MenuId::MenuCompComp);
            Choose(*form_, MenuId::MenuCompRun);  // a second run may not start inside the first
        });
        Run().click();
        QVERIFY(WaitUntil([&] { return wasRunning; }));
        // The first run ended before the compilation; "&Run program" then
        // started a second run, which a halt ends.
        QVERIFY(form_->Runs().Running());
        Choose(*form_, MenuId::MenuCompHalt);
        QVERIFY(WaitForRunEnd(*form_));
        QVERIFY(form_->TheCompiler().compiledOK());
    }

    // Blank is chosen every 5 ms until 20 choices have been handled, and each one made during the
    // run must find an empty evaluation stack.
    void commandsChosenDuringARunSeeTheMachineBetweenTwoLines() {
        SetProgram(*form_, kEndless);
        // Every line of the loop leaves the evaluation stack empty.
        int seen = 0;
        int betweenLines = 0;
        connect(form_->Menus().Item(MenuId::MenuOptBlank), &QAction::triggered, this, [&] {
            ++seen;
            if (form_->Runs().Running() && form_->Machine().state().stackPointer == 0) ++betweenLines;
        });
        QTimer chooser;
        connect(&chooser, &QTimer::timeout, [&] { Choose(*form_, MenuId::MenuOptBlank); });
        // Started once the run is: RUN processes events before it compiles,
        // and a choice made then sees no run yet.
        Run().click();
        chooser.start(5);
        QVERIFY(WaitUntil([&] { return seen >= 20; }));
        chooser.stop();
        QCOMPARE(betweenLines, seen);
        Choose(*form_, MenuId::MenuCompHalt);
        QVERIFY(WaitForRunEnd(*form_));
    }

    // A close 100 ms into the run must end the run before the window goes, leaving the caption
    // RUN.
    void closingDuringARunStopsItFirst() {
        SetProgram(*form_, kEndless);
        QTimer::singleShot(100, [&] { form_->close(); });
        Run().click();
        QVERIFY(WaitUntil([&] { return !form_->isVisible(); }));
        QVERIFY(!form_->Runs().Running());
        QCOMPARE(Run().text(), QString("RUN"));
    }

    // Recording an edit makes the program count as changed, so the close shows a question; it must
    // come within 2 s of the exit, long before the 20 s pause ends, and find the run already
    // ended.
    void closingDuringAPauseEndsTheRunAtOnce() {
        SetProgram(*form_, {"Program Waiting", "{", " void main()", " {", "  pause(20000);", "  forward(100);", " }",
                            "}"});
        // A modified program: the close asks "Are You Sure?" before it goes on.
        form_->TheProgramEditor().RecordStep("Edit line 5", velkor::StepKind::EDIT, "  pause(20000);", 5, 1);
        QElapsedTimer clock;
        qint64 askedAfter = -1;
        bool runningWhenAsked = true;
        ModalAnswerer answer([&](QWidget*) {
            askedAfter = clock.elapsed();
            runningWhenAsked = form_->Runs().Running();
        });
        Run().click();
        QVERIFY(WaitUntil([&] { return form_->RunHost().Pausing(); }));
        clock.start();
        Choose(*form_, MenuId::MenuFileExit);
        QVERIFY(WaitUntil([&] { return answer.Seen() == 1; }));
        QVERIFY2(askedAfter >= 0 && askedAfter < 2000, qPrintable(QString::number(askedAfter)));
        QVERIFY(!runningWhenAsked);
        QVERIFY(WaitUntil([&] { return !form_->isVisible(); }));
        QCOMPARE(Run().text(), QString("RUN"));
        // Nothing after the pause ran.
        QCOMPARE(form_->StatusStrip()->TurtYLbl()->text(), QString("500"));
    }
};

// Runs the RunTest slots, each between init and cleanup.
QTEST_MAIN(RunTest)
#include "run_test.moc"

// The error mark in the editor: after a compile-time or run-time error the
// editor shows the error's line with its lexeme underlined, until the next
// edit or compilation.
#include <QPushButton>
#include <QTest>

#include "editor/editor_lines.h"
#include "tests/ui/ui_test_support.h"
#include "ui/editing/turtle_grid.h"
#include "ui/editor_area.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

class ErrorMarkTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTurtForm> form_;
    TurtleGrid* Grid() const { return form_->findChild<TurtleGrid*>("TurtleGrid"); }
    // The marked text: the line's characters under the underline.
    QString Marked() const {
        const TurtleGrid::ErrorMark& mark = Grid()->CurrentErrorMark();
        const std::string& text = form_->Editor().Lines().LineText(mark.line);
        return QString::fromStdString(text.substr(static_cast<std::size_t>(mark.first),
                                                  static_cast<std::size_t>(mark.end - mark.first)));
    }
    // Runs the program to its end (a run goes on in slices after the click),
    // closing the error dialog it shows.
    void RunExpectingAnError() {
        ModalAnswerer answer([](QWidget*) {});
        form_->RunBtn()->click();
        QVERIFY(WaitForRunEnd(*form_));
        QCOMPARE(answer.Seen(), 1);
    }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>();
        form_->show();
    }
    void cleanup() { form_.reset(); }

    void compileErrorInASplitStatementMarksItsLexeme() {
        QStringList program = {"Program Split", "{", " void main()", " {", "  int size;", "  size = 5 *",
                               "     (3 + ;", "  forward(size);", " }", "}"};
        for (int i = 0; i < 40; ++i) program.insert(2, "  // padding");
        SetProgram(*form_, program);
        RunExpectingAnError();
        const TurtleGrid::ErrorMark& mark = Grid()->CurrentErrorMark();
        QCOMPARE(mark.line, 47);
        QCOMPARE(mark.first, 10);
        QCOMPARE(Marked(), QString(";"));
        // Scrolled to it, the caret waiting on its line.
        const velkor::EditorLines& lines = form_->Editor().Lines();
        QVERIFY(lines.TopLine() <= 47 && 47 < lines.TopLine() + Grid()->VisibleRows());
        QCOMPARE(lines.CurrentLine(), 47);
    }

    void runTimeErrorInAMethodMarksItsLine() {
        SetProgram(*form_, {"Program Divide", "{", " void step(int d)", " {", "  /* a comment */ forward(100 / d);",
                            " }", " void main()", " {", "  step(0);", " }", "}"});
        RunExpectingAnError();
        QCOMPARE(Grid()->CurrentErrorMark().line, 5);
        QVERIFY2(QString("forward(100 / d);").contains(Marked()) && !Marked().isEmpty(), qPrintable(Marked()));
    }

    // The underline falls on the operator that failed, not on the end of
    // its statement: the "/" dividing by zero inside a method, the second
    // of two; an overflow's "*" in main.
    void runTimeErrorUnderlinesTheFailingOperator_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("operatorAndRest");
        QTest::newRow("division in a method") << "  /* a comment */ forward(8 / 2 + 100 / d);" << "  step(0);"
                                               << "/ d);";
        QTest::newRow("overflow in main") << "  forward(1);" << "  step(2147483647 * 2);" << "* 2);";
    }
    void runTimeErrorUnderlinesTheFailingOperator() {
        QFETCH(QString, statement);
        QFETCH(QString, call);
        QFETCH(QString, operatorAndRest);
        SetProgram(*form_, {"Program Divide", "{", " void step(int d)", " {", statement, " }", " void main()", " {",
                            call, " }", "}"});
        RunExpectingAnError();
        const int line = statement.endsWith(operatorAndRest) ? 5 : 9;
        const QString text = line == 5 ? statement : call;
        const TurtleGrid::ErrorMark& mark = Grid()->CurrentErrorMark();
        QCOMPARE(mark.line, line);
        QCOMPARE(mark.first, static_cast<int>(text.lastIndexOf(operatorAndRest)));
        QCOMPARE(Marked(), operatorAndRest.left(1));
        QCOMPARE(form_->Editor().Lines().CurrentLine(), line);
    }

    void lexicalErrorMarksTheBadCharacters() {
        SetProgram(*form_, {"Program Bad", "{", " void main()", " {", "  forward(3.5);", " }", "}"});
        RunExpectingAnError();
        QCOMPARE(Grid()->CurrentErrorMark().line, 5);
        QCOMPARE(Marked(), QString("3."));
    }

    void anEditOrACompilationClearsTheMark() {
        const QStringList program = {"Program Bad", "{", " void main()", " {", "  forward(;", " }", "}"};
        SetProgram(*form_, program);
        RunExpectingAnError();
        QCOMPARE(Grid()->CurrentErrorMark().line, 5);
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_Space);
        QCOMPARE(Grid()->CurrentErrorMark().line, 0);

        SetProgram(*form_, program);
        RunExpectingAnError();
        QCOMPARE(Grid()->CurrentErrorMark().line, 5);
        form_->Editor().Lines().SetLineText(5, "  forward(9);");
        QCOMPARE(Grid()->CurrentErrorMark().line, 0);
        Choose(*form_, MenuId::MenuCompComp);
        QCOMPARE(Grid()->CurrentErrorMark().line, 0);
    }
};

QTEST_MAIN(ErrorMarkTest)
#include "error_mark_test.moc"

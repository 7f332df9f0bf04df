// A whole program typed key by key into the window's line editor, then
// saved and run: the file holds the typed lines and the turtle drew them.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "editor/program_editor.h"
#include "files/file_commands.h"
#include "raster/raster_surface.h"
#include "ui/editing/turtle_grid.h"
#include "ui/turt_form.h"

namespace velkor::ui {

class TypedProgramTest : public QObject {
    Q_OBJECT
private slots:
    void typeSaveAndRun() {
        TTurtForm form;
        form.show();
        const bool active = QTest::qWaitForWindowActive(&form);
        Q_UNUSED(active);
        auto* grid = form.findChild<TurtleGrid*>("TurtleGrid");
        QVERIFY(grid != nullptr);
        grid->setFocus();

        const QStringList program = {"Program Corner", "{", " void main()", " {", "  forward(300);",
                                     "  right(90);", "  forward(300);", " }", "}"};
        for (int i = 0; i < program.size(); ++i) {
            if (i > 0) QTest::keyClick(grid, Qt::Key_Return);
            QTest::keyClicks(grid, program[i]);
        }
        const EditorLines& lines = form.TheProgramEditor().lines();
        QCOMPARE(lines.LineCount(), static_cast<int>(program.size()));
        for (int i = 0; i < program.size(); ++i) QCOMPARE(QString::fromStdString(lines.LineText(i + 1)), program[i]);

        QTemporaryDir dir;
        const QString path = dir.filePath("corner.tgj");
        QVERIFY(form.Files().SaveProgramFile(path.toStdString(), false));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList saved = QString::fromLatin1(file.readAll()).split('\n');
        for (QString& line : saved) line.remove('\r');
        if (!saved.isEmpty() && saved.back().isEmpty()) saved.removeLast();
        QCOMPARE(saved, program);
        QVERIFY(!form.TheProgramEditor().IsModified());

        const QImage before = form.Surface().image().copy();
        form.RunProgram();
        QVERIFY(QTest::qWaitFor([&form] { return !form.Running(); }, 10000));
        QVERIFY(form.Surface().image() != before);
    }
};

}  // namespace velkor::ui

QTEST_MAIN(velkor::ui::TypedProgramTest)
#include "typed_program_test.moc"

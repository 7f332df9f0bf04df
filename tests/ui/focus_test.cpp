// Keys typed into the window after it shows a program land in the editor:
// at start-up and after every command that puts a program in front of the
// learner. The keys go to the window as the windowing system sends them.
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/program_editor.h"
#include "ui/editing/turtle_grid.h"
#include "ui/editor_area.h"
#include "ui/qt_file_ui.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

// Each slot builds a window whose program directory is the temporary folder, shows it and waits
// until it is active. Keys are then sent to the window handle, so focus decides which widget gets
// them.
class FocusTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<TTurtForm> form_;

    // Each character goes through the QWindow as a key click, as from the windowing system.
    // toLatin1 limits the text to plain characters.
    void Type(const QString& text) {
        for (const QChar c : text) QTest::keyClick(form_->windowHandle(), c.toLatin1());
    }

    // The typed text ends up at the editor's caret.
    void TypedTextArrives() {
        const velkor::EditorLines& lines = form_->TheProgramEditor().lines();
        std::string expected = lines.LineText(lines.CurrentLine());
        expected.insert(static_cast<std::size_t>(lines.Caret()), "xy");
        Type("xy");
        QCOMPARE(lines.LineText(lines.CurrentLine()), expected);
    }

    void Show() {
        form_->show();
        form_->activateWindow();
        // Keys sent to the window reach its focus widget only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>(StartupArgs{(dir_.path() + "/").toStdString(), "", {}, {}});
        Show();
    }
    void cleanup() { form_.reset(); }

    void atStartUp() { TypedTextArrives(); }

    void afterNewProgram() {
        Type("first");
        // Ctrl+Ins is the New shortcut, which opens a second tab, slot 2.
        QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(form_->TheProgramEditor().currentSlot(), 2);
        TypedTextArrives();
    }

    void afterATabClick() {
        Type("first");
        QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
        QTabBar* tabs = form_->Editor().PageControl()->tabBar();
        // Clicking the middle of the first tab's rectangle switches back to slot 1. The editor
        // must take the keys again, not the tab bar.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(form_->TheProgramEditor().currentSlot(), 1);
        TypedTextArrives();
    }

    void afterTheBuiltinPrograms() {
        for (MenuId item : {MenuId::MenuFileSkeleton, MenuId::MenuHelpFactory}) {
            Choose(*form_, item);
            TypedTextArrives();
        }
        // The first entry of the example programs menu is triggered directly.
        form_->Menus().Menu(MenuId::MenuHelpEgprogs)->actions().first()->trigger();
        TypedTextArrives();
    }

    void afterLoadingAProgram() {
        QFile file(dir_.path() + "/demo.tgj");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Program Demo\r\n{\r\n}\r\n");
        file.close();
        form_->FileUi().SetChooser(
            [&](const velkor::FileDialogRequest&) { return std::optional<std::string>(file.fileName().toStdString()); });
        // Ctrl+L loads through the chooser, and the program label shows the loaded file's name.
        QTest::keyClick(form_->windowHandle(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(form_->ProgLabel()->text(), QString("demo.tgj"));
        TypedTextArrives();
    }

    void afterClosingAProgram() {
        QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
        // Ctrl+Del closes the new tab, leaving slot 1 in front.
        QTest::keyClick(form_->windowHandle(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form_->TheProgramEditor().currentSlot(), 1);
        TypedTextArrives();
    }
};

QTEST_MAIN(FocusTest)
#include "focus_test.moc"

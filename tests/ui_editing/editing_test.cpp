// The line editor in a window: real key presses and mouse drags on the
// grid, the Edit menu's commands, the program tabs and the two dialogs.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "editor/block_commands.h"
#include "editor/program_editor.h"
#include "ui/editing/autoformat_dlg.h"
#include "ui/editing/edit_commands.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/sure_form.h"
#include "ui/editing/turtle_grid.h"

namespace velkor::ui {
namespace {

using Texts = std::vector<std::string>;

// Keeps every message in order, so tests can compare the full list, repeats included.
class RecordedMessages : public MessagePort {
public:
    QStringList shown;
    void ShowMessage(const std::string& text) override { shown.append(QString::fromStdString(text)); }
};

// Answers the next modal dialog by clicking a button, once it is showing.
void AnswerNextDialog(std::function<QPushButton*()> button) {
    // A zero-delay timer fires once the modal dialog's own event loop is running. If the button is
    // missing or not yet visible, the helper posts itself again and keeps retrying until it can
    // click.
    QTimer::singleShot(0, [button] {
        QPushButton* target = button();
        if (target != nullptr && target->isVisible()) {
            QTest::mouseClick(target, Qt::LeftButton);
        } else {
            AnswerNextDialog(button);
        }
    });
}

// A window with the Edit menu, the program tabs and the grid.
struct EditingWindow {
    // Builds a bare window in place of the main form. Each Edit action gets an object name so that
    // Action() can find it, and EditCommands is handed the menu and actions in a fixed order.
    // Messages go to the recorder so tests can read them.
    EditingWindow() {
        window.resize(420, 600);
        auto* bar = new QMenuBar(&window);
        QMenu* edit = bar->addMenu("&Edit");
        edit->setObjectName("MenuEdit");
        const std::pair<const char*, const char*> items[] = {
            {"MenuEditUndo", "Ctrl+Z"},   {"MenuEditRedo", "Ctrl+Y"},       {"MenuEditCut", "Ctrl+X"},
            {"MenuEditCopy", "Ctrl+C"},   {"MenuEditPaste", "Ctrl+V"},      {"MenuEditOver", "Ctrl+B"},
            {"Indentprogramlines1", "Ctrl+I"}, {"MenuEditUnindent", "Ctrl+U"}, {"MenuEditAutoformat", "Ctrl+F"},
        };
        for (const auto& [name, shortcut] : items) {
            QAction* action = edit->addAction(name);
            action->setObjectName(name);
            action->setShortcut(QKeySequence(shortcut));
        }
        area = new EditorPageArea(editor, &window, &window);
        area->PageControl()->move(4, 29);
        area->ResizeArea(313, 494);
        commands = new EditCommands(editor, *area, &window);
        commands->SetPorts(nullptr, &messages);
        commands->Connect({edit, Action("MenuEditUndo"), Action("MenuEditRedo"), Action("MenuEditCut"),
                           Action("MenuEditCopy"), Action("MenuEditPaste"), Action("MenuEditOver"),
                           Action("Indentprogramlines1"), Action("MenuEditUnindent"), Action("MenuEditAutoformat")});
        // Unhooked in the destructor: sure is declared after editor, so it is destroyed first, and
        // the editor must not keep a pointer to it.
        editor.SetConfirmation(&sure);
        window.show();
        window.activateWindow();
        const bool active = QTest::qWaitForWindowActive(&window);  // focus needs an active window
        Q_UNUSED(active);
        grid()->setFocus();
    }
    ~EditingWindow() { editor.SetConfirmation(nullptr); }

    TurtleGrid* grid() const { return area->Grid(); }
    QAction* Action(const char* name) const { return window.findChild<QAction*>(name); }
    // Lines are joined with "\r" and loaded into the current slot. The history is then reset so
    // the load cannot be undone, and the Undo and Redo captions are refreshed. The tests rely on
    // Undo being disabled right after a load.
    void Load(const Texts& texts) {
        editor.ClearEditor();
        std::string text;
        for (const std::string& line : texts) text += line + "\r";
        editor.TextToEditorLines(text, 0);
        editor.ResetHistory();
        editor.lines().MoveCaret(1, 0);
        commands->RefreshUndoRedoItems();
    }
    Texts Lines() const { return editor.lines().Texts(); }
    QPoint RowPoint(int line, int x = 100) const {
        const int row = line - editor.lines().TopLine();
        return {x, row * grid()->RowHeight() + grid()->RowHeight() / 2};
    }
    // The move is sent as a raw MouseMove with the left button held, so the grid sees a drag
    // between the press and the release rather than a click.
    void Drag(int fromLine, int toLine) {
        QWidget* viewport = grid()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, RowPoint(fromLine));
        QMouseEvent move(QEvent::MouseMove, RowPoint(toLine), viewport->mapToGlobal(RowPoint(toLine)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowPoint(toLine));
    }

    // Declared first, so it is built before the area and commands that refer to it and destroyed
    // after them. area and commands are children of window, which deletes them.
    ProgramEditor editor;
    QWidget window;
    TSureForm sure{&window};
    RecordedMessages messages;
    EditorPageArea* area = nullptr;
    EditCommands* commands = nullptr;
};

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT
private slots:
    // Each test function gets a new window, editor and history, so no state carries over from one
    // test to the next.
    void init() { w = std::make_unique<EditingWindow>(); }
    void cleanup() { w.reset(); }

    // The number column holds the widest number with the breakpoint dot
    // beside it at any zoom; at the usual size it keeps its design width.
    void numberColumnFitsItsNumbersAtEveryZoom() {
        // The line counts give 2, 3 and 4 digits at three font sizes. The column must be at least
        // the digits' width, plus half a row for the dot, plus 6 pixels. The text cells must begin
        // exactly where the column ends.
        const QFont usual = w->grid()->font();
        for (const double scale : {1.0, 2.0, 3.0}) {
            QFont font = usual;
            font.setPointSizeF(usual.pointSizeF() * scale);
            w->area->SetProgramFont(font);
            for (const int count : {20, 999, 1500}) {
                w->Load(Texts(static_cast<std::size_t>(count), "forward(1);"));
                TurtleGrid& grid = *w->grid();
                const int number = QFontMetrics(font).horizontalAdvance(QString::number(count));
                const int dot = grid.RowHeight() / 2;
                QVERIFY2(grid.NumberColumnWidth() >= number + dot + 6,
                         qPrintable(QString("%1 lines at %2x").arg(count).arg(scale)));
                if (scale == 1.0 && count < 1000) QCOMPARE(grid.NumberColumnWidth(), TurtleGrid::kNumberColumnWidth);
                QCOMPARE(grid.TextCellRect(1).left(), grid.NumberColumnWidth());
            }
        }
    }

    // The caret at 12 is the end of "forward(10);". After the undo it returns to 12, Undo becomes
    // blank and disabled, and the caption moves to Redo.
    void typingOnALineAndUndoingIt() {
        w->Load({"forward(10);", "right(90);"});
        w->editor.lines().MoveCaret(1, 12);
        QTest::keyClicks(w->grid(), " x");
        QCOMPARE(w->Lines(), Texts({"forward(10); x", "right(90);"}));
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Edit line 1"));
        QVERIFY(w->Action("MenuEditUndo")->isEnabled());
        w->Action("MenuEditUndo")->trigger();
        QCOMPARE(w->Lines(), Texts({"forward(10);", "right(90);"}));
        QCOMPARE(w->editor.lines().Caret(), 12);
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo"));
        QVERIFY(!w->Action("MenuEditUndo")->isEnabled());
        QCOMPARE(w->Action("MenuEditRedo")->text(), QString("Redo: Edit line 1"));
    }

    void undoAndRedoShortcuts() {
        w->Load({"ab"});
        // The shortcut works through the menu action, so with nothing to undo it leaves the text
        // alone.
        QTest::keyClick(w->grid(), Qt::Key_Z, Qt::ControlModifier);  // nothing to undo: nothing happens
        QVERIFY(!w->Action("MenuEditUndo")->isEnabled());
        QCOMPARE(w->Lines(), Texts({"ab"}));
        w->editor.lines().MoveCaret(1, 2);
        QTest::keyClicks(w->grid(), "c");
        QTest::keyClick(w->grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w->Lines(), Texts({"ab"}));
        QTest::keyClick(w->grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w->Lines(), Texts({"abc"}));
    }

    // Backspace at caret 3 removes 'c' ("abdef"), Delete after Home removes 'a' ("bdef"), and
    // typing after End gives "bdef!".
    void homeEndAndDeletionInsideALine() {
        w->Load({"abcdef"});
        w->editor.lines().MoveCaret(1, 3);
        QTest::keyClick(w->grid(), Qt::Key_Backspace);
        QTest::keyClick(w->grid(), Qt::Key_Home);
        QTest::keyClick(w->grid(), Qt::Key_Delete);
        QTest::keyClick(w->grid(), Qt::Key_End);
        QTest::keyClicks(w->grid(), "!");
        QCOMPARE(w->Lines(), Texts({"bdef!"}));
    }

    // Splitting "abcdef" at caret 3 moves the caret onto the new third line. Undo rejoins the
    // lines and puts the caret back at 3.
    void enterSplitsAndUndoRejoins() {
        w->Load({"first", "abcdef"});
        w->editor.lines().MoveCaret(2, 3);
        QTest::keyClick(w->grid(), Qt::Key_Return);
        QCOMPARE(w->Lines(), Texts({"first", "abc", "def"}));
        QCOMPARE(w->editor.lines().CurrentLine(), 3);
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Split line 2"));
        w->Action("MenuEditUndo")->trigger();
        QCOMPARE(w->Lines(), Texts({"first", "abcdef"}));
        QCOMPARE(w->editor.lines().Caret(), 3);
    }

    // Backspace at column 0 joins the line with the one above; the caption names both lines.
    void backspaceAtLineStartJoins() {
        w->Load({"ab", "cd"});
        w->editor.lines().MoveCaret(2, 0);
        QTest::keyClick(w->grid(), Qt::Key_Backspace);
        QCOMPARE(w->Lines(), Texts({"abcd"}));
        // The menu shows the doubled ampersand of the caption as one.
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Concatenate lines 1 && 2"));
        QCOMPARE(w->Action("MenuEditUndo")->iconText(), QString("Undo: Concatenate lines 1 & 2"));
    }

    // Down or Tab on the last line appends an empty line, and Up from that untouched line removes
    // it again. Neither change is recorded, so Undo stays disabled.
    void downAndTabAppendAndUpRemoves() {
        w->Load({"a", "b"});
        w->editor.lines().MoveCaret(2, 0);
        QTest::keyClick(w->grid(), Qt::Key_Down);
        QCOMPARE(w->Lines(), Texts({"a", "b", ""}));
        QTest::keyClick(w->grid(), Qt::Key_Up);
        QCOMPARE(w->Lines(), Texts({"a", "b"}));
        QTest::keyClick(w->grid(), Qt::Key_Tab);
        QCOMPARE(w->Lines(), Texts({"a", "b", ""}));
        QCOMPARE(w->editor.lines().CurrentLine(), 3);
        QVERIFY(w->grid()->hasFocus());  // Tab stays in the editor
        QTest::keyClick(w->grid(), Qt::Key_Up);
        QCOMPARE(w->Lines(), Texts({"a", "b"}));
        QVERIFY(!w->Action("MenuEditUndo")->isEnabled());
    }

    // Typing over a block edits the current line and is recorded, so Undo
    // gives back exactly the lines there were: left unrecorded, the typed
    // characters would shift the position an earlier join stored, and
    // undoing that join would split the line in the wrong place.
    void typingOverABlockIsUndoneExactly() {
        w->Load({"ab", "cd", "ef"});
        w->editor.lines().MoveCaret(2, 0);
        // The join leaves one undo step whose stored split point is column 2. The following steps
        // check that typing over the block does not disturb it.
        QTest::keyClick(w->grid(), Qt::Key_Backspace);  // joins: "abcd" with the caret at 2
        QCOMPARE(w->Lines(), Texts({"abcd", "ef"}));
        w->Drag(1, 2);
        QVERIFY(w->editor.lines().HasBlock());
        const int line = w->editor.lines().CurrentLine();
        Texts typed = w->Lines();
        // The expected lines are built from the line and caret the drag left, because the typed X
        // lands there.
        typed[static_cast<std::size_t>(line - 1)].insert(static_cast<std::size_t>(w->editor.lines().Caret()), 1, 'X');
        QTest::keyClicks(w->grid(), "X");
        QCOMPARE(w->Lines(), typed);
        QVERIFY(!w->editor.lines().HasBlock());
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Edit line %1").arg(line));
        w->Action("MenuEditUndo")->trigger();
        QCOMPARE(w->Lines(), Texts({"abcd", "ef"}));
        w->Action("MenuEditUndo")->trigger();
        QCOMPARE(w->Lines(), Texts({"ab", "cd", "ef"}));
    }

    void mouseDragSelectsLinesAndDeleteRemovesThem() {
        w->Load({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        w->Drag(3, 7);
        QCOMPARE(w->editor.lines().BlockFirst(), 3);
        QCOMPARE(w->editor.lines().BlockLast(), 7);
        // The block is drawn white on blue.
        const QImage shot = w->grid()->viewport()->grab().toImage();
        const QPoint inBlock = w->RowPoint(5, TurtleGrid::kNumberColumnWidth + 150);
        QCOMPARE(shot.pixelColor(inBlock * shot.devicePixelRatio()), QColor(0, 0, 255));
        QTest::keyClick(w->grid(), Qt::Key_Delete);
        QCOMPARE(w->Lines(), Texts({"1", "2", "8", "9", "10"}));
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Delete lines 3-7"));
    }

    void clickWithoutMovingSelectsNothing() {
        w->Load({"abc", "def"});
        w->editor.lines().SelectBlock(1, 2);
        QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, w->RowPoint(2));
        QVERIFY(!w->editor.lines().HasBlock());
        QCOMPARE(w->editor.lines().CurrentLine(), 2);
    }

    // The cut text ends each line with CR LF. Paste Insert puts the lines above the caret's line.
    // Paste Over replaces a selected block of the same size, and the tab in "x\ty" does not
    // survive. A 3-line block under a 2-line clipboard is refused with a message and leaves the
    // lines unchanged.
    void cutPasteInsertAndPasteOverWithTheClipboard() {
        w->Load({"a", "b", "c", "d"});
        w->Drag(2, 3);
        w->Action("MenuEditCut")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("b\r\nc\r\n"));
        QCOMPARE(w->Lines(), Texts({"a", "d"}));
        w->editor.lines().MoveCaret(1, 0);
        w->Action("MenuEditPaste")->trigger();
        QCOMPARE(w->Lines(), Texts({"b", "c", "a", "d"}));
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Paste Insert lines 1-2"));
        QApplication::clipboard()->setText("x\ty\r\nz\r\n");
        w->Drag(3, 4);
        w->Action("MenuEditOver")->trigger();
        QCOMPARE(w->Lines(), Texts({"b", "c", "xy", "z"}));
        w->Drag(1, 3);
        w->Action("MenuEditOver")->trigger();
        QCOMPARE(w->messages.shown, QStringList({"Paste area is the wrong size"}));
        QCOMPARE(w->Lines(), Texts({"b", "c", "xy", "z"}));
    }

    // Each block command without a block reports the same message once, so two commands give two
    // entries.
    void blockCommandsWithoutABlockSaySo() {
        w->Load({"a"});
        w->Action("MenuEditCopy")->trigger();
        w->Action("Indentprogramlines1")->trigger();
        QCOMPARE(w->messages.shown, QStringList({"No program lines are selected", "No program lines are selected"}));
    }

    // Slots are numbered from 1, while tab indexes start at 0. Each slot keeps its own lines,
    // caret line and undo history, and the single grid moves to the page of the current tab.
    // Clicking a tab switches both ways and restores each program's state.
    void switchingTabsAndBackRestoresLinesCaretAndUndo() {
        w->Load({"alpha", "beta"});
        w->editor.lines().MoveCaret(2, 4);
        QTest::keyClicks(w->grid(), "!");
        QVERIFY(w->editor.OpenSlot(false));
        w->editor.ClearEditor();
        w->editor.ResetHistory();
        QTabBar* tabs = w->area->PageControl()->tabBar();
        QVERIFY(tabs->isTabVisible(1));
        QCOMPARE(w->area->PageControl()->currentIndex(), 1);
        QCOMPARE(w->grid()->parentWidget(), w->area->PageControl()->widget(1));
        QTest::keyClicks(w->grid(), "other");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(w->editor.currentSlot(), 1);
        QCOMPARE(w->Lines(), Texts({"alpha", "beta!"}));
        QCOMPARE(w->editor.lines().CurrentLine(), 2);
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Edit line 2"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(w->Lines(), Texts({"other"}));
        QCOMPARE(w->Action("MenuEditUndo")->text(), QString("Undo: Edit line 1"));
    }

    // The label is cleared at the end because it is a local that dies before cleanup destroys the
    // area. Tab 5's caption marks the backup tab, and only tab 0 is visible at first.
    void tabsShowTheirCaptionsAndTheLabelFollows() {
        QLabel label;
        w->area->SetProgLabel(&label);
        QCOMPARE(label.text(), QString("(new program)"));
        QTabWidget* pages = w->area->PageControl();
        QCOMPARE(pages->tabText(0), QString("    1    "));
        QCOMPARE(pages->tabText(5), QString("  ( x )  "));
        for (int i = 1; i < 6; ++i) QVERIFY(!pages->tabBar()->isTabVisible(i));
        w->editor.lines().SetLineText(1, "x");
        QVERIFY(!w->editor.CloseProgram());
        QCOMPARE(label.text(), QString("No programs loaded"));
        QVERIFY(!pages->tabBar()->isTabVisible(0));
        QVERIFY(!w->grid()->isVisible());
        w->area->SetProgLabel(nullptr);
    }

    void autoformatMakesTheBackupTab() {
        w->Load({"Program p{void main(){forward(100);}}"});
        QTest::keyClicks(w->grid(), " ");
        AutoFormatOptions options;
        int formats = 0;
        w->commands->SetAutoformat(&options, [this, &formats] {
            ++formats;
            w->editor.TakeBackupCopy();
            w->editor.ClearEditor();
            w->editor.TextToEditorLines("Program p\r{\r}\r", 0);
            w->editor.ResetHistory();
        });
        TAutoFormatDlg& dialog = w->commands->AutoFormatDlg();
        AnswerNextDialog([&dialog] {
            dialog.CommentButtons()->button(3)->click();
            return dialog.FormatOKBtn();
        });
        w->Action("MenuEditAutoformat")->trigger();
        QCOMPARE(formats, 1);
        QCOMPARE(options.commentMode, CommentMode::kStripOnly);
        QCOMPARE(dialog.WarnLabel()->palette().color(QPalette::Window), QColor(255, 0, 255));
        QVERIFY(!dialog.SpacingRadio()->isEnabled());
        QTabWidget* pages = w->area->PageControl();
        QVERIFY(pages->tabBar()->isTabVisible(5));
        QCOMPARE(pages->tabText(5), QString("   ( 1 )   "));
        QCOMPARE(w->Lines(), Texts({"Program p", "{", "}"}));
        QVERIFY(!w->Action("MenuEditUndo")->isEnabled());

        // From the backup tab the command does nothing.
        w->editor.SwitchSlot(kBackupSlot);
        w->Action("MenuEditAutoformat")->trigger();
        QCOMPARE(formats, 1);
    }

    // Choosing comment button 2 and then Cancel still records kOriginalLayout, but the callback
    // never runs. The warning label keeps the dialog's usual colour, and Cancel is the default
    // button.
    void autoformatCancelChangesNothing() {
        w->Load({"x"});
        AutoFormatOptions options;
        bool formatted = false;
        w->commands->SetAutoformat(&options, [&formatted] { formatted = true; });
        TAutoFormatDlg& dialog = w->commands->AutoFormatDlg();
        AnswerNextDialog([&dialog] {
            dialog.CommentButtons()->button(2)->click();
            return dialog.FormatCancelBtn();
        });
        w->Action("MenuEditAutoformat")->trigger();
        QVERIFY(!formatted);
        QCOMPARE(options.commentMode, CommentMode::kOriginalLayout);
        QCOMPARE(dialog.WarnLabel()->palette().color(QPalette::Window), dialog.palette().color(QPalette::Button));
        QVERIFY(dialog.FormatCancelBtn()->isDefault());
    }

    void closingAllWithTwoModifiedProgramsAsksTwice() {
        w->Load({"first"});
        QTest::keyClicks(w->grid(), "1");
        QVERIFY(w->editor.OpenSlot(false));
        w->editor.ClearEditor();
        w->editor.ResetHistory();
        QTest::keyClicks(w->grid(), "second");
        int asked = 0;
        // The counter goes up on every call of this lambda, including retries while the dialog is
        // not yet visible, so the count can exceed the number of dialogs.
        AnswerNextDialog([this, &asked] {
            ++asked;
            return w->sure.OkBtn();
        });
        // Posted from a timer so that this second answerer starts after the first. It ignores
        // calls while the dialog is hidden and answers the next question with Cancel.
        QTimer::singleShot(0, [this, &asked] {
            AnswerNextDialog([this, &asked] {
                if (!w->sure.isVisible()) return static_cast<QPushButton*>(nullptr);
                ++asked;
                return w->sure.CancelBtn();
            });
        });
        QVERIFY(!w->editor.CloseAllPrograms());
        QCOMPARE(w->sure.windowTitle(), QString("Are You Sure?"));
        QCOMPARE(w->sure.WarningLabel()->text(),
                 QString("If you do this, you will lose your current program unless you have previously saved it.  "
                         "Do you still want to continue?"));
        // At least two asks, because retries can add to the count. The end state shows the second
        // tab closed and the first program kept, as the current slot.
        QVERIFY(asked >= 2);
        QCOMPARE(w->editor.currentSlot(), 1);
        QVERIFY(!w->area->PageControl()->tabBar()->isTabVisible(1));
        QVERIFY(w->area->PageControl()->tabBar()->isTabVisible(0));
    }

    // With 200 lines, one PageDown moves both the caret and the top line from 1 to 26, a page of
    // 25 rows at this window size. The scroll bar value tracks the top line in both directions.
    void pageDownScrollsTheGrid() {
        Texts texts(200, "line");
        w->Load(texts);
        QTest::keyClick(w->grid(), Qt::Key_PageDown);
        QCOMPARE(w->editor.lines().CurrentLine(), 26);
        QCOMPARE(w->editor.lines().TopLine(), 26);
        QCOMPARE(w->grid()->verticalScrollBar()->value(), 26);
        w->grid()->verticalScrollBar()->setValue(100);
        QCOMPARE(w->editor.lines().TopLine(), 100);
    }

private:
    // Reset in cleanup, so each window is destroyed before the next test's init builds a new one.
    std::unique_ptr<EditingWindow> w;
};

}  // namespace velkor::ui

QTEST_MAIN(velkor::ui::EditingTest)
#include "editing_test.moc"

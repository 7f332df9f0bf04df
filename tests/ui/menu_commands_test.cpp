// Every item of the menu table reaches its command in the real window, and
// every shortcut of the table reaches its item from the editor, so an item
// that the window forgets to hook up fails here rather than for a learner.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/program_editor.h"
#include "ui/editing/turtle_grid.h"
#include "ui/menu_table.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const char* NameOf(const MenuRow& row) { return MenuName(row.id).data(); }
QString Name(const MenuRow& row) { return Q(MenuName(row.id)); }

bool IsMenu(const MenuRow& row) { return row.kind == MenuKind::Menu || row.kind == MenuKind::Submenu; }

// Records the shortcut events an action receives and keeps them from
// running its command (which may open a modal dialog).
class ShortcutCatcher : public QObject {
public:
    QStringList reached;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        reached << watched->objectName();
        return true;
    }
};

// The menu connects to every action it holds; an item is connected to a
// command when something beyond that listens to it.
bool HasCommand(QAction* action) {
    if (qobject_cast<QMenu*>(action->parent()) == nullptr) return false;
    return TriggeredReceivers(action) > MenuOwnReceivers(action);
}

}  // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<TTurtForm> form_;

    TurtleGrid* Grid() const { return form_->findChild<TurtleGrid*>("TurtleGrid"); }

    void DragLines(int from, int to) {
        QWidget* viewport = Grid()->viewport();
        const int row = Grid()->RowHeight();
        const QPoint start(100, (from - 1) * row + row / 2);
        const QPoint end(100, (to - 1) * row + row / 2);
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>(StartupArgs{(dir_.path() + "/").toStdString(), "", {}, {}});
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void cleanup() { form_.reset(); }

    // Code reaches an item by its id, the shortcuts and Qt's own look-ups by
    // its object name: each id builds exactly one object of its name, in the
    // table's order, and that object is the one the id reaches.
    void eachIdBuildsOneObjectOfItsName() {
        QList<MenuId> tableOrder;
        for (const MenuRow& row : MenuTable()) {
            const QList<QAction*> actions = form_->menuBar()->findChildren<QAction*>(Name(row));
            const QList<QMenu*> menus = form_->menuBar()->findChildren<QMenu*>(Name(row));
            if (IsMenu(row)) {
                QCOMPARE(menus, QList<QMenu*>{form_->Menus().Menu(row.id)});
            } else {
                QVERIFY2(menus.isEmpty(), NameOf(row));
            }
            if (row.kind == MenuKind::Menu) {
                QVERIFY2(actions.isEmpty(), NameOf(row));
                continue;
            }
            QCOMPARE(actions, QList<QAction*>{form_->Menus().Item(row.id)});
            tableOrder << row.id;
        }
        QCOMPARE(form_->Menus().Items(), tableOrder);
    }

    void everyItemOfTheTableIsInTheMenus() {
        for (const MenuRow& row : MenuTable()) {
            if (IsMenu(row)) {
                QVERIFY2(form_->Menus().Menu(row.id) != nullptr, NameOf(row));
            } else {
                QVERIFY2(form_->Menus().Item(row.id) != nullptr, NameOf(row));
            }
        }
    }

    // A command item does its work only through a connection to "triggered";
    // check and radio items are settings and toggle by themselves.
    // The Edit menu's items were once looked up by names the table does not
    // use and so never connected.
    void everyCommandItemIsConnected() {
        QStringList unconnected;
        for (const MenuRow& row : MenuTable())
            if (row.kind == MenuKind::Command && !HasCommand(form_->Menus().Item(row.id))) unconnected << Name(row);
        for (QAction* example : form_->Menus().Menu(MenuId::MenuHelpEgprogs)->actions())
            if (!HasCommand(example)) unconnected << example->text();
        QCOMPARE(unconnected, QStringList());
    }

    void checkAndRadioItemsKeepTheirMarks() {
        for (const MenuRow& row : MenuTable()) {
            if (row.kind != MenuKind::Check && row.kind != MenuKind::Radio) continue;
            QAction* item = form_->Menus().Item(row.id);
            QVERIFY2(item->isCheckable(), NameOf(row));
        }
    }

    // Pressed in the editor, where a learner types them, with every item
    // enabled so that the key's route alone is tested.
    void everyShortcutReachesItsItem() {
        ShortcutCatcher catcher;
        for (const MenuRow& row : MenuTable()) {
            if (IsMenu(row)) continue;
            QAction* item = form_->Menus().Item(row.id);
            item->setEnabled(true);
            item->installEventFilter(&catcher);
        }
        Grid()->setFocus();
        for (const MenuRow& row : MenuTable()) {
            if (row.shortcut.empty()) continue;
            catcher.reached.clear();
            const QKeySequence keys(Q(row.shortcut), QKeySequence::PortableText);
            QTest::keySequence(form_->windowHandle(), keys);
            QCOMPARE(catcher.reached, QStringList{Name(row)});
        }
    }

    void indentAndUnindentADraggedBlockByTheirShortcuts() {
        SetProgram(*form_, {"a", "b", "c"});
        Grid()->setFocus();
        DragLines(1, 2);
        QTest::keyClick(form_->windowHandle(), Qt::Key_I, Qt::ControlModifier);
        velkor::EditorLines& lines = form_->TheProgramEditor().lines();
        QCOMPARE(lines.Texts(), (std::vector<std::string>{" a", " b", "c"}));
        QCOMPARE(form_->Menus().Item(MenuId::MenuEditUndo)->text(), QString("Undo: Indent lines 1-2"));
        QTest::keyClick(form_->windowHandle(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(lines.Texts(), (std::vector<std::string>{"a", "b", "c"}));
        QCOMPARE(form_->Menus().Item(MenuId::MenuEditUndo)->text(), QString("Undo: Unindent lines 1-2"));
        QTest::keyClick(form_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lines.Texts(), (std::vector<std::string>{"a", "b", "c"}));
        QCOMPARE(form_->Menus().Item(MenuId::MenuEditRedo)->text(), QString("Redo: Indent lines 1-2"));
    }

    void indentWithoutABlockSaysSo() {
        SetProgram(*form_, {"a"});
        QString shown;
        ModalAnswerer answer([&shown](QWidget* box) {
            for (QLabel* label : box->findChildren<QLabel*>()) shown += label->text();
        });
        Choose(*form_, MenuId::Indentprogramlines1);
        QCOMPARE(answer.Seen(), 1);
        QVERIFY2(shown.contains("No program lines are selected"), qPrintable(shown));
    }
};

QTEST_MAIN(MenuCommandsTest)
#include "menu_commands_test.moc"

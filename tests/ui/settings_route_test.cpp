// One route for a setting: whatever changes the settings (a check or radio
// item, an options file), the menus, the layout, the machine's run settings,
// the canvas and the compiler's options all agree with the settings model
// afterwards. Each check item has one handler of the window, so no result
// rests on the order in which handlers were connected.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "compiler/compiler.h"
#include "examples/builtin_programs.h"
#include "files/options_file.h"
#include "files/settings.h"
#include "machine/turtle_machine.h"
#include "ui/analysis_pages.h"
#include "ui/menu_table.h"
#include "ui/qt_file_ui.h"
#include "ui/settings_bridge.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui/turtle_labels.h"
#include "ui_test_support.h"

using namespace velkor;
using namespace velkor::ui;
using namespace velkor::ui::test;

class SettingsRouteTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<TTurtForm> form_;

    // Everything that follows the settings agrees with them.
    void VerifyAgreement(const char* after) {
        const Settings& settings = form_->TheSettings();
        Settings fromMenus = settings;
        MenusToSettings(form_->Menus(), fromMenus);
        QVERIFY2(OptionsFileText(fromMenus) == OptionsFileText(settings), after);
        // The three the options file does not hold.
        QVERIFY2(fromMenus.canvasFills == settings.canvasFills && fromMenus.userFont == settings.userFont &&
                     fromMenus.integerRef == settings.integerRef,
                 after);

        const RunSettings& run = form_->Machine().settings();
        QVERIFY2(run.canvasSize == (settings.smallCanvas ? CanvasSize::Small : CanvasSize::Large), after);
        QVERIFY2(run.blankCanvasOnRun == settings.blankCanvas, after);
        QVERIFY2(run.traceStackHeight == settings.traceStackHeight, after);
        QVERIFY2(run.updateInterval == settings.UpdateInterval(), after);

        QVERIFY2(form_->TheCompiler().integerRef() == settings.integerRef, after);
        for (QAction* example : form_->Menus().Menu(MenuId::MenuHelpEgprogs)->actions())
            QVERIFY2(example->isVisible() == IllustrativeItemVisible(example->text().toStdString(), settings.integerRef),
                     after);

        QVERIFY2(form_->AnalysisPageControl()->isVisible() == settings.displayEditorAndCanvas, after);
    }

    // The canvas was reset for the canvas size chosen: the turtle stands at
    // its centre.
    QString CanvasCentreX() const { return form_->TheSettings().smallCanvas ? "500" : "0"; }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>(StartupArgs{(dir_.path() + "/").toStdString(), "", {}, {}});
        form_->SetFontChooser([](const QFont&, QWidget*) { return std::optional<QFont>(); });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void eachCheckItemHasOneHandlerOfTheWindow() {
        for (const MenuRow& row : MenuTable()) {
            QAction* item = form_->Menus().Item(row.id);
            if (item == nullptr || !item->isCheckable()) continue;
            const int ownToTheMenus = MenuOwnReceivers(item) + (row.kind == MenuKind::Radio ? 1 : 0);
            QVERIFY2(TriggeredReceivers(item) - ownToTheMenus == 1, MenuName(row.id).data());
        }
    }

    void everyChoiceLeavesTheWindowAgreeingWithTheSettings() {
        VerifyAgreement("start-up");
        for (MenuId id : form_->Menus().Items()) {
            QAction* item = form_->Menus().Item(id);
            if (!item->isCheckable()) continue;
            // Twice: a check item is checked and unchecked again, a radio
            // item chosen twice.
            for (int time = 0; time < 2; ++time) {
                Choose(*form_, id);
                VerifyAgreement(MenuName(id).data());
                if (QTest::currentTestFailed()) return;
            }
            if (id == MenuId::MenuSmallCanvas || id == MenuId::MenuLargeCanvas)
                QCOMPARE(form_->StatusStrip()->TurtXLbl()->text(), CanvasCentreX());
        }
    }

    // An options file changes the menus, the canvas, the run settings and the
    // compile options together.
    void loadingOptionsBringsEverySettingIntoForce() {
        Settings changed;
        changed.smallCanvas = false;
        changed.displayEditorAndCanvas = false;
        changed.returnStack = false;
        changed.traceStackHeight = true;
        changed.blankCanvas = false;
        changed.updateItem = UpdateItem::kEveryMillion;
        const std::string path = dir_.filePath("Class.tgo").toStdString();
        QVERIFY(WriteOptionsFile(path, changed).empty());
        form_->FileUi().SetChooser([&](const FileDialogRequest&) { return std::optional(path); });
        Choose(*form_, MenuId::MenuLoadSettings);

        const Settings& settings = form_->TheSettings();
        QVERIFY(!settings.smallCanvas);
        QVERIFY(!settings.returnStack);
        QCOMPARE(settings.updateItem, UpdateItem::kEveryMillion);
        VerifyAgreement("loading options");
        QCOMPARE(form_->StatusStrip()->TurtXLbl()->text(), QString("0"));
        QVERIFY(form_->Menus().Checked(MenuId::MenuLargeCanvas));
        QVERIFY(!form_->Menus().Checked(MenuId::MenuSmallCanvas));
    }
};

QTEST_MAIN(SettingsRouteTest)
#include "settings_route_test.moc"

// The main window at start-up, its menu rules, its layout and the options
// file round trip.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QImageReader>
#include <QtTest>

#include "compiler/compiler.h"
#include "editor/program_editor.h"
#include "files/options_file.h"
#include "files/settings.h"
#include "ui/analysis_pages.h"
#include "ui/settings_bridge.h"
#include "ui/editor_area.h"
#include "ui/help/help_viewer.h"
#include "ui/qt_file_ui.h"
#include "ui/run_control.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

// Each slot gets a fresh form built from Args and shown. Tests that need other start-up conditions
// replace form_ themselves.
class FormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTurtForm> form_;
    // One folder serves every slot of this object. Files written into it can be seen by later
    // slots, which is why defaultOptionsReadAtStartUp removes its file.
    QTemporaryDir dir_;

    // The first field, the folder with a trailing slash, is the program directory: Default.tgo is
    // read from it, and the help file is looked for there. The other fields are left empty.
    StartupArgs Args() const { return {(dir_.path() + "/").toStdString(), "", {}, {}}; }

    // Only tabs whose isTabVisible is true, so hidden analysis pages are left out of the
    // comparisons.
    QStringList VisibleTabs(QTabWidget* tabs) const {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) texts << tabs->tabText(i);
        return texts;
    }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>(Args());
        form_->show();
    }
    void cleanup() { form_.reset(); }

    void startUpState() {
        TTurtForm& f = *form_;
        QCOMPARE(f.windowTitle(), QString("Velkor Programming System"));
        QCOMPARE(f.minimumSize(), QSize(800, 572));
        QCOMPARE(f.ProgLabel()->text(), QString("(new program)"));
        QCOMPARE(f.RunBtn()->text(), QString("RUN"));
        // The single editor tab's caption is its slot number padded with spaces, and a new program
        // has one line.
        QCOMPARE(VisibleTabs(f.Editor().PageControl()), QStringList{"    1    "});
        QCOMPARE(f.TheProgramEditor().lines().LineCount(), 1);
        QCOMPARE(VisibleTabs(f.AnalysisPageControl()), QStringList{"Canvas"});
        QCOMPARE(f.AnalysisPageControl()->currentIndex(), static_cast<int>(Page::Canvas));
        QVERIFY(f.AnalysisPageControl()->isVisible());
        // The run grid starts hidden even though the analysis pages are shown.
        QVERIFY(!f.AnalysisPageControl()->GridView(Grid::Run)->isVisible());
    }

    void initialMenuStates_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("shortcut");
        const struct {
            MenuId id;
            bool checked, enabled, visible;
            const char* shortcut;
        } rows[] = {
            {MenuId::MenuFileNew, false, true, true, "Ctrl+Ins"},
            {MenuId::MenuFileClose, false, true, true, "Ctrl+Del"},
            {MenuId::MenuEditUndo, false, false, true, "Ctrl+Z"},
            {MenuId::MenuEditRedo, false, false, true, "Ctrl+Y"},
            {MenuId::MenuSmallCanvas, true, true, true, ""},
            {MenuId::MenuLargeCanvas, false, true, true, ""},
            {MenuId::MenuLayoutDisplay, true, true, true, "Ctrl+D"},
            {MenuId::Menu10Point, true, true, true, ""},
            {MenuId::MenuCourier, true, true, true, ""},
            {MenuId::MenuUserFont, false, true, true, ""},
            {MenuId::MenuCompComp, false, true, true, "Ctrl+P"},
            {MenuId::MenuCompShow, false, true, true, "Ctrl+A"},
            {MenuId::MenuCompTrace, false, true, true, "Ctrl+T"},
            {MenuId::MenuCompReturnStack, true, true, true, ""},
            {MenuId::MenuCompHeapControlStack, true, true, true, ""},
            {MenuId::MenuCompProcRegister, true, true, true, ""},
            {MenuId::MenuCompIntegerRef, false, true, true, ""},
            {MenuId::MenuOptBlank, true, true, true, ""},
            {MenuId::MenuOptUpdate2, true, true, true, ""},
            {MenuId::MenuOptUpdate1, false, true, true, ""},
            {MenuId::MenuOptDialogFlexible, true, true, true, ""},
            {MenuId::MenuHelpQuick, false, true, true, "Ctrl+Q"},
            {MenuId::MenuHelpCoursework, false, false, false, ""},  // Qt disables hidden actions
        };
        // The MenuId is stored as an int to match the int column and cast back in the test. Each
        // row is named by MenuName.
        for (const auto& row : rows)
            QTest::newRow(MenuName(row.id).data()) << static_cast<int>(row.id) << row.checked << row.enabled << row.visible << row.shortcut;
    }
    void initialMenuStates() {
        QFETCH(int, id);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(QString, shortcut);
        QAction* item = form_->Menus().Item(static_cast<MenuId>(id));
        QVERIFY(item != nullptr);
        QCOMPARE(item->isChecked(), checked);
        QCOMPARE(item->isEnabled(), enabled);
        QCOMPARE(item->isVisible(), visible);
        // PortableText gives a stable form such as "Ctrl+Ins". An item without a shortcut yields
        // an empty string.
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    }

    void menusHaveTheirSeparators() {
        // Layout: three between its own items, two more before and within
        // the canvas and zoom items after them.
        const std::pair<MenuId, int> expected[] = {{MenuId::MenuFile, 2},    {MenuId::MenuEdit, 2},    {MenuId::MenuView, 5},
                                                        {MenuId::MenuCompile, 5}, {MenuId::MenuOptions, 5}, {MenuId::MenuHelp, 1}};
        for (const auto& [menu, separators] : expected) {
            int count = 0;
            for (QAction* action : form_->Menus().Menu(menu)->actions()) count += action->isSeparator() ? 1 : 0;
            QCOMPARE(count, separators);
        }
        // The run commands end at Halt program; the stepping items make a group of their own.
        const QList<QAction*> compile = form_->Menus().Menu(MenuId::MenuCompile)->actions();
        // True only when the item is in the Compile menu and the next action is a separator. A
        // missing item or the last item gives false.
        const auto separatorAfter = [&](MenuId id) {
            const qsizetype at = compile.indexOf(form_->Menus().Item(id));
            return at >= 0 && at + 1 < compile.size() && compile[at + 1]->isSeparator();
        };
        QVERIFY(separatorAfter(MenuId::MenuCompHalt));
        QVERIFY(!separatorAfter(MenuId::MenuCompStep));
        // A separator after Halt and after Breakpoint, but none after Step, puts the stepping
        // items together in their own group.
        QVERIFY(separatorAfter(MenuId::MenuCompBreakpoint));
    }

    void traceAndAnalysisTablesDependOnEachOther() {
        TTurtForm& f = *form_;
        // Choosing Trace also checks Show, which brings up the four analysis pages next to Canvas
        // and shows the run grid. The PCode grid shrinks to 209 pixels high.
        Choose(f, MenuId::MenuCompTrace);
        QVERIFY(f.Menus().Checked(MenuId::MenuCompTrace));
        QVERIFY(f.Menus().Checked(MenuId::MenuCompShow));
        QCOMPARE(VisibleTabs(f.AnalysisPageControl()),
                 (QStringList{"Canvas", "Syntax", "Expressions", "Declarations", "PCode"}));
        QVERIFY(!f.AnalysisPageControl()->GridView(Grid::Run)->isHidden());
        QCOMPARE(f.AnalysisPageControl()->GridView(Grid::Pcode)->height(), 209);

        // PCode is made the current page first, so unchecking Show must move the current page back
        // to Canvas.
        f.AnalysisPageControl()->ShowPage(Page::PCode);
        // Unchecking Show also unchecks Trace, and the PCode grid gets back its full 401-pixel
        // height.
        Choose(f, MenuId::MenuCompShow);
        QVERIFY(!f.Menus().Checked(MenuId::MenuCompShow));
        QVERIFY(!f.Menus().Checked(MenuId::MenuCompTrace));
        QCOMPARE(VisibleTabs(f.AnalysisPageControl()), QStringList{"Canvas"});
        QCOMPARE(f.AnalysisPageControl()->currentIndex(), static_cast<int>(Page::Canvas));
        QCOMPARE(f.AnalysisPageControl()->GridView(Grid::Pcode)->height(), 401);
    }

    // Each menu choice and what it does to the settings model, once; the
    // menus then show the model exactly.
    void menuChoicesChangeTheSettingsModel() {
        using velkor::Settings;
        using velkor::UpdateItem;
        using velkor::DirectoryPolicy;
        // Each row is a sequence of menu choices and a predicate on the resulting settings.
        const struct {
            std::vector<MenuId> chosen;
            std::function<bool(const Settings&)> holds;
        } rows[] = {
            {{MenuId::MenuCompTrace}, [](const Settings& s) { return s.traceOnRun && s.showAnalysis; }},
            {{MenuId::MenuCompTrace, MenuId::MenuCompShow}, [](const Settings& s) { return !s.traceOnRun && !s.showAnalysis; }},
            {{MenuId::MenuOptAutoRun}, [](const Settings& s) { return s.autoRun && s.autoCompile && !s.autoFormat; }},
            {{MenuId::MenuOptAutoFormat, MenuId::MenuOptAutoCompile},
             [](const Settings& s) { return !s.autoFormat && !s.autoCompile && !s.autoRun; }},
            {{MenuId::MenuLargeCanvas}, [](const Settings& s) { return !s.smallCanvas; }},
            {{MenuId::MenuLargeCanvas, MenuId::MenuSmallCanvas}, [](const Settings& s) { return s.smallCanvas; }},
            {{MenuId::MenuLayoutEditor}, [](const Settings& s) { return !s.displayEditorAndCanvas; }},
            {{MenuId::Menu9point, MenuId::MenuArial}, [](const Settings& s) { return !s.tenPointFont && !s.courierFont; }},
            {{MenuId::MenuCompStackHeight, MenuId::MenuCompReturnStack, MenuId::MenuCompHeapControlStack,
              MenuId::MenuCompProcRegister},
             [](const Settings& s) {
                 return s.traceStackHeight && !s.returnStack && !s.heapControlStack && !s.methodRegister;
             }},
            {{MenuId::MenuCompIntegerRef, MenuId::MenuOptAutoPCode, MenuId::MenuOptBlank},
             [](const Settings& s) { return s.integerRef && s.autoPCode && !s.blankCanvas; }},
            {{MenuId::MenuOptUpdate1},
             [](const Settings& s) { return s.updateItem == UpdateItem::kEvery100000 && s.UpdateInterval() == 100000; }},
            {{MenuId::MenuOptUpdate4},
             [](const Settings& s) { return s.UpdateInterval() == velkor::kNeverUpdateInterval; }},
            {{MenuId::MenuOptDialogLinked}, [](const Settings& s) { return s.directoryPolicy == DirectoryPolicy::kLinked; }},
            {{MenuId::MenuOptDialogInd, MenuId::MenuOptDialogFlexible},
             [](const Settings& s) { return s.directoryPolicy == DirectoryPolicy::kFlexible && s.coupling.saveDirCoupled; }},
        };
        for (const auto& row : rows) {
            // A new form for each row, so earlier rows' choices do not add up.
            form_ = std::make_unique<TTurtForm>(Args());
            // Cleared first, so the last row proves that going back to Flexible sets
            // saveDirCoupled again.
            form_->TheSettings().coupling.saveDirCoupled = false;
            for (MenuId id : row.chosen) Choose(*form_, id);
            const Settings& model = form_->TheSettings();
            const QString what = QString::fromUtf8(MenuName(row.chosen.front()).data());
            QVERIFY2(row.holds(model), qPrintable(what));
            Settings shown;
            // The menus are read back into a default Settings. Comparing the two options file
            // texts checks every field the file holds, not only the ones the predicate names.
            MenusToSettings(form_->Menus(), shown);
            QCOMPARE(velkor::OptionsFileText(shown), velkor::OptionsFileText(model));
        }
    }

    void autoOptionsDependOnAutoCompile() {
        TurtMenus& m = form_->Menus();
        // Auto run also checks Auto compile. Unchecking Auto compile then clears Auto run and Auto
        // format as well.
        Choose(*form_, MenuId::MenuOptAutoRun);
        QVERIFY(m.Checked(MenuId::MenuOptAutoRun) && m.Checked(MenuId::MenuOptAutoCompile));
        Choose(*form_, MenuId::MenuOptAutoFormat);
        QVERIFY(m.Checked(MenuId::MenuOptAutoFormat));
        Choose(*form_, MenuId::MenuOptAutoCompile);
        QVERIFY(!m.Checked(MenuId::MenuOptAutoCompile) && !m.Checked(MenuId::MenuOptAutoRun) && !m.Checked(MenuId::MenuOptAutoFormat));
    }

    void radioItemsStayChecked() {
        TurtMenus& m = form_->Menus();
        // Choosing a radio item that is already checked leaves it checked instead of toggling it
        // off.
        Choose(*form_, MenuId::MenuOptUpdate3);
        QVERIFY(m.Checked(MenuId::MenuOptUpdate3) && !m.Checked(MenuId::MenuOptUpdate2));
        Choose(*form_, MenuId::MenuOptUpdate3);
        QVERIFY(m.Checked(MenuId::MenuOptUpdate3));
    }

    void userFontGreysTheFontItems() {
        TTurtForm& f = *form_;
        int asked = 0;
        QFont chosen("Serif");
        chosen.setPointSize(15);
        // The font chooser answers Serif 15 the first time and cancels on every later call. asked
        // counts the calls.
        f.SetFontChooser([&](const QFont&, QWidget*) -> std::optional<QFont> {
            ++asked;
            return asked == 1 ? std::optional<QFont>(chosen) : std::nullopt;
        });
        Choose(f, MenuId::MenuUserFont);
        QCOMPARE(asked, 1);
        QCOMPARE(f.Editor().ProgramFont().pointSize(), 15);
        for (MenuId name : {MenuId::Menu10Point, MenuId::Menu9point, MenuId::MenuCourier, MenuId::MenuArial})
            QVERIFY(!f.Menus().Item(name)->isEnabled());
        // Choosing a greyed item does nothing, so 10 point stays checked.
        Choose(f, MenuId::Menu9point);  // greyed: nothing happens
        QVERIFY(f.Menus().Checked(MenuId::Menu10Point));

        // Unchecking User font does not ask for a font. The editor goes back to the menu's
        // 10-point font and the font items are enabled again.
        Choose(f, MenuId::MenuUserFont);  // unchecked: back to the menu's font
        QCOMPARE(f.Editor().ProgramFont().pointSize(), 10);
        for (MenuId name : {MenuId::Menu10Point, MenuId::Menu9point, MenuId::MenuCourier, MenuId::MenuArial})
            QVERIFY(f.Menus().Item(name)->isEnabled());

        // Checking it again asks a second time. The dialog is cancelled, yet the item stays
        // checked and the font stays at the menu's 10 points.
        Choose(f, MenuId::MenuUserFont);  // cancelled dialog: stays checked, font kept
        QCOMPARE(asked, 2);
        QVERIFY(f.Menus().Checked(MenuId::MenuUserFont));
        QCOMPARE(f.Editor().ProgramFont().pointSize(), 10);
    }

    void fullWidthLayoutHidesTheCanvas() {
        TTurtForm& f = *form_;
        Choose(f, MenuId::MenuLayoutEditor);
        QVERIFY(!f.AnalysisPageControl()->isVisible());
        // With the canvas hidden the editor spans the form less 14 pixels. With it shown, the
        // canvas panel's width comes off too.
        QCOMPARE(f.Editor().PageControl()->width(), f.width() - 14);
        Choose(f, MenuId::MenuLayoutDisplay);
        QVERIFY(f.AnalysisPageControl()->isVisible());
        QCOMPARE(f.Editor().PageControl()->width(), f.width() - f.CanvasPanel()->width() - 14);
    }

    void wideningMovesTheCanvasPanel() {
        TTurtForm& f = *form_;
        const int panelX = f.CanvasPanel()->x();
        const int editorWidth = f.Editor().PageControl()->width();
        const int labelWidth = f.ProgLabel()->width();
        const int textColumn = f.Editor().TextColumnWidth();
        // Widening by 100 moves the canvas panel right by 100 and widens the editor, the program
        // label and the text column by the same 100.
        f.resize(f.width() + 100, f.height());
        QCOMPARE(f.CanvasPanel()->x(), panelX + 100);
        QCOMPARE(f.Editor().PageControl()->width(), editorWidth + 100);
        QCOMPARE(f.ProgLabel()->width(), labelWidth + 100);
        QCOMPARE(f.Editor().TextColumnWidth(), textColumn + 100);
        // The run button's right edge, 67 pixels past its x, meets the canvas panel's left edge.
        QCOMPARE(f.RunBtn()->x() + 67, f.CanvasPanel()->x());
    }

    void integerExamplesShownOnlyWithReferenceParameters() {
        auto visibleExamples = [this] {
            int count = 0;
            for (QAction* action : form_->Menus().Menu(MenuId::MenuHelpEgprogs)->actions()) count += action->isVisible();
            return count;
        };
        // Two of the 15 example entries stay hidden until Integer reference parameters is checked.
        QCOMPARE(form_->Menus().Menu(MenuId::MenuHelpEgprogs)->actions().size(), 15);
        QCOMPARE(visibleExamples(), 13);
        Choose(*form_, MenuId::MenuCompIntegerRef);
        QCOMPARE(visibleExamples(), 15);
    }

    void skeletonProgramFillsTheTab() {
        Choose(*form_, MenuId::MenuFileSkeleton);
        QCOMPARE(form_->TheProgramEditor().lines().LineCount(), 9);
        QCOMPARE(form_->ProgLabel()->text(), QString("Skeleton program"));
        // Loading the skeleton is not an undoable edit, so Undo stays greyed.
        QVERIFY(!form_->Menus().Item(MenuId::MenuEditUndo)->isEnabled());
    }

    void helpMenuOpensOneViewerAtTheChosenTopic() {
        Choose(*form_, MenuId::MenuHelpQuick);
        auto* viewer = form_->findChild<THelpViewer*>();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->currentTopic(), std::string("HelpQuickRef"));
        // The topic is set even though the page cannot be found.
        QVERIFY(!viewer->pageFound());  // this test's program directory has no help file
        Choose(*form_, MenuId::MenuHelpExercises);
        // A second help choice reuses the one viewer and changes its topic.
        QCOMPARE(form_->findChildren<THelpViewer*>().size(), 1);
        QCOMPARE(viewer->currentTopic(), std::string("HelpExercises"));
    }

    void optionsSavedAndLoadedBackIntoTheMenus() {
        TTurtForm& f = *form_;
        const std::string path = (dir_.path() + "/saved.tgo").toStdString();
        f.FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional<std::string>(path); });
        // Eleven choices that move the menus away from their design values across every menu's
        // options.
        const MenuId changed[] = {MenuId::MenuLargeCanvas, MenuId::MenuLayoutEditor, MenuId::Menu9point, MenuId::MenuArial, MenuId::MenuCompTrace,
                                 MenuId::MenuCompStackHeight, MenuId::MenuCompReturnStack, MenuId::MenuOptAutoRun, MenuId::MenuOptBlank,
                                 MenuId::MenuOptUpdate4, MenuId::MenuOptDialogLinked};
        for (MenuId id : changed) Choose(f, id);
        QStringList before;
        // Each item's name with + or - for its check state gives one list that is compared in full
        // after loading.
        for (MenuId id : f.Menus().Items()) before << QString::fromUtf8(MenuName(id).data()) + (f.Menus().Checked(id) ? "+" : "-");
        Choose(f, MenuId::MenuSaveSettings);

        form_ = std::make_unique<TTurtForm>(Args());  // fresh menus at their design values
        form_->FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional<std::string>(path); });
        // Trace is unchecked before loading, so loading must be what checks it.
        QVERIFY(!form_->Menus().Checked(MenuId::MenuCompTrace));
        Choose(*form_, MenuId::MenuLoadSettings);
        QStringList after;
        for (MenuId id : form_->Menus().Items())
            after << QString::fromUtf8(MenuName(id).data()) + (form_->Menus().Checked(id) ? "+" : "-");
        QCOMPARE(after, before);
        // Full-width editor layout was among the saved choices, so the canvas panel is hidden
        // after loading.
        QVERIFY(!form_->AnalysisPageControl()->isVisible());  // the loaded layout is applied
    }

    void programNamedOnTheCommandLineLoadsAtActivation() {
        // The upper-case extension must be accepted. The label later shows the file name as given.
        QFile file(dir_.path() + "/demo.TGJ");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Program Demo\r\n{\r\n void main()\r\n {\r\n  forward(100);\r\n }\r\n}\r\n");
        file.close();
        form_ = std::make_unique<TTurtForm>(StartupArgs{(dir_.path() + "/").toStdString(), "demo.TGJ", {}, {}});
        // The command-line file is not read in the constructor, only once the window is first
        // activated, so the editor still holds the one blank line.
        QCOMPARE(form_->TheProgramEditor().lines().LineCount(), 1);  // not before the first activation
        form_->show();
        form_->activateWindow();
        // Loading happens after activation, so the test waits for the label rather than checking
        // at once.
        QVERIFY(WaitUntil([&] { return form_->ProgLabel()->text() == "demo.TGJ"; }));
        QCOMPARE(form_->TheProgramEditor().lines().LineText(1), std::string("Program Demo"));
    }

    void canvasAndPCodeSavedToFiles() {
        TTurtForm& f = *form_;
        SetProgram(f, SquareProgram());
        // Runs the square program to its end so the canvas holds a drawing to save.
        f.Runs().RunBtnClick();
        QVERIFY(WaitForRunEnd(f));
        const std::string image = (dir_.path() + "/square.bmp").toStdString();
        const std::string pcode = (dir_.path() + "/square.tgc").toStdString();
        std::string answer = image;
        f.FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional<std::string>(answer); });
        Choose(f, MenuId::MenuFileImage);
        QImage saved(QString::fromStdString(image));
        // The saved picture is a 460 by 460 BMP, checked by reading the file's format and not only
        // its extension.
        QCOMPARE(saved.size(), QSize(460, 460));
        QCOMPARE(QImageReader(QString::fromStdString(image)).format(), QByteArray("bmp"));
        QCOMPARE(saved.pixelColor(230, 184), QColor(Qt::black));  // the first side of the square
        // The program remembers the saved image by file name only, without the folder.
        QCOMPARE(f.TheProgramEditor().CurrentProg().imageFile, std::string("square.bmp"));
        answer = pcode;
        Choose(f, MenuId::MenuCompSavepcode);
        // The P-code file must hold more than 12 bytes, and saving clears the compiler's unsaved
        // flag.
        QVERIFY(QFileInfo(QString::fromStdString(pcode)).size() > 12);
        QVERIFY(!f.TheCompiler().pcodeUnsaved());
    }

    void defaultOptionsReadAtStartUp() {
        QFile file(dir_.path() + "/Default.tgo");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An options file holding only "trace +" in the program directory is read when the form is
        // built.
        file.write("trace +\r\n");
        file.close();
        form_ = std::make_unique<TTurtForm>(Args());
        QVERIFY(form_->Menus().Checked(MenuId::MenuCompTrace));
        // Trace checked also checks Show. Blank keeps its design value, being absent from the
        // file.
        QVERIFY(form_->Menus().Checked(MenuId::MenuCompShow));
        QVERIFY(form_->Menus().Checked(MenuId::MenuOptBlank));
        // Removed because dir_ is shared, so later slots start without it.
        file.remove();
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"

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
#include "ui/analysis_pages.h"
#include "ui/editor_area.h"
#include "ui/help/help_viewer.h"
#include "ui/qt_file_ui.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

class FormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TTurtForm> form_;
    QTemporaryDir dir_;

    StartupArgs Args() const { return {(dir_.path() + "/").toStdString(), ""}; }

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
        QCOMPARE(VisibleTabs(f.Editor().PageControl()), QStringList{"    1    "});
        QCOMPARE(f.TheProgramEditor().lines().LineCount(), 1);
        QCOMPARE(VisibleTabs(f.AnalysisPageControl()), QStringList{"Canvas"});
        QCOMPARE(f.AnalysisPageControl()->currentIndex(), static_cast<int>(Page::Canvas));
        QVERIFY(f.AnalysisPageControl()->isVisible());
        QVERIFY(!f.AnalysisPageControl()->GridView(Grid::Run)->isVisible());
    }

    void initialMenuStates_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("shortcut");
        const struct {
            const char* name;
            bool checked, enabled, visible;
            const char* shortcut;
        } rows[] = {
            {"MenuFileNew", false, true, true, "Ctrl+Ins"},
            {"MenuFileClose", false, true, true, "Ctrl+Del"},
            {"MenuEditUndo", false, false, true, "Ctrl+Z"},
            {"MenuEditRedo", false, false, true, "Ctrl+Y"},
            {"MenuSmallCanvas", true, true, true, ""},
            {"MenuLargeCanvas", false, true, true, ""},
            {"MenuLayoutDisplay", true, true, true, "Ctrl+D"},
            {"Menu10Point", true, true, true, ""},
            {"MenuCourier", true, true, true, ""},
            {"MenuUserFont", false, true, true, ""},
            {"MenuCompComp", false, true, true, "Ctrl+P"},
            {"MenuCompShow", false, true, true, "Ctrl+A"},
            {"MenuCompTrace", false, true, true, "Ctrl+T"},
            {"MenuCompReturnStack", true, true, true, ""},
            {"MenuCompHeapControlStack", true, true, true, ""},
            {"MenuCompProcRegister", true, true, true, ""},
            {"MenuCompIntegerRef", false, true, true, ""},
            {"MenuOptBlank", true, true, true, ""},
            {"MenuOptUpdate2", true, true, true, ""},
            {"MenuOptUpdate1", false, true, true, ""},
            {"MenuOptDialogFlexible", true, true, true, ""},
            {"MenuHelpQuick", false, true, true, "Ctrl+Q"},
            {"MenuHelpCoursework", false, false, false, ""},  // Qt disables hidden actions
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.name << row.checked << row.enabled << row.visible << row.shortcut;
    }
    void initialMenuStates() {
        QFETCH(QString, name);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(QString, shortcut);
        QAction* item = form_->Menus().Item(name.toStdString());
        QVERIFY(item != nullptr);
        QCOMPARE(item->isChecked(), checked);
        QCOMPARE(item->isEnabled(), enabled);
        QCOMPARE(item->isVisible(), visible);
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
    }

    void menusHaveTheirSeparators() {
        const std::pair<const char*, int> expected[] = {{"MenuFile", 2},    {"MenuEdit", 2},    {"MenuView", 3},
                                                        {"MenuCompile", 4}, {"MenuOptions", 5}, {"MenuHelp", 1}};
        for (const auto& [menu, separators] : expected) {
            int count = 0;
            for (QAction* action : form_->Menus().Menu(menu)->actions()) count += action->isSeparator() ? 1 : 0;
            QCOMPARE(count, separators);
        }
    }

    void traceAndAnalysisTablesDependOnEachOther() {
        TTurtForm& f = *form_;
        Choose(f, "MenuCompTrace");
        QVERIFY(f.Menus().Checked("MenuCompTrace"));
        QVERIFY(f.Menus().Checked("MenuCompShow"));
        QCOMPARE(VisibleTabs(f.AnalysisPageControl()),
                 (QStringList{"Canvas", "Syntax", "Expressions", "Declarations", "PCode"}));
        QVERIFY(!f.AnalysisPageControl()->GridView(Grid::Run)->isHidden());
        QCOMPARE(f.AnalysisPageControl()->GridView(Grid::Pcode)->height(), 209);

        f.AnalysisPageControl()->ShowPage(Page::PCode);
        Choose(f, "MenuCompShow");
        QVERIFY(!f.Menus().Checked("MenuCompShow"));
        QVERIFY(!f.Menus().Checked("MenuCompTrace"));
        QCOMPARE(VisibleTabs(f.AnalysisPageControl()), QStringList{"Canvas"});
        QCOMPARE(f.AnalysisPageControl()->currentIndex(), static_cast<int>(Page::Canvas));
        QCOMPARE(f.AnalysisPageControl()->GridView(Grid::Pcode)->height(), 401);
    }

    void autoOptionsDependOnAutoCompile() {
        TurtMenus& m = form_->Menus();
        Choose(*form_, "MenuOptAutoRun");
        QVERIFY(m.Checked("MenuOptAutoRun") && m.Checked("MenuOptAutoCompile"));
        Choose(*form_, "MenuOptAutoFormat");
        QVERIFY(m.Checked("MenuOptAutoFormat"));
        Choose(*form_, "MenuOptAutoCompile");
        QVERIFY(!m.Checked("MenuOptAutoCompile") && !m.Checked("MenuOptAutoRun") && !m.Checked("MenuOptAutoFormat"));
    }

    void radioItemsStayChecked() {
        TurtMenus& m = form_->Menus();
        Choose(*form_, "MenuOptUpdate3");
        QVERIFY(m.Checked("MenuOptUpdate3") && !m.Checked("MenuOptUpdate2"));
        Choose(*form_, "MenuOptUpdate3");
        QVERIFY(m.Checked("MenuOptUpdate3"));
    }

    void userFontGreysTheFontItems() {
        TTurtForm& f = *form_;
        int asked = 0;
        QFont chosen("Serif");
        chosen.setPointSize(15);
        f.SetFontChooser([&](const QFont&, QWidget*) -> std::optional<QFont> {
            ++asked;
            return asked == 1 ? std::optional<QFont>(chosen) : std::nullopt;
        });
        Choose(f, "MenuUserFont");
        QCOMPARE(asked, 1);
        QCOMPARE(f.Editor().ProgramFont().pointSize(), 15);
        for (const char* name : {"Menu10Point", "Menu9point", "MenuCourier", "MenuArial"})
            QVERIFY(!f.Menus().Item(name)->isEnabled());
        Choose(f, "Menu9point");  // greyed: nothing happens
        QVERIFY(f.Menus().Checked("Menu10Point"));

        Choose(f, "MenuUserFont");  // unchecked: back to the menu's font
        QCOMPARE(f.Editor().ProgramFont().pointSize(), 10);
        for (const char* name : {"Menu10Point", "Menu9point", "MenuCourier", "MenuArial"})
            QVERIFY(f.Menus().Item(name)->isEnabled());

        Choose(f, "MenuUserFont");  // cancelled dialog: stays checked, font kept
        QCOMPARE(asked, 2);
        QVERIFY(f.Menus().Checked("MenuUserFont"));
        QCOMPARE(f.Editor().ProgramFont().pointSize(), 10);
    }

    void fullWidthLayoutHidesTheCanvas() {
        TTurtForm& f = *form_;
        Choose(f, "MenuLayoutEditor");
        QVERIFY(!f.AnalysisPageControl()->isVisible());
        QCOMPARE(f.Editor().PageControl()->width(), f.width() - 14);
        Choose(f, "MenuLayoutDisplay");
        QVERIFY(f.AnalysisPageControl()->isVisible());
        QCOMPARE(f.Editor().PageControl()->width(), f.width() - f.CanvasPanel()->width() - 14);
    }

    void wideningMovesTheCanvasPanel() {
        TTurtForm& f = *form_;
        const int panelX = f.CanvasPanel()->x();
        const int editorWidth = f.Editor().PageControl()->width();
        const int labelWidth = f.ProgLabel()->width();
        const int textColumn = f.Editor().TextColumnWidth();
        f.resize(f.width() + 100, f.height());
        QCOMPARE(f.CanvasPanel()->x(), panelX + 100);
        QCOMPARE(f.Editor().PageControl()->width(), editorWidth + 100);
        QCOMPARE(f.ProgLabel()->width(), labelWidth + 100);
        QCOMPARE(f.Editor().TextColumnWidth(), textColumn + 100);
        QCOMPARE(f.RunBtn()->x() + 67, f.CanvasPanel()->x());
    }

    void integerExamplesShownOnlyWithReferenceParameters() {
        auto visibleExamples = [this] {
            int count = 0;
            for (QAction* action : form_->Menus().Menu("MenuHelpEgprogs")->actions()) count += action->isVisible();
            return count;
        };
        QCOMPARE(form_->Menus().Menu("MenuHelpEgprogs")->actions().size(), 15);
        QCOMPARE(visibleExamples(), 13);
        Choose(*form_, "MenuCompIntegerRef");
        QCOMPARE(visibleExamples(), 15);
    }

    void skeletonProgramFillsTheTab() {
        Choose(*form_, "MenuFileSkeleton");
        QCOMPARE(form_->TheProgramEditor().lines().LineCount(), 9);
        QCOMPARE(form_->ProgLabel()->text(), QString("Skeleton program"));
        QVERIFY(!form_->Menus().Item("MenuEditUndo")->isEnabled());
    }

    void helpMenuOpensOneViewerAtTheChosenTopic() {
        Choose(*form_, "MenuHelpQuick");
        auto* viewer = form_->findChild<THelpViewer*>();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->currentTopic(), std::string("HelpQuickRef"));
        QVERIFY(!viewer->pageFound());  // this test's program directory has no help file
        Choose(*form_, "MenuHelpExercises");
        QCOMPARE(form_->findChildren<THelpViewer*>().size(), 1);
        QCOMPARE(viewer->currentTopic(), std::string("HelpExercises"));
    }

    void optionsSavedAndLoadedBackIntoTheMenus() {
        TTurtForm& f = *form_;
        const std::string path = (dir_.path() + "/saved.tgo").toStdString();
        f.FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional<std::string>(path); });
        const char* changed[] = {"MenuLargeCanvas", "MenuLayoutEditor", "Menu9point", "MenuArial", "MenuCompTrace",
                                 "MenuCompStackHeight", "MenuCompReturnStack", "MenuOptAutoRun", "MenuOptBlank",
                                 "MenuOptUpdate4", "MenuOptDialogLinked"};
        for (const char* name : changed) Choose(f, name);
        QStringList before;
        for (const QString& name : f.Menus().Names()) before << name + (f.Menus().Checked(name.toStdString()) ? "+" : "-");
        Choose(f, "MenuSaveSettings");

        form_ = std::make_unique<TTurtForm>(Args());  // fresh menus at their design values
        form_->FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional<std::string>(path); });
        QVERIFY(!form_->Menus().Checked("MenuCompTrace"));
        Choose(*form_, "MenuLoadSettings");
        QStringList after;
        for (const QString& name : form_->Menus().Names())
            after << name + (form_->Menus().Checked(name.toStdString()) ? "+" : "-");
        QCOMPARE(after, before);
        QVERIFY(!form_->AnalysisPageControl()->isVisible());  // the loaded layout is applied
    }

    void programNamedOnTheCommandLineLoadsAtActivation() {
        QFile file(dir_.path() + "/demo.TGJ");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Program Demo\r\n{\r\n void main()\r\n {\r\n  forward(100);\r\n }\r\n}\r\n");
        file.close();
        form_ = std::make_unique<TTurtForm>(StartupArgs{(dir_.path() + "/").toStdString(), "demo.TGJ"});
        QCOMPARE(form_->TheProgramEditor().lines().LineCount(), 1);  // not before the first activation
        form_->show();
        form_->activateWindow();
        QVERIFY(WaitUntil([&] { return form_->ProgLabel()->text() == "demo.TGJ"; }));
        QCOMPARE(form_->TheProgramEditor().lines().LineText(1), std::string("Program Demo"));
    }

    void canvasAndPCodeSavedToFiles() {
        TTurtForm& f = *form_;
        SetProgram(f, SquareProgram());
        f.RunBtnClick();
        QVERIFY(WaitForRunEnd(f));
        const std::string image = (dir_.path() + "/square.bmp").toStdString();
        const std::string pcode = (dir_.path() + "/square.tgc").toStdString();
        std::string answer = image;
        f.FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional<std::string>(answer); });
        Choose(f, "MenuFileImage");
        QImage saved(QString::fromStdString(image));
        QCOMPARE(saved.size(), QSize(460, 460));
        QCOMPARE(QImageReader(QString::fromStdString(image)).format(), QByteArray("bmp"));
        QCOMPARE(saved.pixelColor(230, 184), QColor(Qt::black));  // the first side of the square
        QCOMPARE(f.TheProgramEditor().CurrentProg().imageFile, std::string("square.bmp"));
        answer = pcode;
        Choose(f, "MenuCompSavepcode");
        QVERIFY(QFileInfo(QString::fromStdString(pcode)).size() > 12);
        QVERIFY(!f.TheCompiler().pcodeUnsaved());
    }

    void defaultOptionsReadAtStartUp() {
        QFile file(dir_.path() + "/Default.tgo");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("trace +\r\n");
        file.close();
        form_ = std::make_unique<TTurtForm>(Args());
        QVERIFY(form_->Menus().Checked("MenuCompTrace"));
        QVERIFY(form_->Menus().Checked("MenuCompShow"));
        QVERIFY(form_->Menus().Checked("MenuOptBlank"));
        file.remove();
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"

// The Layout menu's classroom items: a canvas that fills the window, painted
// sharp at the size shown, and the zoom of the program text and the
// analysis grids; both kept in the user's configuration folder.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "ui/analysis_pages.h"
#include "ui/canvas_view.h"
#include "ui/editing/turtle_grid.h"
#include "ui/editor_area.h"
#include "ui/qt_file_ui.h"
#include "ui/run_control.h"
#include "ui/turt_menus.h"
#include "tests/ui/ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

namespace {

// A vertical line two canvas pixels wide, up from the centre.
const QStringList kThickLine = {"Program Line", "{", " void main()", " {", "  thickness(2);", "  forward(400);",
                                " }", "}"};

// Darkness runs from 0 for white to 255 for black, taken from the channel mean. For example, a
// grey of (128, 128, 128) gives 127.
int Darkness(const QColor& c) { return 255 - (c.red() + c.green() + c.blue()) / 3; }

}  // namespace

// QTEST_MAIN runs the private slots as tests, with init before each test and cleanup after it, so
// every test gets a fresh window.
class ClassroomViewTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so a test can drop the window and build a new one, which stands in for the
    // next start of the program.
    std::unique_ptr<TTurtForm> form_;
    CanvasView* Canvas() const { return form_->findChild<CanvasView*>("Image1"); }
    TurtleGrid* EditorGrid() const { return form_->findChild<TurtleGrid*>("TurtleGrid"); }
    // Clicks Run and then waits until the run control reports it has stopped, so the canvas holds
    // the finished drawing.
    void RunToEnd() {
        form_->RunBtn()->click();
        QVERIFY(WaitUntil([this] { return !form_->Runs().Running(); }));
    }
    // The chooser is replaced so that the image menu item saves to the given path without a
    // dialog. A file that cannot be opened gives an empty array.
    QByteArray ExportBmp(const QString& path) {
        form_->FileUi().SetChooser([path](const velkor::FileDialogRequest&) { return path.toStdString(); });
        Choose(*form_, MenuId::MenuFileImage);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Test mode points QStandardPaths at test-only folders, so removing and writing view settings
    // leaves the user's own untouched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    static QString ViewFile() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velkor/view.ini";
    }
    static QString OldViewFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

    // Both the new settings file and the old folder are removed before the window is built, so
    // each test starts from the default view.
    void init() {
        QFile::remove(ViewFile());
        QDir(OldViewFolder()).removeRecursively();
        form_ = std::make_unique<TTurtForm>();
        form_->show();
    }
    void cleanup() { form_.reset(); }

    void offByDefaultTheCanvasKeepsItsSize() {
        QVERIFY(!form_->Menus().Checked(MenuId::MenuCanvasFills));
        form_->resize(1600, 1144);
        QCOMPARE(Canvas()->size(), QSize(460, 460));
    }

    void aGrownCanvasShowsTheDrawingSharp() {
        QTemporaryDir dir;
        SetProgram(*form_, kThickLine);
        RunToEnd();
        const QByteArray before = ExportBmp(dir.filePath("before.bmp"));

        // The item is a toggle: this choice turns it on, and the second choice further down turns
        // it off.
        Choose(*form_, MenuId::MenuCanvasFills);
        form_->resize(1600, 1144);
        QCoreApplication::processEvents();
        const QSize shown = Canvas()->size();
        QVERIFY2(shown.width() >= 900, qPrintable(QString::number(shown.width())));
        QCOMPARE(shown.height(), shown.width());

        // Across the line at half its height: about 2 x scale dark pixels,
        // and at most one part-covered pixel on each side of it.
        const QImage picture = Canvas()->grab().toImage();
        // For example, at a shown width of 920 the scale is 2.0, so about 4 dark pixels are
        // expected, give or take 1.5.
        const double scale = shown.width() / 460.0;
        // The line runs up from the centre, so a row at 30% of the height, above the centre,
        // crosses it.
        const int y = static_cast<int>(shown.height() * 0.3);
        int dark = 0;
        int partial = 0;
        for (int x = 0; x < shown.width(); ++x) {
            const int d = Darkness(picture.pixelColor(x, y));
            // Darkness over 200 counts as covered and 41 to 200 as part-covered; lighter pixels
            // are background.
            if (d > 200) ++dark;
            else if (d > 40) ++partial;
        }
        QVERIFY2(std::abs(dark - 2 * scale) <= 1.5, qPrintable(QString("dark %1 scale %2").arg(dark).arg(scale)));
        QVERIFY2(partial <= 2, qPrintable(QString("partial %1").arg(partial)));

        // The bitmap and its export stay the Parts' own.
        QCOMPARE(ExportBmp(dir.filePath("after.bmp")), before);
        QVERIFY(!before.isEmpty());

        // Switched off again, the canvas is 460 pixels, as designed.
        Choose(*form_, MenuId::MenuCanvasFills);
        QCOMPARE(Canvas()->size(), QSize(460, 460));
    }

    void zoomStepsAndNormalSize() {
        QTableView* grid = form_->AnalysisPageControl()->GridView(velkor::ui::Grid::LexList);
        const QFont designFont = EditorGrid()->font();
        const int designRow = EditorGrid()->RowHeight();
        const int designGridRow = grid->verticalHeader()->defaultSectionSize();
        // The grid font may be sized in pixels or in points, so whichever one is set is the value
        // compared.
        const double designGridFont = grid->font().pixelSize() > 0 ? grid->font().pixelSize() : grid->font().pointSizeF();
        Choose(*form_, MenuId::MenuZoomIn);
        QVERIFY(EditorGrid()->font().pointSizeF() > designFont.pointSizeF());
        QVERIFY(EditorGrid()->RowHeight() > designRow);
        QVERIFY(grid->verticalHeader()->defaultSectionSize() > designGridRow);
        QVERIFY((grid->font().pixelSize() > 0 ? grid->font().pixelSize() : grid->font().pointSizeF()) > designGridFont);
        // The row height after one zoom step: a second step grows it, and one step out must return
        // to exactly this height.
        const int oneStep = EditorGrid()->RowHeight();
        Choose(*form_, MenuId::MenuZoomIn);
        QVERIFY(EditorGrid()->RowHeight() > oneStep);
        Choose(*form_, MenuId::MenuZoomOut);
        QCOMPARE(EditorGrid()->RowHeight(), oneStep);

        // Kept for the next start.
        form_ = std::make_unique<TTurtForm>();
        form_->show();
        QCOMPARE(EditorGrid()->RowHeight(), oneStep);

        Choose(*form_, MenuId::MenuZoomNormal);
        QCOMPARE(EditorGrid()->font().pointSizeF(), designFont.pointSizeF());
        QCOMPARE(EditorGrid()->RowHeight(), designRow);
        // The grid is fetched again because the earlier pointer belonged to the window that was
        // replaced.
        grid = form_->AnalysisPageControl()->GridView(velkor::ui::Grid::LexList);
        QCOMPARE(grid->verticalHeader()->defaultSectionSize(), designGridRow);
        // Normal size puts the program text back at a 10-point font.
        QVERIFY(EditorGrid()->font().pointSizeF() == 10.0);
    }

    // Kept beside "Default.tgo" in the one configuration folder; a file left
    // in the old folder (named "Velkor") is taken over once.
    void settingsFromTheOldFolderMoveOnce() {
        // Turning the item on writes the view file into the new folder and creates no old folder.
        Choose(*form_, MenuId::MenuCanvasFills);
        QVERIFY(QFile::exists(ViewFile()));
        QVERIFY(!QDir(OldViewFolder()).exists());
        form_.reset();

        // The file is moved back into the old folder. A new window reads the setting from there,
        // moves the file to the new place and removes the old folder.
        QDir().mkpath(OldViewFolder());
        QVERIFY(QFile::rename(ViewFile(), OldViewFolder() + "/view.ini"));
        form_ = std::make_unique<TTurtForm>();
        QVERIFY(form_->Menus().Checked(MenuId::MenuCanvasFills));
        QVERIFY(QFile::exists(ViewFile()));
        QVERIFY(!QDir(OldViewFolder()).exists());
    }

    void zoomShortcutsDoNotTakeTheLayoutShortcuts() {
        // These are shortcuts held by other menu items. Keys are compared in portable text form,
        // so the comparison does not depend on how the platform displays them.
        const QStringList taken = {"Ctrl+Ins", "Ctrl+K", "Ctrl+L", "Ctrl+S", "Ctrl+Del", "Ctrl+Z", "Ctrl+Y",
                                   "Ctrl+X",   "Ctrl+C", "Ctrl+V", "Ctrl+B", "Ctrl+I",   "Ctrl+U", "Ctrl+F",
                                   "Ctrl+D",   "Ctrl+E", "Ctrl+P", "Ctrl+R", "Ctrl+H",   "Ctrl+A", "Ctrl+T", "Ctrl+Q"};
        for (const MenuId item : {MenuId::MenuZoomIn, MenuId::MenuZoomOut, MenuId::MenuZoomNormal, MenuId::MenuCanvasFills})
            for (const QKeySequence& key : form_->Menus().Item(item)->shortcuts())
                QVERIFY(!taken.contains(key.toString(QKeySequence::PortableText)));
    }
};

// Because Q_OBJECT is used in a .cpp file, the moc output has to be included at the end of this
// file.
QTEST_MAIN(ClassroomViewTest)
#include "classroom_view_test.moc"

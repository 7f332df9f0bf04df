// What the learner reads off the window's grids and pages: fixed columns
// level with their rows, headings from start-up on, captions, numbers and
// program tabs shown whole.
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/program_editor.h"
#include "ui/analysis_pages.h"
#include "ui/editor_area.h"
#include "ui/table_model.h"
#include "ui/run_control.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

namespace {

// Every grid the checks walk over; the row, heading and font loops each visit all seven.
constexpr Grid kAllGrids[] = {Grid::LexList, Grid::Comments, Grid::Expression, Grid::Var,
                              Grid::Proc,    Grid::Pcode,    Grid::Run};

// The view over the grid's leading columns, when it has one.
QTableView* FixedPart(QTableView* grid) {
    // Only direct children are searched, and the first visible one is taken; a grid with no
    // visible child table gets null and is skipped by CheckRowsLevel.
    for (QTableView* child : grid->findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) return child;
    return nullptr;
}

// The row's position in the viewport already allows for scrolling; mapping it to global
// coordinates puts a fixed part and its main view, which sit at different places in the widget
// tree, on one vertical scale.
int RowTop(QTableView* view, int row) {
    return view->viewport()->mapToGlobal(QPoint(0, view->rowViewportPosition(row))).y();
}

// Qt keeps a heading's needed size protected; a member pointer taken
// through a class that makes it public asks it of any header.
struct HeadingQuery : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};

int HeadingWidthNeeded(QHeaderView* header, int section) {
    // The pointer names QHeaderView's own protected member through HeadingQuery, so applying it to
    // a plain QHeaderView is allowed; only the width of the returned size is used.
    constexpr auto needed = &HeadingQuery::sectionSizeFromContents;
    return (header->*needed)(section).width();
}

// Reads each column's display-role heading from the model; an empty heading still gives an entry,
// so the list is as long as columnCount.
QStringList Headings(QTableView* grid) {
    QStringList headings;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        headings << grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return headings;
}

// A loop that leaves large numbers on the stack and in the PCode.
const QStringList kBigNumbers = {"Program Big", "{", " void main()", " {", "  int i;",
                                 "  for (i = 1; i <= 30; i++)", "  {", "   forward(1000000 / 1000000);",
                                 "  }", " }", "}"};

}  // namespace

// init and cleanup give each slot a fresh, shown window whose first start-up argument is the
// temporary directory's path with a trailing slash.
class GridLayoutTest : public QObject {
    Q_OBJECT

private:
    // Made once for the test object, so every slot's window is given the same directory.
    QTemporaryDir dir_;
    std::unique_ptr<TTurtForm> form_;

    AnalysisPages& Pages() { return *form_->AnalysisPageControl(); }

    // The trace menu item is chosen before the program is set and run. If the wait fails, QVERIFY
    // returns from this helper only; the calling slot carries on, but the test is already marked
    // failed.
    void TracedRun() {
        Choose(*form_, MenuId::MenuCompTrace);
        SetProgram(*form_, kBigNumbers);
        form_->Runs().RunBtnClick();
        QVERIFY(WaitUntil([this] { return !form_->Runs().Running(); }));
    }

    // As painted: after the layout requests the change left pending.
    void CheckRowsLevel(const char* where) {
        QCoreApplication::processEvents();
        for (Grid grid : kAllGrids) {
            QTableView* view = Pages().GridView(grid);
            QTableView* fixed = FixedPart(view);
            if (fixed == nullptr) continue;
            // At most 40 rows are compared. Each checked grid must have at least one row, so
            // callers fill the grids with a traced run first.
            const int rows = std::min(view->model()->rowCount(), 40);
            QVERIFY2(rows > 0, qPrintable(view->objectName()));
            for (int row = 0; row < rows; ++row) {
                const QString what = QString("%1 %2 row %3").arg(where, view->objectName()).arg(row);
                // Equal heights alone are not enough; a heading of different height in one view
                // shifts every row by the difference, which the top comparison catches.
                QVERIFY2(fixed->rowHeight(row) == view->rowHeight(row), qPrintable(what));
                // The message gives both tops, both heading heights, scroll values and maxima,
                // first-row heights and viewport heights, enough to tell a heading mismatch from a
                // scroll mismatch.
                QVERIFY2(RowTop(fixed, row) == RowTop(view, row),
                         qPrintable(what + QString(" at %1, %2; headings %3, %4").arg(RowTop(fixed, row)).arg(RowTop(view, row))
                                               .arg(fixed->horizontalHeader()->height()).arg(view->horizontalHeader()->height())
                                       + QString(" scroll %1/%2 of %3/%4 rows %5/%6 vp %7/%8").arg(fixed->verticalScrollBar()->value()).arg(view->verticalScrollBar()->value()).arg(fixed->verticalScrollBar()->maximum()).arg(view->verticalScrollBar()->maximum()).arg(fixed->rowHeight(0)).arg(view->rowHeight(0)).arg(fixed->viewport()->height()).arg(view->viewport()->height())));
            }
        }
    }

    // Each cell's text and each heading, in the font it is drawn in, within
    // its column less the grid line.
    void CheckTextsFit(QTableView* view) {
        QAbstractItemModel* model = view->model();
        // With the grid shown, one pixel of each column is line; for example, a cell in a 55-pixel
        // column must need at most 54.
        const int gridLine = view->showGrid() ? 1 : 0;
        // Rows are capped at 200.
        for (int row = 0; row < model->rowCount() && row < 200; ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // The option is built the way the view itself would build it, with the view's
                // current font, so a font change after a display switch is measured.
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.widget = view;
                option.font = view->font();
                option.rect = view->visualRect(index);
                const QSize needed = view->itemDelegateForIndex(index)->sizeHint(option, index);
                QVERIFY2(needed.width() <= view->columnWidth(column) - gridLine,
                         qPrintable(QString("%1 '%2' needs %3 of %4").arg(view->objectName(), model->data(index).toString())
                                        .arg(needed.width()).arg(view->columnWidth(column))));
            }
        // Headings are measured against the full column width, with no pixel taken off for the
        // grid line.
        for (int column = 0; column < model->columnCount(); ++column) {
            const int needed = HeadingWidthNeeded(view->horizontalHeader(), column);
            QVERIFY2(needed <= view->columnWidth(column),
                     qPrintable(QString("%1 heading %2 needs %3 of %4").arg(view->objectName())
                                    .arg(column).arg(needed).arg(view->columnWidth(column))));
        }
    }

private slots:
    void init() {
        form_ = std::make_unique<TTurtForm>(StartupArgs{(dir_.path() + "/").toStdString(), "", {}, {}});
        form_->show();
    }
    void cleanup() { form_.reset(); }

    // Each change is checked in turn: a traced run on the PCode page, then the hexadecimal
    // display, then scrolled views, then three font sizes.
    void fixedColumnsStayLevelWithTheirRows() {
        TracedRun();
        Pages().ShowPage(Page::PCode);
        CheckRowsLevel("decimal");
        Pages().DisplayRadio(3)->click();  // hexadecimal, another font
        CheckRowsLevel("hexadecimal");
        // Only the main views are scrolled; each fixed part must follow to stay level.
        for (Grid grid : kAllGrids) Pages().GridView(grid)->verticalScrollBar()->setValue(7);
        CheckRowsLevel("scrolled");
        // The font is set on the main view; the fixed part, being its child, inherits it unless it
        // sets its own, and its rows must still match.
        for (int pixels : {9, 16, 22}) {
            for (Grid grid : kAllGrids) {
                QFont font = Pages().GridView(grid)->font();
                font.setPixelSize(pixels);
                Pages().GridView(grid)->setFont(font);
            }
            CheckRowsLevel(qPrintable(QString("%1 pixels").arg(pixels)));
        }
    }

    // Checked before any run, then again after a run has filled the grids and Ctrl+Insert has
    // started a new program: each grid must be empty yet keep a non-empty first heading.
    void headingsFromStartUpAndAfterClearing() {
        for (Grid grid : kAllGrids)
            QVERIFY2(Headings(Pages().GridView(grid)).size() >= 1, qPrintable(Pages().GridView(grid)->objectName()));
        QCOMPARE(Headings(Pages().GridView(Grid::Run)), (QStringList{"Cycle", "PCode", "Instr", "Param", "Flags",
                                                                    "Heap", "Meth", "Stack1", "Stack2", "Stack3"}));
        QCOMPARE(Headings(Pages().GridView(Grid::Pcode)).first(), QString("PCode"));
        // Column 7 is "Stack1" in the list above.
        QCOMPARE(Pages().GridView(Grid::Run)->columnWidth(7), 55);

        TracedRun();
        QVERIFY(Pages().GridView(Grid::Run)->model()->rowCount() > 0);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);  // a new program
        for (Grid grid : kAllGrids) {
            QTableView* view = Pages().GridView(grid);
            QCOMPARE(view->model()->rowCount(), 0);
            QVERIFY2(!Headings(view).isEmpty() && !Headings(view).first().isEmpty(), qPrintable(view->objectName()));
        }
    }

    // A caption or cell text the style would elide or cut shows less than
    // the learner needs.
    void captionsAndNumbersShowWhole() {
        // Each of the four display captions must get at least its hinted width and end inside the
        // page.
        Pages().ShowPage(Page::PCode);
        QWidget* page = Pages().widget(static_cast<int>(Page::PCode));
        for (int i = 0; i < 4; ++i) {
            QRadioButton* radio = Pages().DisplayRadio(i);
            QVERIFY2(radio->width() >= radio->sizeHint().width(), qPrintable(radio->text()));
            QVERIFY2(radio->geometry().right() < page->width(), qPrintable(radio->text()));
        }
        TracedRun();
        // After a traced run, each of the four displays is switched to in turn and the text of the
        // PCode and Run grids checked.
        for (int display = 0; display < 4; ++display) {
            Pages().DisplayRadio(display)->click();
            QCoreApplication::processEvents();
            for (Grid grid : {Grid::Pcode, Grid::Run}) CheckTextsFit(Pages().GridView(grid));
        }
    }

    void sixProgramTabsAllShow() {
        // Four Ctrl+Insert presses; the checks below then expect six tabs, each 51 pixels wide and
        // lying inside the bar.
        for (int k = 0; k < 4; ++k) QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ControlModifier);
        form_->TheProgramEditor().TakeBackupCopy();
        form_->Editor().ShowSlotTabs();
        QTabWidget* pages = form_->Editor().PageControl();
        QTabBar* tabs = pages->tabBar();
        for (int i = 0; i < 6; ++i) {
            QVERIFY(tabs->isTabVisible(i));
            const QRect tab = tabs->tabRect(i);
            QCOMPARE(tab.width(), 51);
            QVERIFY2(tab.left() >= 0 && tab.right() < tabs->width(), qPrintable(tabs->tabText(i)));
        }
        QVERIFY(tabs->geometry().right() < pages->width());
        // The last tab's caption keeps its surrounding spaces.
        QCOMPARE(tabs->tabText(5), QString("   ( 5 )   "));
    }
};

// Runs every private slot, with init before and cleanup after each.
QTEST_MAIN(GridLayoutTest)
#include "grid_layout_test.moc"

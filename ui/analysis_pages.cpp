/*
 * Builds the tab widget that holds the canvas and the analysis grids. It keeps each grid, its
 * model and each PCode radio button in arrays indexed by the Grid enum and by radio position. The
 * constructor adds pages in Page enum order, so ShowPage and ShowAnalysisTabs can turn a Page
 * straight into a tab index. MakeGrid fills the arrays as each page is built. MakePcodePage must
 * run before ApplyPcodeFonts, which reads the radios through Display and sets fonts on the PCode
 * and trace grids.
 */
#include "ui/analysis_pages.h"

#include <QButtonGroup>
#include <QFontInfo>
#include <algorithm>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>

#include "ui/canvas_view.h"
#include "ui/table_model.h"
#include "ui/whole_text.h"

namespace velkor::ui {
namespace {

constexpr const char* kGridNames[kGridCount] = {"LexListGrid", "CommentsGrid", "ExpressionGrid", "VarGrid",
                                                "ProcGrid",    "PcodeGrid",    "RunGrid"};
constexpr int kPageWidth = 462;
constexpr int kPcodeTop = 44;
constexpr int kPcodeHeightAlone = 401;
constexpr int kPcodeHeightWithTrace = 209;
constexpr int kLeastRadioPixels = 7;

QFont GridFont(const char* family) {
    QFont font(family);
    font.setPixelSize(12);
    return font;
}

}  // namespace

AnalysisPages::AnalysisPages(QWidget* parent) : QTabWidget(parent) {
    setObjectName("AnalysisPageControl");
    setTabPosition(QTabWidget::South);
    tabBar()->setExpanding(false);

    auto* canvasPage = new QWidget;
    canvasPage->setObjectName("Sheet1Canvas");
    canvas_ = new CanvasView(canvasPage);
    canvas_->move(1, 1);
    // Tabs must be added in Page enum order, because tab i is treated as Page i wherever this
    // class casts a Page to an index.
    addTab(canvasPage, "Canvas");
    addTab(MakeGridPage(Grid::LexList), "Syntax");
    widget(1)->setObjectName("Sheet2Syntax");
    addTab(MakeGridPage(Grid::Comments), "Comments");
    widget(2)->setObjectName("Sheet3Comments");
    addTab(MakeGridPage(Grid::Expression), "Expressions");
    widget(3)->setObjectName("Sheet4Expressions");
    addTab(MakeDeclarationsPage(), "Declarations");
    addTab(MakePcodePage(), "PCode");
    ApplyPcodeFonts();
}

QTableView* AnalysisPages::MakeGrid(Grid grid, QWidget* parent) {
    const int index = static_cast<int>(grid);
    auto* view = new QTableView(parent);
    view->setObjectName(kGridNames[index]);
    // The model is a child of its view, so Qt deletes it along with the view.
    auto* model = new TableViewModel(view);
    SetUpGrid(view, model);
    views_[index] = view;
    models_[index] = model;
    return view;
}

QWidget* AnalysisPages::MakeGridPage(Grid grid) {
    auto* page = new QWidget;
    MakeGrid(grid, page)->setGeometry(0, 0, kPageWidth, 464);
    return page;
}

QWidget* AnalysisPages::MakeDeclarationsPage() {
    auto* page = new QWidget;
    page->setObjectName("Sheet5Declarations");
    auto* variables = new QLabel("Variables", page);
    variables->setGeometry(4, 0, 80, 18);
    auto* note = new QLabel("(including global turtle properties: TURTX, TURTY, TURTD, TURTT, TURTC)", page);
    note->setGeometry(84, 0, kPageWidth - 84, 18);
    MakeGrid(Grid::Var, page)->setGeometry(0, 18, kPageWidth, 250);
    auto* methods = new QLabel("Methods", page);
    methods->setGeometry(4, 270, 80, 18);
    MakeGrid(Grid::Proc, page)->setGeometry(0, 288, kPageWidth, 176);
    return page;
}

QWidget* AnalysisPages::MakePcodePage() {
    auto* page = new QWidget;
    page->setObjectName("Sheet6PCode");
    auto* display = new QLabel("Display:", page);
    display->setGeometry(4, 2, 50, 18);
    constexpr const char* kRadioNames[4] = {"DecMCodeRadio", "HexMCodeRadio", "DecAssmRadio", "HexAssmRadio"};
    constexpr const char* kRadioCaptions[4] = {"decimal \"Machine Code\"", "hexadecimal \"Machine Code\"",
                                               "decimal \"Assembler\" instructions",
                                               "hexadecimal \"Assembler\" instructions"};
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < 4; ++i) {
        radios_[i] = new QRadioButton(kRadioCaptions[i], page);
        radios_[i]->setObjectName(kRadioNames[i]);
        group->addButton(radios_[i], i);
    }
    LayOutDisplayRadios();
    // Checking the decimal assembler radio by default makes Display() return hex false and
    // assembler true, which matches PcodeDisplay's defaults.
    radios_[2]->setChecked(true);
    // Fonts are applied before the handler runs, so the handler already sees the grids in the new
    // notation's font.
    connect(group, &QButtonGroup::idClicked, this, [this] {
        ApplyPcodeFonts();
        if (displayChanged_) displayChanged_();
    });
    // The PCode grid starts at its full 401-pixel height with the trace grid hidden below it, the
    // same state that ShowTraceGrid(false) gives.
    MakeGrid(Grid::Pcode, page)->setGeometry(0, kPcodeTop, kPageWidth, kPcodeHeightAlone);
    // The trace grid sits 2 pixels below a 209-pixel PCode grid: its top is 44 + 209 + 2 = 255 and
    // its height is 464 - 255 = 209.
    MakeGrid(Grid::Run, page)->setGeometry(0, kPcodeTop + kPcodeHeightWithTrace + 2, kPageWidth,
                                           464 - kPcodeTop - kPcodeHeightWithTrace - 2);
    GridView(Grid::Run)->hide();
    return page;
}

// Two columns of two, each as wide as its longer caption; where the
// captions would run past the page, their font is made smaller until they fit.
void AnalysisPages::LayOutDisplayRadios() {
    constexpr int kLeft = 56;
    constexpr int kRowHeight = 20;
    QFont font = radios_[0]->font();
    int widths[2] = {};
    // QFontInfo gives the resolved pixel size even when the font was set in points, and each pass
    // shrinks it by one pixel.
    for (int pixels = QFontInfo(font).pixelSize();; --pixels) {
        font.setPixelSize(pixels);
        for (int column = 0; column < 2; ++column) {
            radios_[column]->setFont(font);
            radios_[column + 2]->setFont(font);
            widths[column] = std::max(radios_[column]->sizeHint().width(), radios_[column + 2]->sizeHint().width());
        }
        // The loop stops when both columns plus the 56-pixel left margin are narrower than the
        // page, or at 7 pixels even if they still overflow. A starting size of 7 or less gets a
        // single pass.
        if (kLeft + widths[0] + widths[1] < kPageWidth || pixels <= kLeastRadioPixels) break;
    }
    // Radios 0 and 2 form the left column and radios 1 and 3 the right one; for example, radio 3
    // goes to x = 56 + widths[0], y = 22.
    for (int i = 0; i < 4; ++i)
        radios_[i]->setGeometry(kLeft + (i % 2) * widths[0], 2 + (i / 2) * kRowHeight, widths[i % 2], kRowHeight);
}

PcodeDisplay AnalysisPages::Display() const {
    // Radios 1 and 3 are the hex choices and radios 2 and 3 the assembler ones, so radio 3 alone
    // checked gives hex and assembler both true.
    return {radios_[1]->isChecked() || radios_[3]->isChecked(), radios_[2]->isChecked() || radios_[3]->isChecked()};
}

void AnalysisPages::ApplyPcodeFonts() {
    const QFont font = GridFont(Display().hex ? "Arial Narrow" : "Courier New");
    for (Grid grid : {Grid::Pcode, Grid::Run}) {
        GridView(grid)->setFont(font);
        FitHeadings(*GridView(grid));
    }
}

void AnalysisPages::ShowAnalysisTabs(bool shown) {
    for (Page page : {Page::Syntax, Page::Expressions, Page::Declarations, Page::PCode})
        setTabVisible(static_cast<int>(page), shown);
    // Comments is hidden whatever shown is, and Canvas is never hidden here, so Canvas is always
    // left to fall back on.
    setTabVisible(static_cast<int>(Page::Comments), false);
    if (!isTabVisible(currentIndex())) {
        // The tab that takes the lost tab's place: the next shown one, else
        // the last shown one before it.
        int replacement = -1;
        for (int i = currentIndex() + 1; i < count() && replacement < 0; ++i)
            if (isTabVisible(i)) replacement = i;
        for (int i = currentIndex() - 1; i >= 0 && replacement < 0; --i)
            if (isTabVisible(i)) replacement = i;
        // For example, hiding the tabs while Declarations (4) is current finds PCode (5) hidden,
        // then 3, 2 and 1 hidden, and settles on Canvas (0).
        setCurrentIndex(replacement < 0 ? 0 : replacement);
    }
}

void AnalysisPages::ShowTraceGrid(bool shown) {
    QTableView* pcode = GridView(Grid::Pcode);
    // Only the height changes, because the trace grid's geometry, set once in MakePcodePage,
    // already fits under the shorter PCode grid.
    pcode->resize(pcode->width(), shown ? kPcodeHeightWithTrace : kPcodeHeightAlone);
    GridView(Grid::Run)->setVisible(shown);
}

void AnalysisPages::ShowPage(Page page) { setCurrentIndex(static_cast<int>(page)); }

}  // namespace velkor::ui

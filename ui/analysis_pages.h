#pragma once
// AnalysisPageControl: the page control on the right that holds the canvas
// and the analysis grids. Pages, in order: "Canvas", "Syntax", "Comments",
// "Expressions", "Declarations", "PCode". Each grid is a QTableView over one
// TableViewModel; the window attaches the core's table views to the models.
#include <QTabWidget>
#include <functional>

class QRadioButton;
class QTableView;

namespace velkor::ui {

class CanvasView;
class TableViewModel;

enum class Grid { LexList, Comments, Expression, Var, Proc, Pcode, Run };
constexpr int kGridCount = 7;

enum class Page { Canvas, Syntax, Comments, Expressions, Declarations, PCode };

// The PCode page's display choice (the four radio buttons).
struct PcodeDisplay {
    bool hex = false;
    bool assembler = true;
};

class AnalysisPages : public QTabWidget {
public:
    explicit AnalysisPages(QWidget* parent = nullptr);

    CanvasView* Canvas() const { return canvas_; }
    QTableView* GridView(Grid grid) const { return views_[static_cast<int>(grid)]; }
    TableViewModel* Model(Grid grid) const { return models_[static_cast<int>(grid)]; }
    QRadioButton* DisplayRadio(int index) const { return radios_[index]; }  // Dec/Hex MCode, Dec/Hex Assm

    // The analysis tabs appear only with "&Analysis tables"; "Comments"
    // never; "Canvas" always. A page that loses its tab gives way to the
    // page whose tab takes its place.
    void ShowAnalysisTabs(bool shown);
    // The trace grid is shown under a 209-pixel PCode grid, or hidden under
    // a 401-pixel one.
    void ShowTraceGrid(bool shown);
    void ShowPage(Page page);

    PcodeDisplay Display() const;
    // Sets the fonts of the PCode and trace grids for the display choice.
    void ApplyPcodeFonts();
    // Called when the user picks another notation.
    void OnDisplayChanged(std::function<void()> handler) { displayChanged_ = std::move(handler); }

private:
    QWidget* MakeGridPage(Grid grid);
    QWidget* MakeDeclarationsPage();
    QWidget* MakePcodePage();
    QTableView* MakeGrid(Grid grid, QWidget* parent);
    void LayOutDisplayRadios();

    CanvasView* canvas_ = nullptr;
    QTableView* views_[kGridCount] = {};
    TableViewModel* models_[kGridCount] = {};
    QRadioButton* radios_[4] = {};
    std::function<void()> displayChanged_;
};

}  // namespace velkor::ui

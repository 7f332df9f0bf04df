// Typing latency in the line editor grid: one key press on a 5000-line
// program, through the key rules, the model and a full repaint of the grid.
// It must stay under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "editor/program_editor.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"

namespace velkor::ui {
namespace {

constexpr int kProgramLines = 5000;

struct GridWindow {
    GridWindow() {
        std::string text;
        for (int i = 1; i <= kProgramLines; ++i) text += "    forward(" + std::to_string(i) + "); right(90);\r";
        editor.TextToEditorLines(text, 0);
        editor.ResetHistory();
        window.resize(320, 540);
        area = new EditorPageArea(editor, &window, &window);
        area->ResizeArea(313, 494);
        window.show();
        area->Grid()->setFocus();
        // Until the window is exposed, repaint() paints nothing.
        QApplication::processEvents();
    }
    void Press(int key, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(area->Grid(), &press);
        area->Grid()->viewport()->repaint();
    }
    ProgramEditor editor;
    QWidget window;
    EditorPageArea* area = nullptr;
};

// A character typed on a new line each time (so each key records a step),
// in the middle of the program, then the grid repainted.
void BM_GridTypeKey(benchmark::State& state) {
    GridWindow grid;
    int line = 2500;
    for (auto _ : state) {
        grid.editor.lines().MoveCaret(line, 4);
        grid.Press(Qt::Key_X, "x");
        line = line == 2600 ? 2500 : line + 1;
    }
}
BENCHMARK(BM_GridTypeKey)->Unit(benchmark::kMicrosecond);

// Enter then Backspace near the top: every later line moves.
void BM_GridSplitAndJoin(benchmark::State& state) {
    GridWindow grid;
    grid.editor.lines().MoveCaret(10, 4);
    for (auto _ : state) {
        grid.Press(Qt::Key_Return);
        grid.Press(Qt::Key_Backspace);
    }
}
BENCHMARK(BM_GridSplitAndJoin)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor::ui

// Edit steps on a 5000-line program: each must stay well under 100 µs, since
// the window runs one per key press.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/block_commands.h"
#include "editor/line_editor_keys.h"
#include "editor/program_editor.h"

namespace velkor {
namespace {

constexpr int kProgramLines = 5000;

class NoMessages : public MessagePort {
public:
    void ShowMessage(const std::string&) override {}
};

void LoadLargeProgram(ProgramEditor& editor) {
    std::string text;
    for (int i = 1; i <= kProgramLines; ++i) text += "    forward(" + std::to_string(i) + "); right(90);\r";
    editor.ClearEditor();
    editor.TextToEditorLines(text, 0);
    editor.ResetHistory();
}

// A key typed on a different line each time, so every key records a step.
void BM_TypeKeyRecordingAStep(benchmark::State& state) {
    ProgramEditor editor;
    LoadLargeProgram(editor);
    int line = 1;
    for (auto _ : state) {
        editor.lines().MoveCaret(line, 4);
        PressEditorKey(editor, EditorKey::Character, "x");
        line = line % kProgramLines + 1;
    }
}
BENCHMARK(BM_TypeKeyRecordingAStep);

// Enter and Backspace at the top: every later line moves each time.
void BM_SplitAndJoinAtTheTop(benchmark::State& state) {
    ProgramEditor editor;
    LoadLargeProgram(editor);
    for (auto _ : state) {
        editor.lines().MoveCaret(1, 4);
        PressEditorKey(editor, EditorKey::Enter);
        PressEditorKey(editor, EditorKey::Backspace);
    }
}
BENCHMARK(BM_SplitAndJoinAtTheTop);

// Undo and Redo of the step one key recorded on the given line.
void BM_UndoRedoKeyStep(benchmark::State& state, int line, EditorKey key, const char* typed) {
    ProgramEditor editor;
    LoadLargeProgram(editor);
    editor.lines().MoveCaret(line, 4);
    PressEditorKey(editor, key, typed);
    for (auto _ : state) {
        editor.UndoStep();
        editor.RedoStep();
    }
}
BENCHMARK_CAPTURE(BM_UndoRedoKeyStep, SplitAtTheTop, 1, EditorKey::Enter, "");
BENCHMARK_CAPTURE(BM_UndoRedoKeyStep, EditInTheMiddle, 2500, EditorKey::Character, "x");

// Deleting a 20-line block near the top and undoing it.
void BM_DeleteBlockAndUndo(benchmark::State& state) {
    ProgramEditor editor;
    LoadLargeProgram(editor);
    for (auto _ : state) {
        editor.lines().SelectBlock(10, 29);
        PressEditorKey(editor, EditorKey::Delete);
        editor.UndoStep();
    }
}
BENCHMARK(BM_DeleteBlockAndUndo);

void BM_IndentBlockAndUndo(benchmark::State& state) {
    ProgramEditor editor;
    LoadLargeProgram(editor);
    NoMessages messages;
    for (auto _ : state) {
        editor.lines().SelectBlock(100, 199);
        IndentCommand(editor, messages);
        editor.UndoStep();
    }
}
BENCHMARK(BM_IndentBlockAndUndo);


// Storing the program when the user leaves its tab and loading it back.
void BM_SwitchTabAndBack(benchmark::State& state) {
    ProgramEditor editor;
    LoadLargeProgram(editor);
    editor.OpenSlot(false);
    editor.ClearEditor();
    for (auto _ : state) {
        editor.SwitchSlot(1);
        editor.SwitchSlot(2);
    }
}
BENCHMARK(BM_SwitchTabAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor

BENCHMARK_MAIN();

/*
 * Opens the skeleton, illustrative and factory programs in the editor, and sets which Illustrative
 * menu items are visible. OpenBuiltinProgram first claims a slot, then names it, forgets its
 * files, writes the lines, resets the history and clears the analysis grids. If the slot cannot be
 * had, nothing else changes. Menu visibility depends only on each caption and the
 * reference-parameter setting.
 */
#include "examples/builtin_programs.h"

#include "editor/program_editor.h"
#include "examples/example_table.h"

namespace velkor {

namespace {

// A built-in program has no file: Save asks for a name, and every dialog
// starts where a new program's dialogs start.
void ForgetFiles(ProgramEditor& editor) {
    Tprog& prog = editor.CurrentProg();
    prog.loadFile.clear();
    prog.saveFile.clear();
    prog.pcodeFile.clear();
    prog.imageFile.clear();
    prog.loadDir = editor.DialogDir();
    prog.saveDir = editor.DialogDir();
    prog.pcodeDir = editor.DialogDir();
    prog.imageDir = editor.DialogDir();
    // If canvasSlot pointed at this slot, it is reset to 0 so it no longer names the slot whose
    // program was just replaced.
    if (editor.canvasSlot == editor.currentSlot()) editor.canvasSlot = 0;
}

// Writes lines[1..count] into the editor and drops the empty lines at the end.
template <std::size_t N>
void WriteProgram(EditorLines& lines, const std::array<std::string, N>& source, int count) {
    lines.SetCurrentLine(1);
    lines.ClearBlock();
    lines.MoveCaret(1, 0);
    lines.SetLineCount(count);
    for (int i = 1; i <= count; ++i) lines.SetLineText(i, source[static_cast<std::size_t>(i)]);
    while (lines.LineCount() > 1 && lines.LineText(lines.LineCount()).empty()) {
        lines.SetLineCount(lines.LineCount() - 1);
    }
}

// The steps every built-in program shares; the program is neither compiled
// nor run.
template <std::size_t N>
bool OpenBuiltinProgram(ProgramEditor& editor, BuiltinProgramPort& port, const std::string& title,
                        const std::array<std::string, N>& source, int count) {
    // When OpenSlot returns false, the function returns before any label, file or line is touched.
    if (!editor.OpenSlot(true)) return false;
    editor.SetProgLabel(title);
    editor.CurrentProg().progName = title;
    ForgetFiles(editor);
    WriteProgram(editor.lines(), source, count);
    editor.ResetHistory();
    port.ClearAnalysisGrids();
    return true;
}

}  // namespace

bool MenuHelpEgprogsClick(ProgramEditor& editor, BuiltinProgramPort& port, int k) {
    // Accepts only 0 (the skeleton) to 15. String 0 of the entry is its title, and kExampleLines
    // (45) lines are written from strings 1..45.
    if (k < kSkeletonEntry || k > kLastExample) return false;
    const ExampleEntry& entry = exampleTable()[static_cast<std::size_t>(k)];
    return OpenBuiltinProgram(editor, port, entry[0], entry, kExampleLines);
}

bool MenuHelpFactoryClick(ProgramEditor& editor, BuiltinProgramPort& port) {
    if (!OpenBuiltinProgram(editor, port, kFactoryTitle, factoryLines(), kFactoryLineCount)) {
        return false;
    }
    port.OpenHelpTopic(kFactoryHelpTopic);
    return true;
}

std::vector<IllustrativeMenuItem> IllustrativeMenuItems() {
    std::vector<IllustrativeMenuItem> items;
    // Starts at 1 because entry 0, the skeleton, has its own menu command.
    for (int k = 1; k <= kLastExample; ++k) {
        items.push_back({k, exampleTable()[static_cast<std::size_t>(k)][0], true});
    }
    return items;
}

bool IllustrativeItemVisible(const std::string& caption, bool integerRef) {
    // Entries 14 and 15 have "Integer" in their captions, so they are hidden while integerRef is
    // false. Every other caption stays visible.
    return integerRef || caption.find("Integer") == std::string::npos;
}

void MenuHelpClick(std::vector<IllustrativeMenuItem>& items, bool integerRef) {
    for (IllustrativeMenuItem& item : items) item.visible = IllustrativeItemVisible(item.caption, integerRef);
}

}  // namespace velkor

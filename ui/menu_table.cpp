#include "ui/menu_table.h"

#include <array>

namespace velkor::ui {
namespace {

using K = MenuKind;

// Columns: name, caption, shortcut, kind, group, checked, enabled, visible,
// separator after.
constexpr std::array kRows{
    MenuRow{"MenuFile", "&File", "", K::Menu},
    MenuRow{"MenuFileNew", "&New program", "Ctrl+Ins", K::Command},
    MenuRow{"MenuFileSkeleton", "S&keleton program", "Ctrl+K", K::Command},
    MenuRow{"MenuFileLoad", "&Load program", "Ctrl+L", K::Command},
    MenuRow{"MenuFileSave", "&Save program", "Ctrl+S", K::Command},
    MenuRow{"MenuFileSaveAs", "Save &As ...", "", K::Command},
    MenuRow{"MenuFileClose", "&Close program", "Ctrl+Del", K::Command, 0, false, true, true, true},
    MenuRow{"MenuFileToClipboard", "&Image to Clipboard", "", K::Command},
    MenuRow{"MenuFileImage", "Image to &File", "", K::Command, 0, false, true, true, true},
    MenuRow{"MenuFileExit", "Exit Velkor", "", K::Command},

    MenuRow{"MenuEdit", "&Edit", "", K::Menu},
    MenuRow{"MenuEditUndo", "Undo", "Ctrl+Z", K::Command, 0, false, false},
    MenuRow{"MenuEditRedo", "Redo", "Ctrl+Y", K::Command, 0, false, false, true, true},
    MenuRow{"MenuEditCut", "Cu&t", "Ctrl+X", K::Command},
    MenuRow{"MenuEditCopy", "&Copy", "Ctrl+C", K::Command},
    MenuRow{"MenuEditPaste", "&Paste insert", "Ctrl+V", K::Command},
    MenuRow{"MenuEditOver", "paste &Over", "Ctrl+B", K::Command, 0, false, true, true, true},
    MenuRow{"Indentprogramlines1", "&Indent program lines", "Ctrl+I", K::Command},
    MenuRow{"MenuEditUnindent", "&Unindent program lines", "Ctrl+U", K::Command},
    MenuRow{"MenuEditAutoformat", "&Auto-format program", "Ctrl+F", K::Command},

    MenuRow{"MenuView", "&Layout", "", K::Menu},
    MenuRow{"MenuSmallCanvas", "Canvas (0,0) to (1000,1000)", "", K::Radio, 1, true},
    MenuRow{"MenuLargeCanvas", "Canvas (-1000,-1000) to (1000,1000)", "", K::Radio, 1, false, true, true, true},
    MenuRow{"MenuLayoutDisplay", "&Display editor and Canvas", "Ctrl+D", K::Radio, 2, true},
    MenuRow{"MenuLayoutEditor", "Display &Editor (full-width) only", "Ctrl+E", K::Radio, 2, false, true, true, true},
    MenuRow{"Menu10Point", "10-point font for program", "", K::Radio, 3, true},
    MenuRow{"Menu9point", "9-point font for program", "", K::Radio, 3},
    MenuRow{"MenuCourier", "Courier New font for program", "", K::Radio, 4, true},
    MenuRow{"MenuArial", "Arial Narrow font for program", "", K::Radio, 4, false, true, true, true},
    MenuRow{"MenuUserFont", "User-selected font for program", "", K::Check, 0, false, true, true, true},
    MenuRow{"MenuCanvasFills", "Canvas fills the window", "", K::Check, 0, false, true, true, true},
    MenuRow{"MenuZoomIn", "Zoom &in", "Ctrl++", K::Command},
    MenuRow{"MenuZoomOut", "Zoom ou&t", "Ctrl+-", K::Command},
    MenuRow{"MenuZoomNormal", "&Normal size", "Ctrl+0", K::Command},

    MenuRow{"MenuCompile", "&Compile", "", K::Menu},
    MenuRow{"MenuCompComp", "Compile to &Pcode", "Ctrl+P", K::Command},
    MenuRow{"MenuCompRun", "&Run program", "Ctrl+R", K::Command},
    MenuRow{"MenuCompHalt", "&Halt program", "Ctrl+H", K::Command},
    // Watching a run, with the run commands above the separator.
    MenuRow{"MenuCompStep", "Step", "F11", K::Command},
    MenuRow{"MenuCompStepOver", "Step over", "F10", K::Command},
    MenuRow{"MenuCompStepOut", "Step out", "Shift+F11", K::Command},
    MenuRow{"MenuCompContinue", "Continue", "F5", K::Command},
    MenuRow{"MenuCompStepBack", "Step back", "Shift+F5", K::Command},
    MenuRow{"MenuCompBreakpoint", "Toggle breakpoint", "F9", K::Command, 0, false, true, true, true},
    MenuRow{"MenuCompSavepcode", "&Save PCode file", "", K::Command, 0, false, true, true, true},
    MenuRow{"MenuCompShow", "&Analysis tables", "Ctrl+A", K::Check},
    MenuRow{"MenuCompTrace", "&Trace on run", "Ctrl+T", K::Check},
    MenuRow{"MenuCompStackHeight", "Trace Stack height instead of Stack location 3", "", K::Check, 0, false, true, true, true},
    MenuRow{"MenuCompIntegerRef", "Enable &Integer and Boolean reference parameters", "", K::Check, 0, false, true, true, true},
    MenuRow{"MenuCompReturnStack", "Turtle machine using separate Return Stack", "", K::Check, 0, true},
    MenuRow{"MenuCompHeapControlStack", "Turtle machine using separate Heap Control Stack", "", K::Check, 0, true},
    MenuRow{"MenuCompProcRegister", "Turtle machine using Method Register Stack", "", K::Check, 0, true},

    MenuRow{"MenuOptions", "&Options", "", K::Menu},
    MenuRow{"MenuOptAutoCompile", "Auto-&Compile on loading", "", K::Check},
    MenuRow{"MenuOptAutoRun", "Auto-&Run on loading", "", K::Check},
    MenuRow{"MenuOptAutoFormat", "Auto-&Format on loading", "", K::Check, 0, false, true, true, true},
    MenuRow{"MenuOptAutoPCode", "Auto-save &PCode on compiling", "", K::Check, 0, false, true, true, true},
    MenuRow{"MenuOptBlank", "&Blank Canvas on RUN", "", K::Check, 0, true, true, true, true},
    MenuRow{"MenuOptUpdate1", "Update every 100,000 cycles", "", K::Radio, 1},
    MenuRow{"MenuOptUpdate2", "Update every 300,000 cycles", "", K::Radio, 1, true},
    MenuRow{"MenuOptUpdate3", "Update every million cycles", "", K::Radio, 1},
    MenuRow{"MenuOptUpdate4", "Never force updating (may hang)", "", K::Radio, 1, false, true, true, true},
    MenuRow{"MenuOptDialogInd", "Independent load/save directories", "", K::Radio, 2},
    MenuRow{"MenuOptDialogLinked", "Linked load/save directories", "", K::Radio, 2},
    MenuRow{"MenuOptDialogFlexible", "Flexible load/save directory handling", "", K::Radio, 2, true, true, true, true},
    MenuRow{"MenuLoadSettings", "Load settings from options file", "", K::Command},
    MenuRow{"MenuSaveSettings", "Save settings to options file", "", K::Command},

    MenuRow{"MenuHelp", "&Help", "", K::Menu},
    MenuRow{"MenuHelpTurtle", "Turtle &Help", "", K::Command},
    MenuRow{"MenuHelpQuick", "&Quick reference", "Ctrl+Q", K::Command},
    MenuRow{"MenuHelpEgprogs", "&Illustrative programs", "", K::Submenu},
    MenuRow{"MenuHelpFactory", "&Recursion factory", "", K::Command, 0, false, true, true, true},
    MenuRow{"MenuHelpExercises", "&Exercises", "", K::Command},
    MenuRow{"MenuHelpCoursework", "&Coursework", "", K::Command, 0, false, true, false},
};

}  // namespace

std::span<const MenuRow> MenuTable() { return kRows; }

}  // namespace velkor::ui

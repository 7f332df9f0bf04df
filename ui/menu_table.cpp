/*
 * Holds the main window's menus as one compile-time table of rows and hands it out as a read-only
 * span. Rows run in menu order: each Menu row opens a menu, and the rows after it are that menu's
 * items until the next Menu row. Trailing fields left out take the MenuRow defaults: group 0,
 * unchecked, enabled, visible, no separator. For example, the Close program row spells out all
 * nine fields only to set separatorAfter. Radio group numbers count within one menu, so group 1 of
 * Layout and group 1 of Options are separate groups. A static_assert checks the table against the
 * id enum during compilation, so a row added, dropped or copied without its id changing fails the
 * build rather than the running menus.
 */
#include "ui/menu_table.h"

#include <algorithm>
#include <array>

namespace velkor::ui {
namespace {

using K = MenuKind;

// Columns: id, caption, shortcut, kind, group, checked, enabled, visible,
// separator after.
constexpr std::array kRows{
    MenuRow{MenuId::MenuFile, "&File", "", K::Menu},
    MenuRow{MenuId::MenuFileNew, "&New program", "Ctrl+Ins", K::Command},
    MenuRow{MenuId::MenuFileSkeleton, "S&keleton program", "Ctrl+K", K::Command},
    MenuRow{MenuId::MenuFileLoad, "&Load program", "Ctrl+L", K::Command},
    MenuRow{MenuId::MenuFileSave, "&Save program", "Ctrl+S", K::Command},
    MenuRow{MenuId::MenuFileSaveAs, "Save &As ...", "", K::Command},
    MenuRow{MenuId::MenuFileClose, "&Close program", "Ctrl+Del", K::Command, 0, false, true, true, true},
    MenuRow{MenuId::MenuFileToClipboard, "&Image to Clipboard", "", K::Command},
    MenuRow{MenuId::MenuFileImage, "Image to &File", "", K::Command, 0, false, true, true, true},
    MenuRow{MenuId::MenuFileExit, "Exit Velkor", "", K::Command},

    MenuRow{MenuId::MenuEdit, "&Edit", "", K::Menu},
    MenuRow{MenuId::MenuEditUndo, "Undo", "Ctrl+Z", K::Command, 0, false, false},
    MenuRow{MenuId::MenuEditRedo, "Redo", "Ctrl+Y", K::Command, 0, false, false, true, true},
    MenuRow{MenuId::MenuEditCut, "Cu&t", "Ctrl+X", K::Command},
    MenuRow{MenuId::MenuEditCopy, "&Copy", "Ctrl+C", K::Command},
    MenuRow{MenuId::MenuEditPaste, "&Paste insert", "Ctrl+V", K::Command},
    MenuRow{MenuId::MenuEditOver, "paste &Over", "Ctrl+B", K::Command, 0, false, true, true, true},
    MenuRow{MenuId::Indentprogramlines1, "&Indent program lines", "Ctrl+I", K::Command},
    MenuRow{MenuId::MenuEditUnindent, "&Unindent program lines", "Ctrl+U", K::Command},
    MenuRow{MenuId::MenuEditAutoformat, "&Auto-format program", "Ctrl+F", K::Command},

    MenuRow{MenuId::MenuView, "&Layout", "", K::Menu},
    MenuRow{MenuId::MenuSmallCanvas, "Canvas (0,0) to (1000,1000)", "", K::Radio, 1, true},
    MenuRow{MenuId::MenuLargeCanvas, "Canvas (-1000,-1000) to (1000,1000)", "", K::Radio, 1, false, true, true, true},
    MenuRow{MenuId::MenuLayoutDisplay, "&Display editor and Canvas", "Ctrl+D", K::Radio, 2, true},
    MenuRow{MenuId::MenuLayoutEditor, "Display &Editor (full-width) only", "Ctrl+E", K::Radio, 2, false, true, true, true},
    MenuRow{MenuId::Menu10Point, "10-point font for program", "", K::Radio, 3, true},
    MenuRow{MenuId::Menu9point, "9-point font for program", "", K::Radio, 3},
    MenuRow{MenuId::MenuCourier, "Courier New font for program", "", K::Radio, 4, true},
    MenuRow{MenuId::MenuArial, "Arial Narrow font for program", "", K::Radio, 4, false, true, true, true},
    MenuRow{MenuId::MenuUserFont, "User-selected font for program", "", K::Check, 0, false, true, true, true},
    MenuRow{MenuId::MenuCanvasFills, "Canvas fills the window", "", K::Check, 0, false, true, true, true},
    MenuRow{MenuId::MenuZoomIn, "Zoom &in", "Ctrl++", K::Command},
    MenuRow{MenuId::MenuZoomOut, "Zoom ou&t", "Ctrl+-", K::Command},
    MenuRow{MenuId::MenuZoomNormal, "&Normal size", "Ctrl+0", K::Command},

    MenuRow{MenuId::MenuCompile, "&Compile", "", K::Menu},
    MenuRow{MenuId::MenuCompComp, "Compile to &Pcode", "Ctrl+P", K::Command},
    MenuRow{MenuId::MenuCompRun, "&Run program", "Ctrl+R", K::Command},
    MenuRow{MenuId::MenuCompHalt, "&Halt program", "Ctrl+H", K::Command, 0, false, true, true, true},
    // Watching a run, with the run commands above the separator.
    MenuRow{MenuId::MenuCompStep, "Step", "F11", K::Command},
    MenuRow{MenuId::MenuCompStepOver, "Step over", "F10", K::Command},
    MenuRow{MenuId::MenuCompStepOut, "Step out", "Shift+F11", K::Command},
    MenuRow{MenuId::MenuCompContinue, "Continue", "F5", K::Command},
    MenuRow{MenuId::MenuCompStepBack, "Step back", "Shift+F5", K::Command},
    MenuRow{MenuId::MenuCompBreakpoint, "Toggle breakpoint", "F9", K::Command, 0, false, true, true, true},
    MenuRow{MenuId::MenuCompSavepcode, "&Save PCode file", "", K::Command, 0, false, true, true, true},
    MenuRow{MenuId::MenuCompShow, "&Analysis tables", "Ctrl+A", K::Check},
    MenuRow{MenuId::MenuCompTrace, "&Trace on run", "Ctrl+T", K::Check},
    MenuRow{MenuId::MenuCompStackHeight, "Trace Stack height instead of Stack location 3", "", K::Check, 0, false, true, true, true},
    MenuRow{MenuId::MenuCompIntegerRef, "Enable &Integer and Boolean reference parameters", "", K::Check, 0, false, true, true, true},
    MenuRow{MenuId::MenuCompReturnStack, "Turtle machine using separate Return Stack", "", K::Check, 0, true},
    MenuRow{MenuId::MenuCompHeapControlStack, "Turtle machine using separate Heap Control Stack", "", K::Check, 0, true},
    MenuRow{MenuId::MenuCompProcRegister, "Turtle machine using Method Register Stack", "", K::Check, 0, true},

    MenuRow{MenuId::MenuOptions, "&Options", "", K::Menu},
    MenuRow{MenuId::MenuOptAutoCompile, "Auto-&Compile on loading", "", K::Check},
    MenuRow{MenuId::MenuOptAutoRun, "Auto-&Run on loading", "", K::Check},
    MenuRow{MenuId::MenuOptAutoFormat, "Auto-&Format on loading", "", K::Check, 0, false, true, true, true},
    MenuRow{MenuId::MenuOptAutoPCode, "Auto-save &PCode on compiling", "", K::Check, 0, false, true, true, true},
    MenuRow{MenuId::MenuOptBlank, "&Blank Canvas on RUN", "", K::Check, 0, true, true, true, true},
    MenuRow{MenuId::MenuOptUpdate1, "Update every 100,000 cycles", "", K::Radio, 1},
    MenuRow{MenuId::MenuOptUpdate2, "Update every 300,000 cycles", "", K::Radio, 1, true},
    MenuRow{MenuId::MenuOptUpdate3, "Update every million cycles", "", K::Radio, 1},
    MenuRow{MenuId::MenuOptUpdate4, "Never force updating (may hang)", "", K::Radio, 1, false, true, true, true},
    MenuRow{MenuId::MenuOptDialogInd, "Independent load/save directories", "", K::Radio, 2},
    MenuRow{MenuId::MenuOptDialogLinked, "Linked load/save directories", "", K::Radio, 2},
    MenuRow{MenuId::MenuOptDialogFlexible, "Flexible load/save directory handling", "", K::Radio, 2, true, true, true, true},
    MenuRow{MenuId::MenuLoadSettings, "Load settings from options file", "", K::Command},
    MenuRow{MenuId::MenuSaveSettings, "Save settings to options file", "", K::Command},

    MenuRow{MenuId::MenuHelp, "&Help", "", K::Menu},
    MenuRow{MenuId::MenuHelpTurtle, "Turtle &Help", "", K::Command},
    MenuRow{MenuId::MenuHelpQuick, "&Quick reference", "Ctrl+Q", K::Command},
    MenuRow{MenuId::MenuHelpEgprogs, "&Illustrative programs", "", K::Submenu},
    MenuRow{MenuId::MenuHelpFactory, "&Recursion factory", "", K::Command, 0, false, true, true, true},
    MenuRow{MenuId::MenuHelpExercises, "&Exercises", "", K::Command},
    MenuRow{MenuId::MenuHelpCoursework, "&Coursework", "", K::Command, 0, false, true, false},
};

// A missing row would leave its id without an item, a second row would build
// the item twice and leave the id reaching only one of them.
constexpr bool EachIdNamesOneRow() {
    // One counter per id value, all starting at zero. An id whose value is not below kMenuIdCount
    // would index past the array, and a constant evaluation rejects that, so such a row also fails
    // the build.
    std::array<int, kMenuIdCount> rowsOf{};
    // Only ids are counted. Two rows may share a caption or a shortcut without tripping the check.
    for (const MenuRow& row : kRows) ++rowsOf[static_cast<std::size_t>(row.id)];
    // Every counter must be exactly 1. For example, if MenuEditCut appeared twice its counter
    // would be 2, and if MenuEditCopy had no row its counter would be 0. Either way all_of returns
    // false.
    return std::ranges::all_of(rowsOf, [](int rows) { return rows == 1; });
}
// Runs the count while compiling, so a broken table stops the build with this message.
static_assert(EachIdNamesOneRow(), "every menu id needs exactly one row in the menu table");

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole program and
// callers can keep it.
std::span<const MenuRow> MenuTable() { return kRows; }

}  // namespace velkor::ui

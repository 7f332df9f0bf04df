#pragma once
// The line editor's keys as operations on the program editor, so the grid
// widget only translates its key events. The rules are tried in a fixed
// order; the first that applies is carried out. Keys the rules leave alone
// are character edits of the current line, recorded as EDIT steps (one step
// for consecutive keys on one line) and then applied here as well.
#include <string_view>

#include "editor/program_editor.h"

namespace velkor {

enum class EditorKey {
    Backspace,
    Tab,
    Enter,
    PageUp,
    PageDown,
    Left,
    Up,
    Right,
    Down,
    Delete,
    Home,
    End,
    Character,  // printable text typed on the line
    Other,      // any other key the window passes on (Insert, function keys)
};

// Lines moved by Page Up and Page Down.
constexpr int kPageLines = 25;

// Handles one key press. `typed` is the text of a Character key (only codes
// 32..126 are kept); `shift` extends the in-line selection for Home and End.
void PressEditorKey(ProgramEditor& editor, EditorKey key, std::string_view typed = {}, bool shift = false);

}  // namespace velkor

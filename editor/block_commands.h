#pragma once
// The Edit menu's commands on blocks of whole lines. A command that cannot
// run shows why through the message port and changes nothing.
#include "editor/editor_ports.h"
#include "editor/program_editor.h"

namespace velkor {

inline constexpr const char* kNoLinesSelected = "No program lines are selected";
inline constexpr const char* kClipboardNoText = "Clipboard does not contain text";
inline constexpr const char* kPasteWrongSize = "Paste area is the wrong size";

void CopyCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages);
void CutCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages);
void PasteInsertCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages);
void PasteOverCommand(ProgramEditor& editor, ClipboardPort& clipboard, MessagePort& messages);
void IndentCommand(ProgramEditor& editor, MessagePort& messages);
void UnindentCommand(ProgramEditor& editor, MessagePort& messages);

}  // namespace velkor

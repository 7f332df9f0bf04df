#pragma once
// A program slot: one open program with its text, saved flag, edit history
// and the directories and file names its dialogs remember.
#include <string>

#include "editor/undo_step.h"

namespace velkor {

constexpr int kSlotCount = 6;   // slots 1..6
constexpr int kUserSlots = 5;   // slots 1..5 are the user's program tabs
constexpr int kBackupSlot = 6;  // filled by the autoformatter's backup copy

struct Tprog {
    bool inUse = false;
    std::string progName;
    std::string progText;  // every line followed by a carriage return
    bool saved = false;
    // The edit history ring and its indices (see edit_history.h).
    int undoBottom = 0;
    int undoLast = kUndoRingSize - 1;
    int undoCur = 0;
    int undoTop = 0;
    UndoRing undoSteps{};
    std::string loadDir, loadFile;
    std::string saveDir, saveFile;
    std::string pcodeDir, pcodeFile;
    std::string imageDir, imageFile;
};

}  // namespace velkor

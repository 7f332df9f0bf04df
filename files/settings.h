#pragma once
// The settings model: every check mark and radio choice of the Layout,
// Compile and Options menus, plus the settings held apart from the menus.
// Defaults are the state at start-up before any options file is read.
// The window's menus mirror this struct; the options file reads and writes it.
#include "autoformat/autoformat_options.h"

namespace velkor {

// The Options menu's update radio group. An options file can uncheck the
// checked item without checking another, hence kNone.
enum class UpdateItem {
    kNone,
    kEvery100000,   // "Update every 100,000 cycles"
    kEvery300000,   // "Update every 300,000 cycles"
    kEveryMillion,  // "Update every million cycles"
    kNever,         // "Never force updating (may hang)"
};

// The directory policy radio group; kNone (left by an options file that
// unchecks the chosen policy) couples no directories, like kIndependent.
enum class DirectoryPolicy {
    kNone,
    kIndependent,  // "Independent load/save directories"
    kLinked,       // "Linked load/save directories"
    kFlexible,     // "Flexible load/save directory handling"
};

// Under the Flexible policy, whether the save, PCode and image directories
// still follow the load directory. Not stored in the options file.
struct DirectoryCoupling {
    bool saveDirCoupled = true;
    bool pcodeDirCoupled = true;
    bool imageDirCoupled = true;
};

struct Settings {
    // Layout menu: each pair is a radio group of two items.
    bool smallCanvas = true;             // "Canvas (0,0) to (1000,1000)", else (-1000,-1000) to (1000,1000)
    bool displayEditorAndCanvas = true;  // "&Display editor and Canvas", else full-width editor
    bool tenPointFont = true;            // "10-point font for program", else 9-point
    bool courierFont = true;             // "Courier New font for program", else Arial Narrow
    bool userFont = false;               // "User-selected font for program" (not stored)

    // Compile menu.
    bool showAnalysis = false;      // "&Analysis tables"
    bool traceOnRun = false;        // "&Trace on run"
    bool traceStackHeight = false;  // "Trace Stack height instead of Stack location 3"
    bool integerRef = false;        // "Enable &Integer and Boolean reference parameters" (not stored)
    bool returnStack = true;        // "Turtle machine using separate Return Stack"
    bool heapControlStack = true;   // "Turtle machine using separate Heap Control Stack"
    bool methodRegister = true;     // "Turtle machine using Method Register Stack"

    // Options menu.
    bool autoCompile = false;  // "Auto-&Compile on loading"
    bool autoRun = false;      // "Auto-&Run on loading"
    bool autoFormat = false;   // "Auto-&Format on loading"
    bool autoPCode = false;    // "Auto-save &PCode on compiling"
    bool blankCanvas = true;   // "&Blank Canvas on RUN"
    UpdateItem updateItem = UpdateItem::kEvery300000;
    DirectoryPolicy directoryPolicy = DirectoryPolicy::kFlexible;

    // Held apart from the menus.
    DirectoryCoupling coupling;
    AutoFormatOptions autoFormatOptions;

    // Cycles between forced yields of a run: what the update item stands for.
    int UpdateInterval() const;
};

constexpr int kNeverUpdateInterval = 1073741823;

// The update interval an update item stands for (300000 when none is checked).
int UpdateIntervalFor(UpdateItem item);

// Menu rules that tie settings together, for the window's menu handlers.
void SetAnalysisTables(Settings& settings, bool on);  // off also turns trace off
void SetTraceOnRun(Settings& settings, bool on);      // on also turns analysis on
void SetAutoCompile(Settings& settings, bool on);     // off also turns auto-run and auto-format off
void SetAutoRun(Settings& settings, bool on);         // on also turns auto-compile on
void SetAutoFormat(Settings& settings, bool on);      // on also turns auto-compile on
void ChooseUpdateItem(Settings& settings, UpdateItem item);
void ChooseDirectoryPolicy(Settings& settings, DirectoryPolicy policy);  // Flexible recouples

// Whether the policy ties a dialog's directory to the load directory:
// always under Linked, under Flexible while that dialog is still coupled.
bool DirectoriesCoupled(DirectoryPolicy policy, bool coupled);

}  // namespace velkor

#pragma once
// What the compilation driver needs from the outside world: the editor's
// lines, the option states, the busy cursor, the error report and the PCode
// auto-save. A window implements these; the headless default does nothing
// and has no lines.
#include <string>
#include <string_view>

namespace velkor {

class Compiler;

// The three Turtle machine options, as the compiler copies them.
struct MachineOptions {
    bool returnStack = true;       // "Turtle machine using separate Return Stack"
    bool heapControlStack = true;  // "Turtle machine using separate Heap Control Stack"
    bool methodRegister = true;    // "Turtle machine using Method Register Stack"

    bool operator==(const MachineOptions&) const = default;
};

enum class ErrorKind { CompileTime = 0, RunTime = 1 };

class CompileHost {
public:
    virtual ~CompileHost() = default;

    // Commits an edit in progress in the editor grid.
    virtual void FinishCellEdit() {}
    virtual int EditorLineCount() const { return 0; }
    // Text of editor line i (1-based). The view only needs to stay valid until
    // the next call.
    virtual std::string_view EditorLine(int /*i*/) const { return {}; }

    // Checked states of the machine option menu items and of
    // "Auto-save &PCode on compiling".
    virtual MachineOptions MachineOptionStates() const { return {}; }
    virtual bool AutoSavePCodeChecked() const { return false; }

    virtual void ShowBusyCursor(bool /*busy*/) {}

    // The error report (shows the error dialog in the window).
    virtual void ReportError(int /*position*/, const std::string& /*message*/, ErrorKind /*kind*/) {}

    // Called by Compiler::AutoSavePCodeIfDue after a successful compilation
    // whose PCode is unsaved, when the auto-save option is checked. The
    // files subsystem writes the PCode file (or asks for a name) and calls
    // Compiler::MarkPCodeSaved when it has written it.
    virtual void AutoSavePCode(Compiler& /*compiler*/) {}

    // Called at the end of every compilation that ran (successful or not), so
    // views can rebuild the analysis tables from the compiler's tables.
    virtual void CompilationFinished(const Compiler& /*compiler*/) {}
};

// The host used when none is set: no lines, default options, no reports.
CompileHost& HeadlessCompileHost();

}  // namespace velkor

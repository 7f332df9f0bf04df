#pragma once
// The window's side of a compilation: the compiler reads the editor's lines
// and the menu options through this host, shows its errors in the error
// dialog, and tells the window when the analysis grids must be rebuilt.
#include <functional>

#include "compiler/compile_host.h"

namespace velkor {
struct Settings;
struct ErrorReport;
}

namespace velkor::ui {

class EditorArea;
class TErrorDlg;

class WindowCompileHost : public CompileHost {
public:
    WindowCompileHost(EditorArea& editor, const Settings& settings, TErrorDlg& errorDlg, const Compiler& compiler);

    void FinishCellEdit() override;
    int EditorLineCount() const override;
    std::string_view EditorLine(int i) const override;
    MachineOptions MachineOptionStates() const override;
    bool AutoSavePCodeChecked() const override;
    void ShowBusyCursor(bool busy) override;
    void ReportError(int position, const std::string& message, ErrorKind kind) override;
    void AutoSavePCode(Compiler& compiler) override;
    void CompilationFinished(const Compiler& compiler) override;

    void OnAutoSave(std::function<void(Compiler&)> handler) { autoSave_ = std::move(handler); }
    void OnFinished(std::function<void()> handler) { finished_ = std::move(handler); }

private:
    EditorArea& editor_;
    const Settings& settings_;
    TErrorDlg& errorDlg_;
    const Compiler& compiler_;
    std::function<void(Compiler&)> autoSave_;
    std::function<void()> finished_;
};

// Marks lexeme k of the last compilation in the editor.
void MarkErrorInEditor(EditorArea& editor, const Compiler& compiler, int lexeme);

// Shows one error of the last compilation in the dialog: a compile-time
// error at a lexeme, or a run-time error at a PCode line.
void ShowErrorReport(TErrorDlg& dialog, const Compiler& compiler, int position, const std::string& message,
                     ErrorKind kind);
// Shows a report built over the last compilation (a run-time error's, which
// knows the failing instruction).
void ShowErrorReport(TErrorDlg& dialog, const Compiler& compiler, const ErrorReport& report);

}  // namespace velkor::ui

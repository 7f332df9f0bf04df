/*
 * Adapts the window to the compiler's CompileHost interface. Editor lines, menu settings and the
 * busy cursor are read or set directly. Auto-saving and completion go to handlers the window
 * installs, and do nothing when none is set. The free functions turn a lexeme number or an
 * ErrorReport into an editor mark or into the error dialog's content.
 */
#include "ui/compile_bridge.h"

#include <QApplication>
#include <QCursor>

#include "compiler/compiler.h"
#include "diagnostics/error_report.h"
#include "editor/editor_lines.h"
#include "files/settings.h"
#include "ui/editor_area.h"
#include "ui/error_dialog.h"

namespace velkor::ui {

WindowCompileHost::WindowCompileHost(EditorArea& editor, const Settings& settings, TErrorDlg& errorDlg,
                                     const Compiler& compiler)
    : editor_(editor), settings_(settings), errorDlg_(errorDlg), compiler_(compiler) {}

void WindowCompileHost::FinishCellEdit() { editor_.CommitEdit(); }

int WindowCompileHost::EditorLineCount() const { return editor_.Lines().LineCount(); }

std::string_view WindowCompileHost::EditorLine(int i) const { return editor_.Lines().LineText(i); }

MachineOptions WindowCompileHost::MachineOptionStates() const {
    // The values are positional, in the order return stack, heap control stack, method register.
    return {settings_.returnStack, settings_.heapControlStack, settings_.methodRegister};
}

bool WindowCompileHost::AutoSavePCodeChecked() const { return settings_.autoPCode; }

void WindowCompileHost::ShowBusyCursor(bool busy) {
    // Qt stacks override cursors, so each busy call needs a matching non-busy call.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WindowCompileHost::ReportError(int position, const std::string& message, ErrorKind kind) {
    ShowErrorReport(errorDlg_, compiler_, position, message, kind);
}

void WindowCompileHost::AutoSavePCode(Compiler& compiler) {
    if (autoSave_) autoSave_(compiler);
}

void WindowCompileHost::CompilationFinished(const Compiler& /*compiler*/) {
    if (finished_) finished_();
}

// The editor finds the lexeme by its place on its line: the lexemes of a
// line stand together in the table.
void MarkErrorInEditor(EditorArea& editor, const Compiler& compiler, int lexeme) {
    // Lexemes are numbered from 1 to lexCount inclusive, and any other number marks nothing.
    if (lexeme < 1 || lexeme > compiler.lexCount()) return;
    const Tlexeme& blamed = compiler.lexTable(lexeme);
    int first = lexeme;
    while (first > 1 && compiler.lexTable(first - 1).line == blamed.line) --first;
    // An error lexeme holds the message, not what was written.
    const std::string text = blamed.type == LexType::Error ? std::string() : blamed.text;
    editor.MarkErrorLexeme(blamed.line, lexeme - first, text);
}

void ShowErrorReport(TErrorDlg& dialog, const Compiler& compiler, int position, const std::string& message,
                     ErrorKind kind) {
    ShowErrorReport(dialog, compiler, BuildErrorReport(compiler, position, message, kind));
}

void ShowErrorReport(TErrorDlg& dialog, const Compiler& compiler, const ErrorReport& report) {
    ErrorDialogContent content;
    content.title = QString::fromStdString(report.title);
    content.label = QString::fromStdString(report.label);
    for (const std::string& line : report.lines) content.lines.append(QString::fromStdString(line));
    content.markLine = report.markedLine;
    content.markStart = report.markStart;
    content.markLength = report.markLength;
    dialog.Reported(report.blamedLexeme);
    // Zero stands for no program line when the report blames no lexeme.
    content.programLine = report.blamedLexeme > 0 ? compiler.lexTable(report.blamedLexeme).line : 0;
    dialog.Present(content);
}

}  // namespace velkor::ui

#include "ui/compile_bridge.h"

#include <QApplication>
#include <QCursor>

#include "compiler/compiler.h"
#include "diagnostics/error_report.h"
#include "editor/editor_lines.h"
#include "ui/editor_area.h"
#include "ui/error_dialog.h"
#include "ui/turt_menus.h"

namespace velkor::ui {

WindowCompileHost::WindowCompileHost(EditorArea& editor, const TurtMenus& menus, TErrorDlg& errorDlg,
                                     const Compiler& compiler)
    : editor_(editor), menus_(menus), errorDlg_(errorDlg), compiler_(compiler) {}

void WindowCompileHost::FinishCellEdit() { editor_.CommitEdit(); }

int WindowCompileHost::EditorLineCount() const { return editor_.Lines().LineCount(); }

std::string_view WindowCompileHost::EditorLine(int i) const { return editor_.Lines().LineText(i); }

MachineOptions WindowCompileHost::MachineOptionStates() const {
    return {menus_.Checked(MenuId::MenuCompReturnStack), menus_.Checked(MenuId::MenuCompHeapControlStack),
            menus_.Checked(MenuId::MenuCompProcRegister)};
}

bool WindowCompileHost::AutoSavePCodeChecked() const { return menus_.Checked(MenuId::MenuOptAutoPCode); }

void WindowCompileHost::ShowBusyCursor(bool busy) {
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

void ShowErrorReport(TErrorDlg& dialog, const Compiler& compiler, int position, const std::string& message,
                     ErrorKind kind) {
    const ErrorReport report = BuildErrorReport(compiler, position, message, kind);
    ErrorDialogContent content;
    content.title = QString::fromStdString(report.title);
    content.label = QString::fromStdString(report.label);
    for (const std::string& line : report.lines) content.lines.append(QString::fromStdString(line));
    content.markLine = report.markedLine;
    content.markStart = report.markStart;
    content.markLength = report.markLength;
    content.programLine = report.errorLine;
    dialog.Present(content);
}

}  // namespace velkor::ui

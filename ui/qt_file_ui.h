#pragma once
// The file commands' view of the window: Qt's standard file dialogs, the
// error box, the analysis grids and the RUN button. Tests replace the
// dialogs with a chooser that returns scripted paths.
#include <QString>
#include <functional>

#include "files/file_commands.h"

class QWidget;

namespace velkor::ui {

using FileChooser = std::function<std::optional<std::string>(const FileDialogRequest& request)>;

class QtFileUi : public FileCommandsHost {
public:
    struct Hooks {
        std::function<void()> clearAnalysisGrids;
        std::function<void()> pressRun;
    };

    QtFileUi(QWidget& parent, Hooks hooks);

    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    void ShowError(const std::string& message) override;
    void ProcessEvents() override;
    void ClearAnalysisGrids() override { hooks_.clearAnalysisGrids(); }
    void PressRun() override { hooks_.pressRun(); }

    void SetChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

private:
    QWidget& parent_;
    Hooks hooks_;
    FileChooser chooser_;
};

// A dialog filter "Description (*.x)|*.x|All files (*.*)|*.*" in Qt's form
// "Description (*.x);;All files (*.*)".
QString QtFilter(const std::string& filter);

}  // namespace velkor::ui

#pragma once
// The file commands' view of the window: Qt's standard file dialogs, the
// error box, the analysis grids and the RUN button, and the window's answers
// after an options file was read. Tests replace the dialogs with a chooser
// that returns scripted paths.
#include <QString>
#include <functional>

#include "files/file_commands.h"
#include "files/options_file.h"

class QWidget;

namespace velkor::ui {

using FileChooser = std::function<std::optional<std::string>(const FileDialogRequest& request)>;

class QtFileUi : public FileCommandsHost {
public:
    struct Hooks {
        std::function<void()> clearAnalysisGrids;
        std::function<void()> pressRun;
        std::function<void()> applyLayout;
        std::function<void()> resetCanvas;
        std::function<void()> setPCodeUnsaved;
    };

    QtFileUi(QWidget& parent, Hooks hooks);

    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override;
    void ShowError(const std::string& message) override;
    void ProcessEvents() override;
    void ClearAnalysisGrids() override { hooks_.clearAnalysisGrids(); }
    void PressRun() override { hooks_.pressRun(); }

    // The same dialogs for the options file commands.
    OptionsHost& Options() { return options_; }

    void SetChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

private:
    class OptionsAdapter final : public OptionsHost {
    public:
        explicit OptionsAdapter(QtFileUi& ui) : ui_(ui) {}
        std::optional<std::string> ChooseFile(const FileDialogRequest& request) override { return ui_.ChooseFile(request); }
        void ShowError(const std::string& message) override { ui_.ShowError(message); }
        void ProcessEvents() override { ui_.ProcessEvents(); }
        void ApplyLayout() override { ui_.hooks_.applyLayout(); }
        void ResetCanvasWithoutBlanking() override { ui_.hooks_.resetCanvas(); }
        void SetPCodeUnsaved() override { ui_.hooks_.setPCodeUnsaved(); }

    private:
        QtFileUi& ui_;
    };

    QWidget& parent_;
    Hooks hooks_;
    FileChooser chooser_;
    OptionsAdapter options_{*this};
};

// A dialog filter "Description (*.x)|*.x|All files (*.*)|*.*" in Qt's form
// "Description (*.x);;All files (*.*)".
QString QtFilter(const std::string& filter);

}  // namespace velkor::ui

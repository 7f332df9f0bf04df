#pragma once
// TTurtForm: the main window. The program editor on the left; on the right
// the turtle status strip above the page control with the canvas and the
// analysis grids; the RUN button and the program's name above the editor;
// every command in the menus. The form makes its parts and connects them:
// run control is the RunControl's, the stepping of a run the Stepper's,
// the settings come into force through ApplySettings alone. Controls are
// placed by the resize rules (FormResize) and the current settings
// (ApplyLayout).
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "examples/builtin_programs.h"
#include "files/user_folders.h"

class QLabel;
class QPushButton;

namespace velkor {
class Compiler;
class AnalysisViews;
class ProgramEditor;
class RasterSurface;
class TurtleMachine;
class VectorPicture;
class FileCommands;
struct OptionsApplyResult;
struct OptionsDialogNames;
struct Settings;
}

namespace velkor::ui {

class THelpViewer;

class AnalysisPages;
class EditorArea;
class TErrorDlg;
class TurtMenus;
class TurtleStatusStrip;
class EditCommands;
class EditorPageArea;
class QtFileUi;
class RunEngine;
class TraceTableView;
class WindowCompileHost;
class WindowRunHost;
class VariablesWindow;
enum class MenuId;
class RunControl;
class RunWindow;
class Stepper;
class SteppedProgram;

// Asks the user for a font, starting from the given one; nothing on cancel.
using FontChooser = std::function<std::optional<QFont>(const QFont& start, QWidget* parent)>;

// What start-up takes from outside the window.
struct StartupArgs {
    std::string progDir;     // the program's own directory; empty: the executable's
    std::string programArg;  // the first command-line argument, if any
    UserFolders userFolders;  // empty: the user's documents and configuration folders
    WritableCheck writable;   // empty: whether the user may really write there
};

class TTurtForm : public QMainWindow, public BuiltinProgramPort {
public:
    explicit TTurtForm(StartupArgs args = {}, QWidget* parent = nullptr);
    ~TTurtForm() override;

    TurtMenus& Menus() { return *menus_; }
    QLabel* ProgLabel() const { return progLabel_; }
    QPushButton* RunBtn() const { return runBtn_; }
    QWidget* CanvasPanel() const { return canvasPanel_; }
    TurtleStatusStrip* StatusStrip() const { return statusStrip_; }
    AnalysisPages* AnalysisPageControl() const { return analysis_; }
    EditorArea& Editor();

    // The core objects the window shows and drives.
    Compiler& TheCompiler() { return *compiler_; }
    ProgramEditor& TheProgramEditor() { return *programEditor_; }
    Settings& TheSettings() { return *settings_; }

    TurtleMachine& Machine();
    RasterSurface& Surface();
    WindowRunHost& RunHost();
    // The canvas drawing as shapes (what an SVG file holds).
    const VectorPicture& Picture() const;

    // The RUN button, "&Run program", "&Halt program", and the commands
    // that wait until no run is in progress.
    RunControl& Runs() { return *runControl_; }
    // Watching a run: the steps, breakpoints and the stopped line.
    Stepper& Stepping() { return *stepper_; }
    // The variables view of a stopped run.
    VariablesWindow* Variables() const { return variables_; }

    // "Compile to &Pcode": compiles the program, then auto-saves its PCode
    // when that option is checked. True when it compiled without error.
    bool CompileProgram();
    // Before a run: compiles only a changed program, then auto-saves.
    bool CompileChangedProgram();
    // Rebuilds every analysis grid from the compiler's tables.
    void ShowAnalysisGrids();
    // Empties every analysis grid (a new or loaded program).
    void ClearAnalysisGrids() override;

    // The one writer from the settings model to the window: the menus'
    // marks, the layout, the run settings and the compile options.
    void ApplySettings();
    // Re-applies the Layout menu's choices and the analysis and trace items
    // to the controls.
    void ApplyLayout();
    // Places the controls for the window's current size.
    void FormResize();

    // The file commands over this window's editor, compiler and settings.
    FileCommands& Files();
    // Loads a program file as the start-up loading does.
    void LoadProgramFile(const std::string& path);
    void OpenBuiltin(int k);  // 0: the skeleton; 1..15: the illustrative programs
    void OpenHelpTopic(const std::string& topic) override;  // "" for the contents

    // File commands.
    void LoadSettings();
    void SaveSettings();
    void SavePCodeFile();
    void AutoSavePCode();
    void ImageToClipboard();
    void ImageToFile();
    QtFileUi& FileUi() { return *fileUi_; }

    // Tests replace the font dialog.
    void SetFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }


protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // The start folders for progDir (turt_form_folders.cpp).
    void SetUpStartFolders();
    void FormActivate();
    void BuildControls();
    void ConnectEditCommands();
    void ConnectMenuRules();
    // What choosing a check or radio item does besides changing the
    // settings, once they are in force (turt_form_rules.cpp).
    void AfterChoosing(MenuId id, bool checked);
    void CanvasSizeChosen(bool checked);
    void CanvasFillsChosen(bool checked);
    void UserFontChosen(bool checked);
    void AutoPCodeChosen(bool checked);
    void ApplyRunSettings();
    void ApplyCompileOptions();
    void ApplyMenuFont();
    void RefreshFontItems();
    int EditorWidth() const;
    // The Layout menu's classroom items: a canvas that fills the window and
    // the zoom of the program text and the analysis grids, kept in the
    // user's configuration folder (turt_form_view.cpp).
    void ConnectViewCommands();
    void SizeCanvasArea(int clientHeight);
    void Zoom(int step);
    double ZoomFactor() const;
    void ApplyGridZoom();
    void SaveViewSettings() const;

    void ConnectCompileCommands();
    void ConnectRunCommands();
    void ConnectDebugCommands();
    void ConnectFileCommands();
    void ConnectProgramCommands();
    void SyncEditorView();
    // Runs a command that replaces the editor's program (once no run is in
    // progress) and shows the result.
    void ReplaceProgram(std::function<void()> command);
    void MenuHelpClick();

    void BuildFileUi();
    void LoadStartupSettings();
    void OptionsLoaded(const OptionsApplyResult& result);
    // The machine, its host and the run control over them.
    void BuildMachine();
    void RepaintRun();
    // Gives every grid its view, so the headings show from start-up on.
    void AttachGridViews();

    std::unique_ptr<RunWindow> runWindow_;
    std::unique_ptr<RunControl> runControl_;
    std::unique_ptr<SteppedProgram> steppedProgram_;
    std::unique_ptr<Stepper> stepper_;
    VariablesWindow* variables_ = nullptr;

    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ProgramEditor> programEditor_;
    std::unique_ptr<Compiler> compiler_;
    std::unique_ptr<AnalysisViews> views_;
    std::unique_ptr<WindowCompileHost> compileHost_;
    std::unique_ptr<RunEngine> engine_;
    std::unique_ptr<QtFileUi> fileUi_;
    std::unique_ptr<FileCommands> fileCommands_;
    THelpViewer* helpViewer_ = nullptr;  // made at the first help command, a child window of the form
    std::unique_ptr<OptionsDialogNames> optionsNames_;
    std::unique_ptr<TraceTableView> traceView_;
    std::unique_ptr<TurtMenus> menus_;
    std::unique_ptr<EditorPageArea> editor_;
    std::unique_ptr<EditCommands> editCommands_;
    QWidget* client_ = nullptr;
    QLabel* progLabel_ = nullptr;
    QPushButton* runBtn_ = nullptr;
    QWidget* canvasPanel_ = nullptr;
    TurtleStatusStrip* statusStrip_ = nullptr;
    AnalysisPages* analysis_ = nullptr;
    TErrorDlg* errorDlg_ = nullptr;
    FontChooser chooseFont_;
    StartupArgs args_;
    StartFolders startFolders_;
    bool activated_ = false;
};

}  // namespace velkor::ui

/*
 * Builds the main window and wires its parts together. The constructor creates the settings,
 * program editor, compiler and analysis views, then the controls, the compile host and the
 * machine, then connects each command group, and finishes in FormCreate. The order matters: the
 * compile host needs the editor and error dialog made by BuildControls, and the debug commands use
 * the run control made with the machine. The destructor detaches the hosts and the grids' views
 * before the members they read are destroyed.
 */
#include "ui/turt_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "compiler/compiler.h"
#include "diagnostics/analysis_tables.h"
#include "editor/program_editor.h"
#include "files/file_commands.h"
#include "files/options_file.h"
#include "files/settings.h"
#include "ui/compile_bridge.h"
#include "ui/analysis_pages.h"
#include "ui/error_dialog.h"
#include "autoformat/autoformat.h"
#include "ui/editing/edit_commands.h"
#include "ui/editing/editor_page_area.h"
#include "ui/editing/turtle_grid.h"  // the area hands out its grid inline
#include "ui/editing/sure_form.h"
#include "ui/qt_file_ui.h"
#include "ui/turt_menus.h"
#include "ui/run_control.h"
#include "ui/run_engine.h"
#include "ui/table_model.h"
#include "ui/trace_view.h"
#include "ui/turtle_labels.h"
#include "ui/stepper.h"

namespace velkor::ui {
namespace {

// The design size is used as both the minimum and the initial size of the window.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 572;

// The size is set in pixels rather than points.
QFont ArialPixels(int pixels, bool bold) {
    QFont font("Arial");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// This is the default FontChooser; a cancelled dialog gives nullopt.
std::optional<QFont> AskFont(const QFont& start, QWidget* parent) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, start, parent);
    if (!ok) return std::nullopt;
    return font;
}

}  // namespace

TTurtForm::TTurtForm(StartupArgs args, QWidget* parent)
    : QMainWindow(parent),
      settings_(std::make_unique<Settings>()),
      programEditor_(std::make_unique<ProgramEditor>()),
      compiler_(std::make_unique<Compiler>()),
      views_(std::make_unique<AnalysisViews>(*compiler_)),
      chooseFont_(AskFont),
      args_(std::move(args)) {
    programEditor_->InitSlots();
    // An empty progDir from the arguments is derived from the executable's path.
    programEditor_->progDir = args_.progDir.empty()
                                  ? ProgDirFromExecutable(QCoreApplication::applicationFilePath().toStdString())
                                  : args_.progDir;
    SetUpStartFolders();
    setObjectName("TurtForm");
    setWindowTitle("Velkor Programming System");
    setFont(ArialPixels(11, false));
    menus_ = std::make_unique<TurtMenus>(menuBar());
    BuildControls();
    // This comes after BuildControls because it needs editor_ and errorDlg_.
    compileHost_ = std::make_unique<WindowCompileHost>(*editor_, *settings_, *errorDlg_, *compiler_);
    compileHost_->OnFinished([this] { ShowAnalysisGrids(); });
    compileHost_->OnAutoSave([this](Compiler&) { AutoSavePCode(); });
    // The compiler reports through this host; the destructor sets it back to null.
    compiler_->SetHost(compileHost_.get());
    errorDlg_->OnReport([this](int lexeme) { MarkErrorInEditor(*editor_, *compiler_, lexeme); });
    // BuildMachine creates the run control, which the run and debug commands below use, so it must
    // come before them.
    BuildMachine();  // the canvas image, and its reset with blanking
    ConnectMenuRules();
    ConnectCompileCommands();
    ConnectRunCommands();
    ConnectFileCommands();
    ConnectProgramCommands();
    ConnectEditCommands();
    ConnectDebugCommands();
    setMinimumSize(kDesignWidth, kDesignHeight);
    resize(kDesignWidth, kDesignHeight);
    FormCreate();
}

void TTurtForm::FormCreate() {
    ConnectViewCommands();
    const std::string& dialogDir = programEditor_->DialogDir();
    Tprog& first = programEditor_->CurrentProg();
    // All four folders of the first program start at the dialog directory.
    first.loadDir = first.saveDir = first.pcodeDir = first.imageDir = dialogDir;
    BuildFileUi();
    if (!args_.programArg.empty())
        fileCommands_->NoteCommandLine({args_.programArg}, (QDir::currentPath() + "/").toStdString());
    LoadStartupSettings();
    // The views are attached before the rows are cleared, so the headings show while the grids are
    // empty.
    AttachGridViews();
    ClearAnalysisGrids();
}

void TTurtForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // FormActivate runs only on the first activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TTurtForm::closeEvent(QCloseEvent* event) {
    // A running program ends at once (between two of its slices, or inside
    // a pause), even if the closing is then cancelled.
    runControl_->RequestHalt();
    runControl_->EndNow();
    // Pending typing is committed so the close check sees it.
    editor_->CommitEdit();
    // Closing may be refused for a program. The editor view is resynced either way, and the halted
    // run stays ended.
    const bool mayClose = programEditor_->CloseAllPrograms();
    SyncEditorView();
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

TTurtForm::~TTurtForm() {
    compiler_->SetHost(nullptr);
    programEditor_->SetConfirmation(nullptr);
    // The grids read the views, which go before the widgets; the trace view
    // reads the machine's trace and goes before the machine.
    for (int grid = 0; grid < kGridCount; ++grid) analysis_->Model(static_cast<Grid>(grid))->SetView(nullptr);
    traceView_.reset();
    engine_.reset();
    stepper_.reset();
}

void TTurtForm::BuildControls() {
    // Controls are placed with fixed geometry here, and FormResize places them again for the
    // actual size.
    client_ = new QWidget(this);
    setCentralWidget(client_);

    progLabel_ = new QLabel("(new program)", client_);
    progLabel_->setObjectName("ProgLabel");
    progLabel_->setGeometry(11, 1, 234, 21);
    progLabel_->setAlignment(Qt::AlignCenter);
    progLabel_->setFont(ArialPixels(13, true));
    progLabel_->setAutoFillBackground(true);
    QPalette aqua = progLabel_->palette();
    aqua.setColor(QPalette::Window, QColor(0, 255, 255));
    progLabel_->setPalette(aqua);

    runBtn_ = new QPushButton("RUN", client_);
    runBtn_->setObjectName("RunBtn");
    runBtn_->setGeometry(253, 0, 57, 24);
    runBtn_->setFont(ArialPixels(12, false));
    // RUN never takes keyboard focus, so the editor keeps the caret.
    runBtn_->setFocusPolicy(Qt::NoFocus);

    editor_ = std::make_unique<EditorPageArea>(*programEditor_, client_);
    editor_->SetProgLabel(progLabel_);
    editor_->PageControl()->move(4, 29);
    editor_->ResizeArea(313, 494);

    canvasPanel_ = new QWidget(client_);
    canvasPanel_->setObjectName("CanvasPanel");
    canvasPanel_->setGeometry(320, 0, 473, 525);
    statusStrip_ = new TurtleStatusStrip(canvasPanel_);
    statusStrip_->move(0, 0);
    analysis_ = new AnalysisPages(canvasPanel_);
    analysis_->setGeometry(0, 29, 470, 494);

    errorDlg_ = new TErrorDlg(this);
    // The modal dialog covered the lines it reported: the caret waits there.
    errorDlg_->OnClosed([this](int line) {
        EditorLines& lines = editor_->Lines();
        // A reported line beyond the program's end leaves the caret where it is.
        if (line > lines.LineCount()) return;
        lines.MoveCaret(line, 0);
        editor_->Grid()->ShowCurrentLine();
        editor_->Grid()->setFocus();
    });
}

EditorArea& TTurtForm::Editor() { return *editor_; }

void TTurtForm::ConnectEditCommands() {
    // The form owns the confirmation dialog as its child, and the destructor clears the editor's
    // pointer to it.
    programEditor_->SetConfirmation(new TSureForm(this));
    editCommands_ = std::make_unique<EditCommands>(*programEditor_, *editor_, this);
    const TurtMenus& m = *menus_;
    editCommands_->Connect({m.Menu(MenuId::MenuEdit), m.Item(MenuId::MenuEditUndo), m.Item(MenuId::MenuEditRedo),
                            m.Item(MenuId::MenuEditCut), m.Item(MenuId::MenuEditCopy), m.Item(MenuId::MenuEditPaste),
                            m.Item(MenuId::MenuEditOver), m.Item(MenuId::Indentprogramlines1), m.Item(MenuId::MenuEditUnindent),
                            m.Item(MenuId::MenuEditAutoformat)});
    // The formatter compiles, so it waits while a program runs.
    editCommands_->SetAutoformat(&settings_->autoFormatOptions, [this] {
        // The run is ended first; WhenIdle then waits until the run control is idle before
        // formatting and compiling.
        stepper_->EndRunAsEdited();
        runControl_->WhenIdle([this] {
            AutoFormatAndCompile(*programEditor_, *compiler_, settings_->autoFormatOptions);
            SyncEditorView();
        });
    });
}

void TTurtForm::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first, then the controls are placed for the new size.
    QMainWindow::resizeEvent(event);
    FormResize();
}

}  // namespace velkor::ui

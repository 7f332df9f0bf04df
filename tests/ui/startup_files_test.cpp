// The files start-up reads and where the window's dialogs start: "Default.tgo"
// and the dialogs' folders with the program's folder writable (everything
// there) and read-only (the user's documents and configuration folders, a
// site-wide "Default.tgo"; the "writable?" check is injected, since root may
// write anywhere), an options file named on the command line, and where a
// program named there is looked for.
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "editor/program_editor.h"
#include "ui/qt_file_ui.h"
#include "ui/turt_form.h"
#include "ui/turt_menus.h"
#include "ui_test_support.h"

using namespace velkor::ui;
using namespace velkor::ui::test;

class StartupFilesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir root_;
    std::string progDir_, documents_, config_, site_;

    std::unique_ptr<TTurtForm> MakeForm(bool writable, const std::string& argument = "") {
        StartupArgs args;
        args.progDir = progDir_;
        args.programArg = argument;
        args.userFolders = {documents_, config_, {site_}};
        args.writable = [writable](const std::string&) { return writable; };
        auto form = std::make_unique<TTurtForm>(args);
        form->show();
        return form;
    }

    static void WriteFile(const std::string& path, const char* bytes) {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The request of the dialog the menu command opens (answered with cancel).
    static velkor::FileDialogRequest DialogOf(TTurtForm& form, MenuId command) {
        velkor::FileDialogRequest seen;
        form.FileUi().SetChooser([&](const velkor::FileDialogRequest& request) {
            seen = request;
            return std::optional<std::string>();
        });
        Choose(form, command);
        return seen;
    }

private slots:
    void init() {
        const std::string root = root_.path().toStdString();
        progDir_ = root + "/bin/";
        documents_ = root + "/Documents/";
        config_ = root + "/config/velkor/";
        site_ = root + "/etc/xdg/velkor/";
        QDir().mkpath(QString::fromStdString(progDir_));
        QDir(QString::fromStdString(site_)).removeRecursively();
        QDir().mkpath(QString::fromStdString(documents_));
        QDir(QString::fromStdString(config_)).removeRecursively();
        QFile::remove(QString::fromStdString(progDir_ + "Default.tgo"));
    }

    void writableProgramFolderKeepsEverythingThere() {
        auto form = MakeForm(true);
        const velkor::Tprog& first = form->TheProgramEditor().CurrentProg();
        QCOMPARE(first.loadDir, progDir_);
        QCOMPARE(first.saveDir, progDir_);
        QCOMPARE(first.pcodeDir, progDir_);
        QCOMPARE(first.imageDir, progDir_);
        QCOMPARE(DialogOf(*form, MenuId::MenuSaveSettings).fileName, progDir_ + "Default.tgo");
        QCOMPARE(DialogOf(*form, MenuId::MenuLoadSettings).fileName, progDir_ + "Default.tgo");
        QVERIFY(!QDir(QString::fromStdString(config_)).exists());
    }

    void readOnlyProgramFolderSendsTheUserToTheirFolders() {
        auto form = MakeForm(false);
        const velkor::Tprog& first = form->TheProgramEditor().CurrentProg();
        QCOMPARE(first.loadDir, documents_);
        QCOMPARE(first.saveDir, documents_);
        QCOMPARE(first.pcodeDir, documents_);
        QCOMPARE(first.imageDir, documents_);
        QCOMPARE(DialogOf(*form, MenuId::MenuFileLoad).initialDir, documents_);
        QCOMPARE(DialogOf(*form, MenuId::MenuFileImage).initialDir, documents_);

        // A new or built-in program starts its dialogs there too.
        Choose(*form, MenuId::MenuFileSkeleton);
        QCOMPARE(form->TheProgramEditor().CurrentProg().saveDir, documents_);
        Choose(*form, MenuId::MenuFileNew);
        QCOMPARE(form->TheProgramEditor().CurrentProg().imageDir, documents_);
    }

    void readOnlyProgramFolderSavesOptionsInTheConfigurationFolder() {
        auto form = MakeForm(false);
        const velkor::FileDialogRequest save = DialogOf(*form, MenuId::MenuSaveSettings);
        QCOMPARE(save.fileName, config_ + "Default.tgo");
        form->FileUi().SetChooser([&](const velkor::FileDialogRequest&) { return std::optional(save.fileName); });
        form->Menus().Item(MenuId::MenuCompTrace)->trigger();
        Choose(*form, MenuId::MenuSaveSettings);
        QVERIFY(QFile::exists(QString::fromStdString(config_ + "Default.tgo")));
        QVERIFY(!QFile::exists(QString::fromStdString(progDir_ + "Default.tgo")));

        // The next start reads it from there.
        form = MakeForm(false);
        QVERIFY(form->Menus().Checked(MenuId::MenuCompTrace));
    }

    // Read-only: the user's file, else the site-wide one; the program's
    // folder is read only when it is writable (a portable copy).
    void readOnlyProgramFolderReadsTheUsersThenTheSiteOptions() {
        WriteFile(progDir_ + "Default.tgo", "trace +\r\n");
        auto form = MakeForm(false);
        QVERIFY(!form->Menus().Checked(MenuId::MenuCompTrace));
        QCOMPARE(DialogOf(*form, MenuId::MenuLoadSettings).fileName, config_ + "Default.tgo");

        QDir().mkpath(QString::fromStdString(site_));
        WriteFile(site_ + "Default.tgo", "AutoRun +\r\n");
        form = MakeForm(false);
        QVERIFY(form->Menus().Checked(MenuId::MenuOptAutoRun));
        QVERIFY(!form->Menus().Checked(MenuId::MenuCompTrace));
        QCOMPARE(DialogOf(*form, MenuId::MenuLoadSettings).fileName, site_ + "Default.tgo");
        QCOMPARE(DialogOf(*form, MenuId::MenuSaveSettings).fileName, config_ + "Default.tgo");

        QDir().mkpath(QString::fromStdString(config_));
        WriteFile(config_ + "Default.tgo", "AutoCompile +\r\n");
        form = MakeForm(false);
        QVERIFY(form->Menus().Checked(MenuId::MenuOptAutoCompile));
        QVERIFY(!form->Menus().Checked(MenuId::MenuOptAutoRun));
        QCOMPARE(DialogOf(*form, MenuId::MenuLoadSettings).fileName, config_ + "Default.tgo");

        // A portable copy reads its own folder's file alone.
        form = MakeForm(true);
        QVERIFY(form->Menus().Checked(MenuId::MenuCompTrace));
        QVERIFY(!form->Menus().Checked(MenuId::MenuOptAutoRun));
    }

    // Started as xdg-open starts it: in the file's folder, with its bare
    // name. The program's folder is read-only and holds a file of that name
    // too; the current folder's comes first.
    void programFileIsLookedForInTheCurrentFolderFirst() {
        WriteFile(progDir_ + "shapes.tgj", "Program beside\r\n");
        WriteFile(documents_ + "shapes.tgj", "Program mine\r\n");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(documents_));
        auto form = MakeForm(false, "shapes.tgj");
        form->activateWindow();
        const bool loaded = WaitUntil([&] { return form->ProgLabel()->text() == "shapes.tgj"; });
        QDir::setCurrent(previous);
        QVERIFY(loaded);
        QCOMPARE(QString::fromStdString(form->TheProgramEditor().lines().Texts().front()), QString("Program mine"));
        QCOMPARE(form->TheProgramEditor().CurrentProg().loadDir, documents_);
    }

    void programFileNotFoundIsSaidInTheWindow() {
        QString said;
        ModalAnswerer answer([&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) said = box->text();
        });
        auto form = MakeForm(false, "missing.tgj");
        form->activateWindow();
        QVERIFY(WaitUntil([&] { return answer.Seen() == 1; }));
        QVERIFY2(said.startsWith("The program file \"missing.tgj\" was not found in"), qPrintable(said));
        QVERIFY2(said.contains(QString::fromStdString(progDir_)), qPrintable(said));
        QCOMPARE(form->ProgLabel()->text(), QString("(new program)"));
    }

    void optionsFileNamedOnTheCommandLineIsLoaded() {
        WriteFile(progDir_ + "Default.tgo", "trace +\r\n");
        const std::string chosen = documents_ + "Class 7B.TGO";
        WriteFile(chosen, "AutoRun +\r\n");
        auto form = MakeForm(true, chosen);
        QVERIFY(form->Menus().Checked(MenuId::MenuCompTrace));  // "Default.tgo" first
        QVERIFY(form->Menus().Checked(MenuId::MenuOptAutoRun));
        QCOMPARE(DialogOf(*form, MenuId::MenuSaveSettings).fileName, chosen);
        QCOMPARE(form->TheProgramEditor().lines().LineCount(), 1);  // not taken as a program

        // A missing one is passed over as a missing program file is.
        form = MakeForm(true, documents_ + "gone.tgo");
        QCOMPARE(DialogOf(*form, MenuId::MenuSaveSettings).fileName, progDir_ + "Default.tgo");
    }
};

QTEST_MAIN(StartupFilesTest)
#include "startup_files_test.moc"

// Velkor's start-up: the command line, the application object, the main
// window (which loads "Default.tgo" and notes a program named on the
// command line), the event loop.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/startup_options.h"
#include "editor/program_editor.h"
#include "examples/help_file.h"
#include "files/shared_files.h"
#include "ui/app_identity.h"
#include "ui/turt_form.h"

namespace {

// Where the window will find its help file, so an installation can be checked.
std::string HelpFileLine() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const std::string progDir = velkor::ProgDirFromExecutable(executable.string());
    return "\nThe help file: " + velkor::FindSharedFile(progDir, velkor::kHelpFileName) + "\n";
}

// Help, version and usage errors are answered on the terminal; nothing
// when the window is to open.
std::optional<int> AnswerOnTerminal(const velkor::StartupCommand& command) {
    using Action = velkor::StartupCommand::Action;
    switch (command.action) {
    case Action::ShowHelp: std::fputs((velkor::StartupHelpText() + HelpFileLine()).c_str(), stdout); return 0;
    case Action::ShowVersion: std::puts("velkor " VELKOR_VERSION); return 0;
    case Action::UsageError:
        std::fprintf(stderr, "velkor: %s\n%sTry velkor --help.\n", command.error.c_str(),
                     velkor::StartupUsage().c_str());
        return velkor::kStartupUsageExit;
    case Action::OpenWindow: break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    using Action = velkor::StartupCommand::Action;
    // Help, version and a refused option need no display, so they are
    // answered before Qt starts; the parser knows Qt's own options and
    // passes over them. The second look below reads what Qt left.
    const velkor::StartupCommand early = velkor::ParseStartupArguments({argv + 1, argv + argc});
    if (early.action != Action::OpenWindow) return *AnswerOnTerminal(early);

    QApplication app(argc, argv);
    velkor::ui::NameApplication();
    QApplication::setApplicationVersion(VELKOR_VERSION);
    QApplication::setDesktopFileName(VELKOR_APP_ID);
    // The installed icon theme holds Velkor's icon; a build folder has none.
    QApplication::setWindowIcon(QIcon::fromTheme("velkor"));
    std::vector<std::string> args;
    for (const QString& argument : QApplication::arguments().mid(1)) args.push_back(argument.toStdString());
    const velkor::StartupCommand command = velkor::ParseStartupArguments(args);
    if (const auto status = AnswerOnTerminal(command)) return *status;

    velkor::ui::StartupArgs startup;
    startup.programArg = command.programArg;
    velkor::ui::TTurtForm form(startup);
    form.show();
    return QApplication::exec();
}

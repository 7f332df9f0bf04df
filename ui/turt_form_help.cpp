// The help commands: the help file "Velkor.hlp" in the program's directory,
// shown at its contents or at a named topic.
#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "editor/program_editor.h"
#include "examples/help_file.h"
#include "examples/help_page.h"
#include "ui/turt_form.h"

namespace velkor::ui {
namespace {

// A plain viewer for the help pages; help links move within it.
void ShowHelpPage(QWidget* parent, const std::string& helpPath, const std::string& topic) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(640, 520);
    auto* browser = new QTextBrowser(dialog);
    browser->setOpenLinks(false);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    const auto file = std::make_shared<HelpFile>(HelpFile::Load(helpPath));
    auto show = [dialog, browser, file](const std::string& name) {
        const HelpPage page = name.empty() ? ContentsPage(*file) : TopicPage(*file, name);
        dialog->setWindowTitle(QString::fromStdString(page.title));
        browser->setHtml(QString::fromStdString(page.html));
    };
    QObject::connect(browser, &QTextBrowser::anchorClicked, dialog,
                     [show](const QUrl& url) { show(TopicOfLink(url.toString().toStdString())); });
    show(topic);
    dialog->show();
}

}  // namespace

void TTurtForm::OpenHelpTopic(const std::string& topic) {
    if (helpOpener_) {
        helpOpener_(topic);
        return;
    }
    ShowHelpPage(this, programEditor_->progDir + kHelpFileName, topic);
}

}  // namespace velkor::ui

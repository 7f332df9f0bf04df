/*
 * Runs the help window as a trail of page requests. Open pushes the current request onto the
 * history and then renders the new one, while GoBack pops the last request without pushing. Render
 * reloads the help file for every page, builds the contents, topic or search page from the
 * request's kind, and sets the window title, the HTML and the Back button. Clicked links are
 * mapped to topic names and opened like menu requests.
 */
#include "ui/help/help_viewer.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "examples/help_file.h"
#include "examples/help_page.h"

namespace velkor::ui {

namespace {
// Once the history holds more than this many requests, the oldest is dropped.
constexpr std::size_t kMaxHistory = 100;
}

THelpViewer::THelpViewer(std::string helpFilePath, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFilePath_(std::move(helpFilePath)) {
    setWindowTitle("Velkor Help");
    resize(680, 560);

    auto* contentsButton = new QPushButton("&Contents", this);
    backButton_ = new QPushButton("&Back", this);
    searchField_ = new QLineEdit(this);
    searchField_->setPlaceholderText("Search the help");
    auto* searchButton = new QPushButton("&Search", this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);  // links name topics; this window follows them

    auto* bar = new QHBoxLayout;
    bar->addWidget(contentsButton);
    bar->addWidget(backButton_);
    bar->addWidget(searchField_, 1);
    bar->addWidget(searchButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(contentsButton, &QPushButton::clicked, this, &THelpViewer::ShowContents);
    connect(backButton_, &QPushButton::clicked, this, &THelpViewer::GoBack);
    // The button and the Return key run the same search on the field's current text.
    const auto search = [this] { ShowSearch(searchField_->text().toStdString()); };
    connect(searchButton, &QPushButton::clicked, this, search);
    connect(searchField_, &QLineEdit::returnPressed, this, search);
    connect(browser_, &QTextBrowser::anchorClicked, this, &THelpViewer::FollowLink);
    backButton_->setEnabled(false);

    // Escape as in a dialog, and whatever the platform uses to close a window.
    auto* closeAction = new QAction(this);
    QList<QKeySequence> closeKeys{QKeySequence(Qt::Key_Escape)};
    closeKeys += QKeySequence::keyBindings(QKeySequence::Close);
    closeAction->setShortcuts(closeKeys);
    // The shortcuts work while the focus is anywhere in this window or its children.
    closeAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(closeAction);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
}

void THelpViewer::ShowContents() {
    Open({PageKind::Contents, {}, {}});
    searchField_->setFocus();
}

void THelpViewer::ShowTopic(const std::string& topic) {
    if (topic.empty()) return ShowContents();
    Open({PageKind::Topic, topic, {}});
}

void THelpViewer::ShowSearch(const std::string& word) { Open({PageKind::Search, {}, word}); }

void THelpViewer::GoBack() {
    // GoBack pushes nothing, so repeated Back presses walk back through the trail until it is
    // empty.
    if (history_.empty()) return;
    current_ = history_.back();
    history_.pop_back();
    Render(current_);
}

void THelpViewer::Open(Request request) {
    // Opening a hidden window keeps none of the old trail and does not push the current request,
    // so the first page after reopening has Back disabled.
    if (!isVisible()) {
        history_.clear();  // a window opened afresh starts a new trail
    } else {
        history_.push_back(current_);
        // The history is trimmed from the front, so the 100 most recent requests are kept.
        if (history_.size() > kMaxHistory) history_.erase(history_.begin());
    }
    current_ = std::move(request);
    Render(current_);
    // Raising and activating the window brings it forward when it is already open behind others.
    show();
    raise();
    activateWindow();
}

void THelpViewer::Render(const Request& request) {
    // The file is loaded again even for Back, so each page reflects the file as it is now.
    const HelpFile file = HelpFile::Load(helpFilePath_);
    HelpPage page;
    switch (request.kind) {
        case PageKind::Contents: page = ContentsPage(file); break;
        case PageKind::Topic: page = TopicPage(file, request.topic); break;
        case PageKind::Search: page = SearchPage(file, request.word); break;
    }
    pageFound_ = page.found;
    setWindowTitle(QString::fromStdString(HelpWindowTitle(page)));
    browser_->setHtml(QString::fromStdString(page.html));
    // Back is enabled only while there is a request to return to.
    backButton_->setEnabled(!history_.empty());
}

void THelpViewer::FollowLink(const QUrl& url) {
    // Links that name no topic are ignored.
    const std::string topic = TopicOfLink(url.toString().toStdString());
    if (!topic.empty()) ShowTopic(topic);
}

}  // namespace velkor::ui

#pragma once
// The help viewer: a window that shows the help file's contents page, its
// topics and search results, with links between topics and a Back button.
// The help file is read again for every page a menu command asks for, so a
// file installed or edited while Velkor runs is seen; a missing file or
// topic shows a page that says so. The window's title names the page shown;
// Escape and the platform's close shortcut close the window.
#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace velkor::ui {

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(std::string helpFilePath, QWidget* parent = nullptr);

    // "Turtle &Help": the contents page, with the search field ready.
    void ShowContents();
    // A named topic ("HelpQuickRef", "HelpExercises", ...); an empty name
    // shows the contents page.
    void ShowTopic(const std::string& topic);
    // Topics that mention the word.
    void ShowSearch(const std::string& word);
    // The page shown before the current one, if any.
    void GoBack();

    const std::string& helpFilePath() const { return helpFilePath_; }
    // The topic shown ("" for the contents page and search results).
    const std::string& currentTopic() const { return current_.topic; }
    // False while the page is a message about a missing file or topic.
    bool pageFound() const { return pageFound_; }
    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchField() const { return searchField_; }
    QPushButton* backButton() const { return backButton_; }

private:
    enum class PageKind { Contents, Topic, Search };
    struct Request {
        PageKind kind = PageKind::Contents;
        std::string topic;  // for Topic
        std::string word;   // for Search
    };

    void Open(Request request);
    void Render(const Request& request);
    void FollowLink(const QUrl& url);

    std::string helpFilePath_;
    Request current_;
    std::vector<Request> history_;  // pages to go back to, oldest first
    bool pageFound_ = false;
    QTextBrowser* browser_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QPushButton* backButton_ = nullptr;
};

}  // namespace velkor::ui

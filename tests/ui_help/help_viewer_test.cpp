// The help viewer opens its contents page and each named topic of the help
// file that ships, follows links, searches, goes back, and says clearly when
// the file or a topic is missing.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "ui/help/help_viewer.h"

using velkor::ui::THelpViewer;

// Every slot builds its own viewer from the help file named by VELKOR_HELP_FILE_PATH. Shown
// compares plain page text, so the checks ignore markup.
class HelpViewerTest : public QObject {
    Q_OBJECT

    static QString Shown(const THelpViewer& viewer) { return viewer.browser()->toPlainText(); }

private slots:
    // Each row pairs a topic name with the title that must end the window title and begin the
    // page.
    void opensEachNamedTopic_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::newRow("quick reference") << "HelpQuickRef" << "Quick reference";
        QTest::newRow("exercises") << "HelpExercises" << "Exercises";
        QTest::newRow("coursework") << "HelpCoursework" << "Coursework";
        QTest::newRow("factory") << "HelpFactory" << "The Recursion Factory";
    }

    void opensEachNamedTopic() {
        QFETCH(QString, topic);
        QFETCH(QString, title);
        THelpViewer viewer(VELKOR_HELP_FILE_PATH);
        viewer.ShowTopic(topic.toStdString());
        // Showing a topic also shows the window.
        QVERIFY(viewer.isVisible());
        QVERIFY(viewer.pageFound());
        QCOMPARE(QString::fromStdString(viewer.currentTopic()), topic);
        QCOMPARE(viewer.windowTitle(), "Velkor Help - " + title);
        QVERIFY(Shown(viewer).startsWith(title));
    }

    void contentsPageLinksTheTopicsAndLinksAreFollowed() {
        THelpViewer viewer(VELKOR_HELP_FILE_PATH);
        viewer.ShowContents();
        QVERIFY(viewer.pageFound());
        QCOMPARE(viewer.windowTitle(), QString("Velkor Help"));
        QVERIFY(Shown(viewer).startsWith("Velkor Help"));
        QVERIFY(Shown(viewer).contains("Quick reference"));
        QVERIFY(viewer.browser()->toHtml().contains("help:HelpExercises"));
        // The first page shown has no history, so Back starts disabled.
        QVERIFY(!viewer.backButton()->isEnabled());

        // Emitting anchorClicked acts as a click on that link without finding where the link lies
        // on screen.
        emit viewer.browser()->anchorClicked(QUrl("help:HelpExercises"));
        QCOMPARE(QString::fromStdString(viewer.currentTopic()), QString("HelpExercises"));
        QVERIFY(viewer.backButton()->isEnabled());
        // Only help: links change the page. Other links leave the current topic as it was.
        emit viewer.browser()->anchorClicked(QUrl("https://example.org/"));  // not a help link: ignored
        QCOMPARE(QString::fromStdString(viewer.currentTopic()), QString("HelpExercises"));

        // Going back returns to the contents. With nothing left in the history, Back is disabled
        // again.
        QTest::mouseClick(viewer.backButton(), Qt::LeftButton);
        QVERIFY(Shown(viewer).startsWith("Velkor Help"));
        QVERIFY(!viewer.backButton()->isEnabled());
    }

    void searchListsTopicsThatMentionAWord() {
        THelpViewer viewer(VELKOR_HELP_FILE_PATH);
        viewer.ShowContents();
        // Typing the word and pressing Return runs the search. The result page lists the topics
        // whose text mentions the word and leaves out the others.
        QTest::keyClicks(viewer.searchField(), "polyGap");
        QTest::keyClick(viewer.searchField(), Qt::Key_Return);
        QVERIFY(Shown(viewer).startsWith("Search for \"polyGap\""));
        QVERIFY(Shown(viewer).contains("The Recursion Factory"));
        QVERIFY(!Shown(viewer).contains("Coursework"));
    }

    void missingTopicSaysSo() {
        THelpViewer viewer(VELKOR_HELP_FILE_PATH);
        viewer.ShowTopic("HelpNoSuchTopic");
        // An unknown topic is reported on the page itself, and the window title marks it as not
        // found.
        QVERIFY(!viewer.pageFound());
        QVERIFY(Shown(viewer).contains("The help topic \"HelpNoSuchTopic\" is not in the help file"));
        QCOMPARE(viewer.windowTitle(), QString("Velkor Help - HelpNoSuchTopic (not found)"));
    }

    // With no help file, every page reports the file by its path. The title names the page that
    // was asked for with "(no help file)".
    void missingFileSaysSoOnEveryPage() {
        THelpViewer viewer("/no/such/place/Velkor.hlp");
        viewer.ShowContents();
        QVERIFY(!viewer.pageFound());
        QVERIFY(Shown(viewer).contains("The help file \"/no/such/place/Velkor.hlp\" could not be found or opened."));
        QCOMPARE(viewer.windowTitle(), QString("Velkor Help - Contents (no help file)"));
        viewer.ShowTopic("HelpQuickRef");
        QVERIFY(!viewer.pageFound());
        QVERIFY(Shown(viewer).contains("could not be found or opened."));
        QCOMPARE(viewer.windowTitle(), QString("Velkor Help - HelpQuickRef (no help file)"));
    }

    // The keys go to whichever part of the window has the focus.
    void escapeClosesTheWindow_data() {
        // Runs the Escape test twice, once with the focus in the search field and once in the
        // page.
        QTest::addColumn<QString>("focus");
        QTest::newRow("search field") << "search";
        QTest::newRow("page") << "page";
    }

    void escapeClosesTheWindow() {
        QFETCH(QString, focus);
        THelpViewer viewer(VELKOR_HELP_FILE_PATH);
        viewer.ShowTopic("HelpQuickRef");
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        // The static_cast gives both branches of ?: the same type, QWidget*.
        QWidget* target = focus == "search" ? static_cast<QWidget*>(viewer.searchField()) : viewer.browser();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!viewer.isVisible());

        // A closed viewer can be shown again by the next Show call.
        viewer.ShowContents();  // opens again after closing
        QVERIFY(viewer.isVisible());
    }

    void platformCloseShortcutClosesTheWindow() {
        // Uses the platform's own Close bindings. With none, the slot skips, and only the first
        // binding is sent.
        const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
        if (keys.isEmpty()) QSKIP("this platform has no close shortcut");
        THelpViewer viewer(VELKOR_HELP_FILE_PATH);
        viewer.ShowContents();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
        QTest::keySequence(viewer.browser(), keys.front());
        QVERIFY(!viewer.isVisible());
    }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"

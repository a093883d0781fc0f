/*
 * Tests WhatsThisTopics, which reads a topic list with one topic per line (a number, a help page
 * with its anchor, then the text) and hands those texts to widgets as "What's this?" help. The
 * later tests depend on the parsing tests: apply() finds widgets by object name and gives each one
 * the topic it maps to, written as HTML that links to the page. When a link in such a popup is
 * clicked, the widget's event comes back out as linkActivated with the page. The last test runs
 * the shipped list against the real MainWindow.
 */
#include "gui/shell/WhatsThisTopics.h"

#include "core/engine/StringUtils.h"
#include "gui/shell/MainWindow.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QWhatsThis>
#include <QWhatsThisClickedEvent>
#include <QWidget>
#include <QtTest>

using namespace plimo;

namespace {

// Holds a comment line, a blank line, a CR LF line end, runs of blanks and a tab between fields,
// so one parse exercises every separator the reader accepts; the angle brackets in 1012's text
// check escaping.
const QByteArray kTopics = "# comment line\n"
                           "\n"
                           "1011 window.html#window The main window.\r\n"
                           "1012 project-tree.html#tree The project tree <all> items.\n"
                           "1018   window.html#statusbar\tThe status bar.\n";

// The widget is parented, so deleting the root frees it; the name matters because apply() looks
// widgets up by object name.
QWidget* Child(QWidget* parent, const QString& name) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

class WhatsThisTopicsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetProgramFolder(PLIMO_DATA); }

    void parsesTopics() {
        WhatsThisTopics topics;
        topics.parse(kTopics);
        // Three, because the comment line and the blank line add no topic.
        QCOMPARE(int(topics.size()), 3);
        QVERIFY(topics.topic(1012));
        QCOMPARE(topics.topic(1012)->page, QStringLiteral("project-tree.html#tree"));
        QCOMPARE(topics.topic(1012)->text, QStringLiteral("The project tree <all> items."));
        // A CR LF line end and blanks or tabs between the fields are all right.
        QCOMPARE(topics.topic(1011)->text, QStringLiteral("The main window."));
        QCOMPARE(topics.topic(1018)->page, QStringLiteral("window.html#statusbar"));
        // A number that is not in the list gives a null pointer, not an empty topic.
        QVERIFY(!topics.topic(1013));
    }

    void malformedLinesAreIgnored_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("number is not a number") << QByteArray("abc page.html Some text");
        QTest::newRow("negative number") << QByteArray("-5 page.html Some text");
        QTest::newRow("no page") << QByteArray("1012 Some text without a page");
        QTest::newRow("no text") << QByteArray("1012 page.html");
        QTest::newRow("no blank after the number") << QByteArray("1012page.html Some text");
        QTest::newRow("page is not a page") << QByteArray("1012 page.txt Some text");
        QTest::newRow("anchor alone") << QByteArray("1012 #tree Some text");
        QTest::newRow("commented out") << QByteArray("# 1012 page.html Some text");
        // 12345678901 is more than 2147483647, so it cannot be held in a 32-bit int and the line
        // has to be dropped.
        QTest::newRow("number too large") << QByteArray("12345678901 page.html Some text");
    }
    void malformedLinesAreIgnored() {
        QFETCH(QByteArray, line);
        WhatsThisTopics topics;
        // A good line follows each bad one, so a rejected line must not stop the lines after it
        // from being read.
        topics.parse(line + "\n1013 themes.html#properties Good line.\n");
        QCOMPARE(int(topics.size()), 1);
        QVERIFY(topics.topic(1013));
    }

    void firstTopicOfANumberCounts() {
        WhatsThisTopics topics;
        topics.parse("1012 a.html First.\n1012 b.html Second.\n");
        // For a repeated number the first line counts and the second is dropped.
        QCOMPARE(topics.topic(1012)->page, QStringLiteral("a.html"));
    }

    void missingFileGivesNoTopics() {
        WhatsThisTopics topics;
        // A file that cannot be opened gives false and leaves the topics empty.
        QVERIFY(!topics.load(QStringLiteral("/no/such/folder/topics.txt")));
        QCOMPARE(int(topics.size()), 0);
    }

    void widgetsGetTheirTexts() {
        WhatsThisTopics topics;
        topics.parse(kTopics);
        QWidget root;
        root.setObjectName(QStringLiteral("MainForm"));
        QWidget* splitter = Child(&root, QStringLiteral("Splitter1"));
        QWidget* tree = Child(splitter, QStringLiteral("CSSTree"));
        QWidget* status = Child(&root, QStringLiteral("StatusBar1"));
        QWidget* unknown = Child(&root, QStringLiteral("SomethingElse"));
        // Known name, but the list has no topic for it.
        QWidget* sets = Child(&root, QStringLiteral("SetsTabSheet"));

        // Three widgets get a text: root (1011), the tree (1012, found even as a grandchild under
        // the splitter) and the status bar (1018); unknown names and names with no topic are
        // skipped.
        QCOMPARE(topics.apply(&root), 3);
        QVERIFY(root.whatsThis().contains(QStringLiteral("The main window.")));
        QVERIFY(tree->whatsThis().contains(QStringLiteral("href=\"project-tree.html#tree\"")));
        // The text is shown as written, not read as mark-up.
        QVERIFY(tree->whatsThis().contains(QStringLiteral("&lt;all&gt;")));
        QVERIFY(status->whatsThis().contains(QStringLiteral("The status bar.")));
        QVERIFY(unknown->whatsThis().isEmpty());
        QVERIFY(sets->whatsThis().isEmpty());
        QVERIFY(splitter->whatsThis().isEmpty());
        // A null root is accepted and gives nothing.
        QCOMPARE(topics.apply(nullptr), 0);
    }

    void popupLinkIsReported() {
        WhatsThisTopics topics;
        topics.parse(kTopics);
        QWidget root;
        QWidget* tree = Child(&root, QStringLiteral("CSSTree"));
        topics.apply(&root);
        topics.apply(&root); // applied twice, reported once
        // The spy starts after both apply() calls, so it counts only the click; one emission shows
        // that the second apply() did not hook the widget a second time.
        QSignalSpy spy(&topics, &WhatsThisTopics::linkActivated);
        // Sending the event that Qt raises for a link click in a What's This popup reaches the
        // handler without opening a popup.
        QWhatsThisClickedEvent click(QStringLiteral("project-tree.html#tree"));
        QCoreApplication::sendEvent(tree, &click);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.front().front().toString(), QStringLiteral("project-tree.html#tree"));
    }

    void actionSwitchesTheMode() {
        QWidget window;
        QAction* action = NewWhatsThisAction(&window);
        QCOMPARE(action->text(), QStringLiteral("What's this?"));
        QVERIFY(action->isCheckable());
        action->trigger();
        QVERIFY(QWhatsThis::inWhatsThisMode());
        // Leaving the mode here keeps later tests from starting in What's This mode.
        QWhatsThis::leaveWhatsThisMode();
        QVERIFY(!QWhatsThis::inWhatsThisMode());
    }

    // The shipped list on the real window: the parts it has by these names get a text.
    void mainWindowPartsGetShippedTexts() {
        WhatsThisTopics topics;
        QVERIFY(topics.load(QString::fromStdString(PLIMO_DATA + "/Help/topics.txt")));
        MainWindow window;
        // A lower bound, so adding topics to the shipped list does not break the test.
        QVERIFY(topics.apply(&window) >= 5);
        QVERIFY(!window.whatsThis().isEmpty());
        QVERIFY(!window.projectView()->whatsThis().isEmpty());
        QVERIFY(!window.pages()->whatsThis().isEmpty());
        QVERIFY(!window.mainToolBar()->whatsThis().isEmpty());
    }
};

// QTEST_MAIN builds the application object that the widgets need.
QTEST_MAIN(WhatsThisTopicsTest)
#include "WhatsThisTopicsTest.moc"

/*
 * Drives the preview browsers through Qt Test. Each slot builds a Chromium, Basic or notice
 * browser, or a BrowserPlace that holds them. It feeds the browser a body and a style text and
 * reads the result back: from the live page through Probe for Chromium, and from the QTextDocument
 * for Basic. OpenedBrowser gives most Chromium slots a browser whose load has already ended, while
 * the first slot sets texts before the load ends to check that they wait. The last slot runs only
 * when an environment variable asks for it; it walks /proc to find the engine's page processes and
 * checks that their sandbox is on.
 */
#include "core/engine/StringUtils.h"
#include "gui/preview/BasicBrowser.h"
#include "gui/preview/BrowserPlace.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/preview/NoticeBrowser.h"
#include "gui/preview/WebEngineCheck.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"
#include "support/WebPageProbe.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWebEngineView>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <unistd.h>

using namespace plimo;

namespace {

// The page each slot opens unless it writes its own into a TempDir. The slots expect it to carry
// one style sheet of its own, which gives the .sur boxes their background and colour, and the
// title "Selector preview".
const QString kSelectorPage = QString::fromStdString(PLIMO_DATA + "/Preview/Selector.html");

// A Chromium browser on a page, loaded.
std::unique_ptr<ChromiumBrowser> OpenedBrowser(const QString& page) {
    auto browser = std::make_unique<ChromiumBrowser>();
    browser->resize(400, 200);
    browser->show();
    // The spy is made before open, so a load that ends at once is still counted.
    QSignalSpy loaded(browser.get(), &SubBrowser::loaded);
    browser->open(page);
    // The first argument of loaded tells whether the load succeeded. A 30-second timeout or a
    // failed load gives nullptr, which callers catch with QVERIFY(browser).
    if (!loaded.wait(30000) || !loaded.front().front().toBool())
        return nullptr;
    return browser;
}

// The engine's processes below this test program, by pid. Page processes are forked by the
// engine's zygote and carry its command line.
QList<int> EngineProcesses() {
    // Reads the PPid: field of /proc/PID/status. It gives 0 when the process is gone or has no
    // such line, and that 0 also ends the walk up the tree below.
    const auto parentOf = [](int pid) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("PPid:"))
                return line.mid(5).trimmed().toInt();
        return 0;
    };
    QList<int> found;
    const int self = int(::getpid());
    // Every numeric entry of /proc is a process; the test program itself is skipped.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number || pid == self)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // cmdline holds the arguments joined by NUL bytes, so contains finds the helper's name
        // anywhere in them, including in processes forked by the zygote.
        if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains("QtWebEngineProcess"))
            continue;
        // Walks parent by parent until it meets this program or reaches pid 1 or 0. For example,
        // page 4210 → zygote 4200 → helper 4190 → self 4100 appends 4210, while an engine of
        // another program never meets self.
        for (int up = parentOf(pid); up > 1; up = parentOf(up))
            if (up == self) {
                found.append(pid);
                break;
            }
    }
    return found;
}

// A line of /proc/PID/status, such as "Seccomp:".
QByteArray StatusLine(int pid, const QByteArray& key) {
    // Returns the rest of the first line that starts with key, with whitespace collapsed, so
    // "Seccomp:\t2" gives "2" and "NSpid:\t4210\t1" gives "4210 1". It returns an empty array when
    // the file can't be opened or no line matches.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).simplified();
    return {};
}

} // namespace

class PreviewBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void textsSetWhileLoadingWaitBodyFirstLastKept();
    void textsApplyAtOnceOnALoadedPage();
    void textsAreDataNeverScript_data();
    void textsAreDataNeverScript();
    void aPageWithoutStyleSheetsGetsOne();
    void ourScriptIsOutOfReachOfThePagesScripts();
    void basicBrowserRebuildsThePage();
    void placeKeepsOneBrowserOfEachKind();
    void failedEngineGivesTheNotice();
    void engineThatCannotStartGivesTheNoticeAtOnce_data();
    void engineThatCannotStartGivesTheNoticeAtOnce();
    void browserCopiesTheSelection();
    void sandboxOnForAnOrdinaryUser();
};

// Texts set before the load ends are held back: setBody and setStyle return false. Once loaded
// fires, the page holds the body and only the later of the two styles.
void PreviewBrowserTest::textsSetWhileLoadingWaitBodyFirstLastKept() {
    ChromiumBrowser browser;
    browser.resize(400, 200);
    browser.show();
    QSignalSpy loaded(&browser, &SubBrowser::loaded);
    browser.open(kSelectorPage);
    const std::string body = "<span class=\"def\" id=\"s\">Sample</span><div class=\"sur\" "
                             "id=\"b\">Before block</div>";
    // Before the load ends: both wait, and only the last style counts.
    QVERIFY(!browser.setBody(body));
    // This style is overwritten by the next one before it ever reaches the page.
    QVERIFY(!browser.setStyle(".def { color: rgb(1, 2, 3); }"));
    QVERIFY(!browser.setStyle(".def { color: rgb(4, 5, 6); }"));
    QVERIFY(loaded.wait(30000));
    QVERIFY(loaded.front().front().toBool());
    QWebEngineView* view = browser.view();
    QCOMPARE(Probe(view, "document.body.innerHTML"), Json(QString::fromStdString(body)));
    QCOMPARE(Probe(view, "getComputedStyle(document.getElementById('s')).color"),
             Json("rgb(4, 5, 6)"));
    // The preview's text went into the page's second style sheet: the first still styles
    // the boxes.
    QCOMPARE(Probe(view, "document.querySelectorAll('style').length"), QString("2"));
    QCOMPARE(Probe(view, "document.querySelectorAll('style')[1].textContent"),
             Json(".def { color: rgb(4, 5, 6); }"));
    QCOMPARE(Probe(view, "getComputedStyle(document.getElementById('b')).backgroundColor"),
             Json("rgb(240, 240, 240)"));
}

// On a loaded page setBody and setStyle return true and act at once, so a Probe straight after
// them reads the new state.
void PreviewBrowserTest::textsApplyAtOnceOnALoadedPage() {
    auto browser = OpenedBrowser(kSelectorPage);
    QVERIFY(browser);
    QVERIFY(browser->setBody("<h1 class=\"def\" id=\"h\">Sample</h1>"));
    QVERIFY(browser->setStyle(".def { margin-left: 17px; }"));
    QCOMPARE(Probe(browser->view(), "getComputedStyle(document.getElementById('h')).marginLeft"),
             Json("17px"));
    // A new style replaces the last one; nothing of it stays.
    QVERIFY(browser->setStyle(".def { color: rgb(0, 128, 0); }"));
    // margin-left back at 0px shows the earlier rule was removed rather than added to. The sheet
    // count staying at 2 shows the same style element was reused.
    QCOMPARE(Probe(browser->view(), "getComputedStyle(document.getElementById('h')).marginLeft"),
             Json("0px"));
    QCOMPARE(Probe(browser->view(), "document.querySelectorAll('style').length"), QString("2"));
}

// Each row holds text that would end a quoted string, a script element or a template literal if it
// were spliced into script. U+2028 and U+2029 are line terminators to JavaScript.
void PreviewBrowserTest::textsAreDataNeverScript_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("double quote") << R"("); document.title = "hacked"; (")";
    QTest::newRow("single quote") << R"('); document.title = 'hacked'; //)";
    QTest::newRow("backslash") << R"(\"); document.title = "hacked"; //)";
    QTest::newRow("end of script") << "</script><script>document.title='hacked'</script>";
    QTest::newRow("line separators") << QString::fromUtf8("a\u2028b\u2029c\n\r\td");
    QTest::newRow("template") << "${document.title='hacked'}`";
}

// As a style, the text must land in the second sheet character for character. As a body, nothing
// in it may run, which the unchanged title shows.
void PreviewBrowserTest::textsAreDataNeverScript() {
    QFETCH(QString, text);
    auto browser = OpenedBrowser(kSelectorPage);
    QVERIFY(browser);
    // toStdString gives UTF-8, so the line-separator row reaches the browser as multi-byte
    // sequences.
    const std::string bytes = text.toStdString();
    QVERIFY(browser->setStyle(bytes));
    QVERIFY(browser->setBody("<p id=\"p\"></p>"));
    QCOMPARE(Probe(browser->view(), "document.querySelectorAll('style')[1].textContent"),
             Json(text));
    // As a body the text is mark-up, not script: innerHTML runs no <script>.
    QVERIFY(browser->setBody(bytes));
    QCOMPARE(Probe(browser->view(), "document.title"), Json("Selector preview"));
}

// A page with no style element gets one made for the preview's style. Later styles reuse it, so
// the count stays at 1 after two setStyle calls.
void PreviewBrowserTest::aPageWithoutStyleSheetsGetsOne() {
    TempDir dir;
    const std::string page = dir.Write(
        "bare.html", "<!DOCTYPE html><html><head><title>t</title></head><body></body></html>");
    auto browser = OpenedBrowser(QString::fromStdString(page));
    QVERIFY(browser);
    QVERIFY(browser->setBody("<b class=\"def\" id=\"b\">x</b>"));
    QVERIFY(browser->setStyle(".def { color: rgb(7, 8, 9); }"));
    QVERIFY(browser->setStyle(".def { color: rgb(9, 8, 7); }"));
    QCOMPARE(Probe(browser->view(), "getComputedStyle(document.getElementById('b')).color"),
             Json("rgb(9, 8, 7)"));
    // One sheet made, and kept for the next text.
    QCOMPARE(Probe(browser->view(), "document.querySelectorAll('style').length"), QString("1"));
}

void PreviewBrowserTest::ourScriptIsOutOfReachOfThePagesScripts() {
    // A previewed page that breaks the DOM calls for every script of its own world.
    TempDir dir;
    // The page's script makes querySelector, setAttribute and the textContent and innerHTML
    // setters throw. The slot passes only if setBody and setStyle still take effect after that.
    const std::string page = dir.Write(
        "hostile.html", "<!DOCTYPE html><html><head><style>p{}</style><style></style><script>"
                        "Document.prototype.querySelector = function () { throw new Error('no'); };"
                        "Element.prototype.setAttribute = function () { throw new Error('no'); };"
                        "Object.defineProperty(Node.prototype, 'textContent', {set: function () {"
                        " throw new Error('no'); }});"
                        "Object.defineProperty(Element.prototype, 'innerHTML', {set: function () {"
                        " throw new Error('no'); }});"
                        "</script></head><body></body></html>");
    auto browser = OpenedBrowser(QString::fromStdString(page));
    QVERIFY(browser);
    QVERIFY(browser->setBody("<i class=\"def\" id=\"i\">x</i>"));
    QVERIFY(browser->setStyle(".def { color: rgb(3, 2, 1); }"));
    QCOMPARE(Probe(browser->view(), "getComputedStyle(document.getElementById('i')).color"),
             Json("rgb(3, 2, 1)"));
}

void PreviewBrowserTest::basicBrowserRebuildsThePage() {
    BasicBrowser browser;
    // BasicBrowser has fired loaded once before open returns, so texts can be set straight after
    // it.
    QSignalSpy loaded(&browser, &SubBrowser::loaded);
    browser.open(kSelectorPage);
    QCOMPARE(loaded.size(), 1);
    QVERIFY(browser.setBody("<span class=\"def\">Sample</span> <span class=\"sur\">Box</span>"));
    QVERIFY(browser.setStyle(".def { color: #010203; }"));
    QTextDocument* document = browser.view()->document();
    QCOMPARE(document->toPlainText().trimmed(), QString("Sample Box"));
    QTextCursor sample = document->find("Sample");
    // The hex colour #010203 is read back as red 1, green 2, blue 3.
    QCOMPARE(sample.charFormat().foreground().color(), QColor(1, 2, 3));
    // The page's own first style sheet still styles the boxes.
    QTextCursor box = document->find("Box");
    // The 0x80 grey comes from the selector page's own sheet, not from the preview's style.
    QCOMPARE(box.charFormat().foreground().color(), QColor(0x80, 0x80, 0x80));
    // A new style replaces the old.
    QVERIFY(browser.setStyle(".def { color: #040506; }"));
    QCOMPARE(document->find("Sample").charFormat().foreground().color(), QColor(4, 5, 6));
}

void PreviewBrowserTest::placeKeepsOneBrowserOfEachKind() {
    // choose returns true only when it shows a kind other than the one already shown. Each kind is
    // built once and kept, so switching back hands back the same object.
    BrowserPlace place;
    int chromiumMade = 0;
    // The factory hook replaces the Chromium construction. Counting its calls shows the place
    // builds that browser only once.
    place.makeChromium = [&](QWidget* parent) -> SubBrowser* {
        ++chromiumMade;
        return new BasicBrowser(parent); // any browser serves to count
    };
    place.show();
    QVERIFY(place.choose(BrowserKind::Basic));
    SubBrowser* basic = place.current();
    QVERIFY(qobject_cast<BasicBrowser*>(basic));
    QVERIFY(!place.choose(BrowserKind::Basic));
    QCOMPARE(place.current(), basic);
    QVERIFY(place.choose(BrowserKind::Chromium));
    QVERIFY(!place.choose(BrowserKind::Chromium));
    QCOMPARE(chromiumMade, 1);
    // Only the chosen kind is visible; the other stays alive, hidden.
    QVERIFY(!basic->isVisible());
    QVERIFY(place.current()->isVisible());
    QVERIFY(!place.choose(BrowserKind::Basic));
    QCOMPARE(place.current(), basic);
    QVERIFY(basic->isVisible());
    QVERIFY(!place.browser(BrowserKind::Chromium)->isVisible());
}

void PreviewBrowserTest::failedEngineGivesTheNotice() {
    // No engine at all: the notice, whose operations succeed doing nothing.
    BrowserPlace none;
    // A null result from the factory makes the place show a NoticeBrowser in the Chromium slot.
    none.makeChromium = [](QWidget*) -> SubBrowser* { return nullptr; };
    none.show();
    QVERIFY(none.choose(BrowserKind::Chromium));
    auto* notice = qobject_cast<NoticeBrowser*>(none.current());
    QVERIFY(notice);
    QVERIFY(notice->setStyle("x") && notice->setBody("y"));
    // The notice's label is found by its object name NoticeText, and both phrases must be in it.
    QVERIFY(notice->findChild<QLabel*>("NoticeText")->text().contains("is not available"));
    QVERIFY(notice->findChild<QLabel*>("NoticeText")->text().contains("restart Plimo CSS editor"));

    // An engine that stops later: the notice takes its place, and switching back to the
    // basic browser hides it.
    BrowserPlace place;
    SubBrowser* made = nullptr;
    // made keeps the browser the factory built, so the test can emit engineFailed on it.
    place.makeChromium = [&](QWidget* parent) -> SubBrowser* {
        return made = new BasicBrowser(parent);
    };
    place.show();
    QSignalSpy replaced(&place, &BrowserPlace::browserMade);
    place.choose(BrowserKind::Chromium);
    // engineFailed makes the place put a notice in the Chromium slot and emit browserMade once.
    emit made->engineFailed();
    QCOMPARE(replaced.size(), 1);
    QVERIFY(qobject_cast<NoticeBrowser*>(place.current()));
    QVERIFY(place.current()->isVisible());
    // Choosing Chromium again returns false, because the notice already fills that slot and is
    // shown.
    QVERIFY(!place.choose(BrowserKind::Chromium));
    QVERIFY(qobject_cast<NoticeBrowser*>(place.current()));
    place.choose(BrowserKind::Basic);
    QVERIFY(!place.browser(BrowserKind::Chromium)->isVisible());
}

void PreviewBrowserTest::engineThatCannotStartGivesTheNoticeAtOnce_data() {
    // What Qt WebEngine reads to find its parts; either one missing ends the program as
    // soon as the engine starts.
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("says");
    // "says" is a phrase that both WebEngineTrouble and the notice must contain when that path is
    // missing.
    QTest::newRow("helper program") << QByteArray("QTWEBENGINEPROCESS_PATH") << "helper program";
    QTest::newRow("resources") << QByteArray("QTWEBENGINE_RESOURCES_PATH")
                               << "qtwebengine_resources.pak";
}

void PreviewBrowserTest::engineThatCannotStartGivesTheNoticeAtOnce() {
    QFETCH(QByteArray, variable);
    QFETCH(QString, says);
    TempDir dir;
    // A path inside a fresh temporary directory, which does not exist.
    const QByteArray missing = QByteArray::fromStdString(dir.Path().string()) + "/missing";
    qputenv(variable.constData(), missing);
    // WebEngineTrouble finds the problem from the environment before any engine is made.
    QVERIFY(WebEngineTrouble().contains(says));
    BrowserPlace place;
    place.show();
    QVERIFY(place.choose(BrowserKind::Chromium));
    // Cleared once the Chromium slot is filled; the notice already built keeps its text.
    qunsetenv(variable.constData());
    auto* notice = qobject_cast<NoticeBrowser*>(place.current());
    QVERIFY(notice);
    const QString text = notice->findChild<QLabel*>("NoticeText")->text();
    QVERIFY2(text.contains("is not available") && text.contains(says), qPrintable(text));
    QVERIFY(notice->setStyle("x") && notice->setBody("y"));
    // The basic browser still serves.
    QVERIFY(place.choose(BrowserKind::Basic));
    QVERIFY(qobject_cast<BasicBrowser*>(place.current()));
    // Switching to Basic hides the notice but leaves it alive, since the pointer is read again
    // here.
    QVERIFY(!notice->isVisible());
}

void PreviewBrowserTest::browserCopiesTheSelection() {
    auto browser = OpenedBrowser(kSelectorPage);
    QVERIFY(browser);
    QVERIFY(browser->setBody("<span class=\"def\" id=\"s\">Sample text</span>"));
    // "before" makes sure the later compare can only pass if copy really wrote to the clipboard.
    QApplication::clipboard()->setText("before");
    // Probe runs the selection script in the page; its result is not used.
    Probe(browser->view(), "window.getSelection().selectAllChildren(document.getElementById('s'))");
    browser->copy();
    // Chromium's copy reaches the clipboard later, so the clipboard is polled for up to 20
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), QString("Sample text"), 20000);

    BasicBrowser basic;
    basic.open(kSelectorPage);
    QVERIFY(basic.setBody("<span class=\"def\">Basic sample</span>"));
    basic.view()->selectAll();
    // The Basic browser copies at once, so a plain compare follows.
    basic.copy();
    QCOMPARE(QApplication::clipboard()->text().trimmed(), QString("Basic sample"));
}

void PreviewBrowserTest::sandboxOnForAnOrdinaryUser() {
    // Run by the test gui_preview_sandbox_as_user, which starts this program as an ordinary
    // user with the sandbox on and says what the system allows: "namespaces" (the whole
    // sandbox) or "filter" (no user namespaces: the system call filter alone).
    const QByteArray expect = qgetenv("PLIMO_EXPECT_SANDBOX");
    if (expect.isEmpty())
        QSKIP("only as an ordinary user with the sandbox on");
    QVERIFY(expect == "namespaces" || expect == "filter");
    // The run must have a non-root effective user and no QTWEBENGINE_DISABLE_SANDBOX, and
    // WebEngineTrouble must report nothing.
    QVERIFY(::geteuid() != 0);
    QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
    QCOMPARE(WebEngineTrouble(), QString());
    BrowserPlace place;
    place.resize(400, 200);
    place.show();
    // browserMade would mean the engine failed and a notice replaced the browser, so it must stay
    // at 0 to the end.
    QSignalSpy replaced(&place, &BrowserPlace::browserMade);
    place.choose(BrowserKind::Chromium);
    auto* chromium = qobject_cast<ChromiumBrowser*>(place.current());
    QVERIFY(chromium);
    QSignalSpy loaded(chromium, &SubBrowser::loaded);
    chromium->open(kSelectorPage);
    QVERIFY(loaded.wait(30000));
    QVERIFY(loaded.front().front().toBool());
    QVERIFY(chromium->setBody("<b class=\"def\" id=\"b\">x</b>"));
    QVERIFY(chromium->setStyle(".def { color: rgb(1, 2, 3); }"));
    QCOMPARE(Probe(chromium->view(), "getComputedStyle(document.getElementById('b')).color"),
             Json("rgb(1, 2, 3)"));
    QCOMPARE(replaced.size(), 0); // the page process did not stop

    // The page runs sandboxed: some process of the engine has the system call filter on
    // (with the sandbox off none has), and with namespaces it lives in a process namespace
    // of its own (a pid of ours for it and one of its own).
    const QList<int> engine = EngineProcesses();
    QVERIFY(!engine.isEmpty());
    // "Seccomp: 2" means the process runs in seccomp filter mode.
    const auto filtered = [](int pid) { return StatusLine(pid, "Seccomp:") == "2"; };
    // NSpid lists the pid in each nested pid namespace, so two or more entries mean a namespace of
    // its own.
    const auto ownPids = [](int pid) { return StatusLine(pid, "NSpid:").split(' ').size() >= 2; };
    QVERIFY(std::any_of(engine.begin(), engine.end(), filtered));
    // A process with its own pid namespace is expected exactly when the runner said "namespaces";
    // in "filter" mode there must be none.
    QCOMPARE(std::any_of(engine.begin(), engine.end(), ownPids), expect == "namespaces");
}

int main(int argc, char* argv[]) {
    // PrepareWebEngine runs before QApplication is constructed.
    PrepareWebEngine();
    QApplication app(argc, argv);
    PreviewBrowserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewBrowserTest.moc"

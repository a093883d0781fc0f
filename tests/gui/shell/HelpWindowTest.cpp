/*
 * Tests the help window and the shipped help pages against the code. Window tests build a
 * HelpWindow on the shipped folder, on a small folder written into a temporary directory, or on a
 * folder that does not exist. They drive it through its browser's anchorClicked signal, its back,
 * forward and home actions, and the static showContents and showTopic, which give one window per
 * parent. Content tests read the HTML under the data folder's Help with regular expressions: links
 * and pictures must resolve inside the folder, each help number must have a topic, and the pages
 * must match the action table's captions and keys.
 */
#include "gui/shell/HelpWindow.h"

#include "core/app/ActionTable.h"
#include "core/engine/StringUtils.h"
#include "gui/shell/WhatsThisTopics.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <set>
#include <string_view>

using namespace plimo;

namespace {

// fromStdString needs a std::string, so PLIMO_DATA plus "/Help" must already be one before the
// conversion.
const QString kHelp = QString::fromStdString(PLIMO_DATA + "/Help");

// The size is passed explicitly because a string_view need not end in a null; the bytes are read
// as UTF-8.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A file that is missing or cannot be opened reads as an empty string, so it shows up as a page
// with no links and no anchors rather than as an error.
QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Only these four entities are decoded, and &amp; comes last so nothing is decoded twice:
// "&amp;lt;" becomes "&lt;", not "<".
QString Unescape(QString text) {
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Returns group 1 of each match, in order of the text; every pattern passed here has exactly one
// capturing group.
QStringList Captures(const QString& text, const QString& pattern) {
    QStringList found;
    auto matches = QRegularExpression(pattern).globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured(1);
    return found;
}

// Anchors come from both name= and id= on any element. The page file is read again on each call,
// and a missing page gives an empty set.
QSet<QString> AnchorsOf(const QString& page) {
    const QStringList names = Captures(ReadAll(kHelp + QLatin1Char('/') + page),
                                       QStringLiteral("(?:name|id)=\"([^\"]+)\""));
    return QSet<QString>(names.begin(), names.end());
}

bool IsExternal(const QString& href) {
    return href.contains(QRegularExpression(QStringLiteral("^[a-z][a-z0-9+.-]*:")));
}

// Why a link "page#anchor" written on page "from" leads nowhere, or empty when it resolves.
QString BrokenLink(const QString& from, const QString& href) {
    // For example, on page "index.html": "b.html#part" gives page "b.html" and anchor "part",
    // "#top" gives page "index.html" (the link's own page) and anchor "top", and "b.html" gives no
    // anchor, so only the file is checked.
    const qsizetype hash = href.indexOf(QLatin1Char('#'));
    const QString page = hash < 0 ? href : (hash == 0 ? from : href.left(hash));
    const QString anchor = hash < 0 ? QString() : href.mid(hash + 1);
    // The file is checked before the anchor, so a missing page gives one problem, not two; a link
    // ending in "#" has an empty anchor and only its file is checked.
    if (!QFileInfo(kHelp + QLatin1Char('/') + page).isFile())
        return QStringLiteral("%1: no file %2").arg(from, page);
    if (!anchor.isEmpty() && !AnchorsOf(page).contains(anchor))
        return QStringLiteral("%1: no anchor %2 in %3").arg(from, anchor, page);
    return {};
}

// Only the .html files directly in the folder, sorted by name so that problems are listed in a
// fixed order.
QStringList HelpPages() {
    return QDir(kHelp).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The key texts the shortcut page shows for a shortcut of the action table: Qt's keypad
// prefix "Num+" reads "Num ", the main Enter key (Return) "Enter" and the keypad's "Num Enter".
QStringList PageKeys(std::string_view shortcut) {
    QStringList keys;
    for (std::string_view key : ShortcutKeys(shortcut)) {
        QString text = Text(key);
        // The else-if makes the renaming happen once: a key reading "Return" becomes "Enter" and
        // stops there, and only a key that already read "Enter" becomes "Num Enter".
        if (text == QLatin1String("Return"))
            text = QStringLiteral("Enter");
        else if (text == QLatin1String("Enter"))
            text = QStringLiteral("Num Enter");
        // replace changes the text in place and returns it, so "Num+5" is appended as "Num 5".
        keys << text.replace(QLatin1String("Num+"), QLatin1String("Num "));
    }
    return keys;
}

// Writes a help folder of two pages, one with links that lead out of it.
void WriteSmallHelp(const QString& folder) {
    // mkpath also creates missing parents, so a caller may ask for a "Help" folder inside its
    // temporary directory. A failing QVERIFY here returns from this helper only.
    QDir().mkpath(folder);
    QFile index(folder + QStringLiteral("/index.html"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("<html><body><p>Small contents</p><a href=\"b.html#part\">B</a>"
                "<a href=\"https://example.org/\">web</a></body></html>");
    index.close();
    QFile b(folder + QStringLiteral("/b.html"));
    QVERIFY(b.open(QIODevice::WriteOnly));
    // b is closed when it goes out of scope at the return, so both pages are complete on disk
    // before the caller builds a window on the folder.
    b.write("<html><body><p>Page B</p><a name=\"part\">Part</a></body></html>");
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The window made on demand finds the shipped pages through the program folder.
    void initTestCase() { SetProgramFolder(PLIMO_DATA); }

    // The window is built empty and openContents loads index.html. Only the file name of the
    // source is compared, because the folder's path differs from machine to machine.
    void contentsOpen() {
        HelpWindow window(kHelp);
        QCOMPARE(window.windowTitle(), QStringLiteral("Plimo CSS editor Help"));
        QVERIFY(window.isWindow());
        window.openContents();
        QCOMPARE(QFileInfo(window.browser()->source().toLocalFile()).fileName(),
                 QStringLiteral("index.html"));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Contents")));
    }

    // Esc and Ctrl+W close the help window, wherever its focus is, and nothing else: the
    // editor's window stays open and its own Esc command does not run.
    void escAndCtrlWClose_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void escAndCtrlWClose() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget editor;
        int editorEsc = 0;
        // This Esc action belongs to the editor's window; if the help window let its Esc key
        // through, the action would run and editorEsc would no longer be zero.
        auto* esc = new QAction(&editor);
        esc->setShortcut(QKeySequence(Qt::Key_Escape));
        connect(esc, &QAction::triggered, [&] { ++editorEsc; });
        editor.addAction(esc);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        HelpWindow* help = HelpWindow::showContents(&editor);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->activateWindow();
        QTRY_VERIFY(help->isActiveWindow());
        // Each key is tried twice, first with focus in the browser and then on the window itself.
        // Each round shows and activates the window again, because the key of the previous round
        // hid it.
        for (QWidget* target :
             {static_cast<QWidget*>(help->browser()), static_cast<QWidget*>(help)}) {
            help->show();
            help->activateWindow();
            QTRY_VERIFY(help->isActiveWindow());
            target->setFocus();
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QVERIFY(!help->isVisible());
            QVERIFY(editor.isVisible());
        }
        QCOMPARE(editorEsc, 0);
        // Opened again, it is the same window at its contents.
        QCOMPARE(HelpWindow::showContents(&editor), help);
        QVERIFY(help->isVisible());
    }

    // The small folder's index.html links to b.html#part. Emitting anchorClicked acts as a click,
    // and the fragment must survive the navigation. Home is tried last, after forward has gone
    // back to b.html, so that it really moves.
    void linksAreFollowedInsideWithHistory() {
        QTemporaryDir dir;
        WriteSmallHelp(dir.path());
        HelpWindow window(dir.path());
        window.openContents();
        emit window.browser()->anchorClicked(QUrl(QStringLiteral("b.html#part")));
        QCOMPARE(window.browser()->source().fileName(), QStringLiteral("b.html"));
        QCOMPARE(window.browser()->source().fragment(), QStringLiteral("part"));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Page B")));
        QVERIFY(window.backAction()->isEnabled());

        window.backAction()->trigger();
        QCOMPARE(window.browser()->source().fileName(), QStringLiteral("index.html"));
        QVERIFY(window.forwardAction()->isEnabled());
        window.forwardAction()->trigger();
        QCOMPARE(window.browser()->source().fileName(), QStringLiteral("b.html"));
        window.homeAction()->trigger();
        QCOMPARE(window.browser()->source().fileName(), QStringLiteral("index.html"));
    }

    void opensAtATopic() {
        HelpWindow window(kHelp);
        // The topic carries a fragment, and the browser's source must keep both the page and the
        // fragment.
        window.openTopic(QStringLiteral("saving.html#backup"));
        QCOMPARE(window.browser()->source().fileName(), QStringLiteral("saving.html"));
        QCOMPARE(window.browser()->source().fragment(), QStringLiteral("backup"));
    }

    void outsideLinksGoToTheDesktop_data() {
        QTest::addColumn<QString>("href");
        QTest::newRow("web page") << "https://example.org/";
        QTest::newRow("mail") << "mailto:someone@example.org";
        // outside.html is written beside the Help folder below, so this link points to a file that
        // exists but lies outside the help folder.
        QTest::newRow("page outside the help folder") << "../outside.html";
        QTest::newRow("a file that is not a page") << "notes.txt";
    }
    void outsideLinksGoToTheDesktop() {
        QFETCH(QString, href);
        QTemporaryDir dir;
        const QString help = dir.path() + QStringLiteral("/Help");
        WriteSmallHelp(help);
        QFile outside(dir.path() + QStringLiteral("/outside.html"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("<p>Not help</p>");
        outside.close();

        HelpWindow window(help);
        QList<QUrl> opened;
        // Every URL given to openExternal is recorded here. Each href must go out exactly once, as
        // an absolute URL, while the browser stays on the contents page.
        window.openExternal = [&opened](const QUrl& url) { opened << url; };
        window.openContents();
        emit window.browser()->anchorClicked(QUrl(href));

        QCOMPARE(opened.size(), 1);
        QVERIFY(!opened.front().isRelative());
        QCOMPARE(window.browser()->source().fileName(), QStringLiteral("index.html"));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Small contents")));
    }

    void missingFolderIsReportedInTheWindow() {
        QTemporaryDir dir;
        const QString missing = dir.path() + QStringLiteral("/NoHelp");
        // The folder is never created. The window must say so in its own browser, naming the
        // folder, and hand nothing to openExternal.
        HelpWindow window(missing);
        QList<QUrl> opened;
        window.openExternal = [&opened](const QUrl& url) { opened << url; };
        window.openContents();
        QVERIFY(window.browser()->toPlainText().contains(
            QStringLiteral("The help files were not found in the folder")));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("NoHelp")));
        QVERIFY(opened.isEmpty());
    }

    void missingPageIsReportedInTheWindow() {
        HelpWindow window(kHelp);
        window.openTopic(QStringLiteral("no-such-page.html#x"));
        // The message names the page's full path with native separators and without the "#x"
        // fragment.
        QVERIFY(window.browser()->toPlainText().contains(
            QStringLiteral("The help page \"%1\" was not found.")
                .arg(QDir::toNativeSeparators(kHelp + QStringLiteral("/no-such-page.html")))));
    }

    void oneWindowPerParent() {
        QWidget parent;
        // The parent is never shown. showTopic on the same parent gives back the window that
        // showContents made and moves it to the new topic.
        HelpWindow* first = HelpWindow::showContents(&parent);
        HelpWindow* second = HelpWindow::showTopic(&parent, QStringLiteral("finding.html#find"));
        QCOMPARE(first, second);
        QVERIFY(first->isVisible());
        QCOMPARE(first->browser()->source().fileName(), QStringLiteral("finding.html"));
    }

    // The shipped manual: every link of every page leads to a page and anchor that exist,
    // every page can be reached, and nothing is loaded from outside or run.
    void everyShippedLinkResolves() {
        const QStringList pages = HelpPages();
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        QStringList broken;
        // index.html starts as reached because it is the entry page; every other page must be the
        // target of some link.
        QSet<QString> linkedTo{QStringLiteral("index.html")};
        for (const QString& page : pages) {
            const QString text = ReadAll(kHelp + QLatin1Char('/') + page);
            QVERIFY2(!text.contains(QStringLiteral("<script"), Qt::CaseInsensitive),
                     qPrintable(page));
            // Pictures come from the help folder itself, never from elsewhere.
            for (const QString& src : Captures(text, QStringLiteral("(?i) src=\"?([^\" >]*)"))) {
                // The src pattern stops at a quote, a space or ">", so unquoted attributes are
                // checked too. A picture must be a bare file name of the folder, with no scheme
                // and no slash of either kind.
                QVERIFY2(!IsExternal(src) && !src.contains(QLatin1Char('/')) &&
                             !src.contains(QLatin1Char('\\')) &&
                             QFileInfo::exists(kHelp + QLatin1Char('/') + src),
                         qPrintable(page + QStringLiteral(": ") + src));
            }
            QVERIFY2(text.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(page));
            // Only hrefs in double quotes are found. External ones are left unchecked and are not
            // counted as reaching a page.
            for (const QString& href : Captures(text, QStringLiteral("href=\"([^\"]*)\""))) {
                if (IsExternal(href))
                    continue;
                const QString problem = BrokenLink(page, href);
                if (!problem.isEmpty())
                    broken << problem;
                // Only the page part is recorded: "b.html#part" adds "b.html", while "#top" adds
                // an empty string that matches no page.
                linkedTo << href.section(QLatin1Char('#'), 0, 0);
            }
        }
        // Broken links are gathered first, so a failure lists all of them at once, joined by "; ".
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; "))));
        for (const QString& page : pages)
            QVERIFY2(linkedTo.contains(page), qPrintable(page + QStringLiteral(" is not linked")));
    }

    void everyHelpNumberHasAShippedTopic() {
        WhatsThisTopics topics;
        QVERIFY(topics.load(kHelp + QLatin1Char('/') + QLatin1String(WhatsThisTopics::kFileName)));
        // Each number in HelpNumbers must have a topic with text and a page link that resolves.
        // "topics.txt" is given as the link's source page, so a link made only of "#anchor" is
        // looked up in a file of that name.
        for (const HelpNumber& entry : HelpNumbers()) {
            const HelpTopic* topic = topics.topic(entry.number);
            QVERIFY2(topic, entry.objectName);
            QVERIFY(!topic->text.isEmpty());
            const QString problem = BrokenLink(QStringLiteral("topics.txt"), topic->page);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        // No line of the shipped list is dropped as malformed.
        int lines = 0;
        for (const QString& line :
             ReadAll(kHelp + QLatin1Char('/') + QLatin1String(WhatsThisTopics::kFileName))
                 .split(QLatin1Char('\n'))) {
            // A line counts unless it is blank after trimming or starts with "#"; a "\r" left by
            // the split trims away. If the loader keeps a different number of entries than this
            // count, the comparison fails.
            if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
                ++lines;
        }
        QCOMPARE(int(topics.size()), lines);
    }

    // Each row of the shortcut page names a command of the action table with its caption
    // and exactly its keys; and no command of the areas the manual covers is left out.
    void shortcutPageMatchesTheActionTable() {
        const QString text = ReadAll(kHelp + QStringLiteral("/shortcuts.html"));
        // A row is matched only when it is written exactly as <tr
        // id="Id"><td>keys</td><td>caption</td> on one line, because "." does not cross a newline
        // and the lazy groups stop at the first </td>. A row written any other way is neither
        // checked nor counted as listed.
        const QRegularExpression row(
            QStringLiteral("<tr id=\"([^\"]+)\"><td>(.*?)</td><td>(.*?)</td>"));
        std::set<QString> listed;
        auto rows = row.globalMatch(text);
        while (rows.hasNext()) {
            const QRegularExpressionMatch match = rows.next();
            const QString id = match.captured(1);
            const ActionInfo* info = FindAction(id.toStdString());
            QVERIFY2(info, qPrintable(id));
            // insert returns false as its second value when the id is already in the set, so an id
            // listed twice fails here.
            QVERIFY2(listed.insert(id).second, qPrintable(id + QStringLiteral(" twice")));
            QCOMPARE(Unescape(match.captured(3)), Text(info->caption));
            // The keys are the <kbd> texts of the first cell, in order; they must equal PageKeys
            // of the table's shortcut in both order and count.
            QStringList keys = Captures(match.captured(2), QStringLiteral("<kbd>(.*?)</kbd>"));
            for (QString& key : keys)
                key = Unescape(key);
            QCOMPARE(keys, PageKeys(info->shortcut));
        }
        // If the row pattern matched nothing, the loop above would pass without checking anything;
        // this count makes that case fail.
        QVERIFY(listed.size() > 20);

        // The areas the manual covers: none of their commands with keys is left out.
        const std::set<std::string_view> covered{"CSSFile",        "Control",  "Clipboard",
                                                 "Search",         "Help",     "Selector theme",
                                                 "Property theme", "Set theme"};
        for (const ActionInfo& info : MainActions()) {
            // A command must be listed when its category is one of the covered ones, or when it is
            // ExitAction, and only if it has a shortcut.
            const bool wanted = covered.count(info.category) || info.id == "ExitAction";
            if (wanted && !info.shortcut.empty())
                QVERIFY2(listed.count(Text(info.id)), info.id.data());
        }
    }

    // The Code page describes every button of the code tool bar, the strip commands, the
    // search commands and their options by their captions, and shows the bar's picture.
    void codePageNamesTheCodeToolBarAndTheSearch() {
        const QString page = ReadAll(kHelp + QStringLiteral("/code-view.html"));
        // The text is decoded and its whitespace collapsed, so a caption that wraps across lines
        // or is written with entities still matches. Captions must appear in double quotes.
        const QString text = Unescape(page).simplified();
        QVERIFY(!text.isEmpty());
        const std::set<std::string_view> wanted{"Code", "Search"};
        int named = 0;
        for (const ActionInfo& info : MainActions()) {
            // The context menu's commands are the code view's own, not the bar's.
            if (!wanted.count(info.category) || info.id == "SelectAll" || info.id == "CopyAsHTML")
                continue;
            const QString quoted = QLatin1Char('"') + Text(info.caption) + QLatin1Char('"');
            QVERIFY2(text.contains(quoted), qPrintable(quoted));
            ++named;
        }
        // These two captions are checked by literal text, since they are not taken from the table
        // here.
        for (const char* onBar : {"\"Format\"", "\"Compact mode\""})
            QVERIFY2(text.contains(QLatin1String(onBar)), onBar);
        QVERIFY(named > 20);
        // The picture is there and is one.
        const QStringList pictures = Captures(page, QStringLiteral("<img src=\"([^\"]+)\""));
        QVERIFY(!pictures.isEmpty());
        HelpWindow window(kHelp);
        window.openTopic(QStringLiteral("code-view.html#toolbar"));
        for (const QString& picture : pictures) {
            // Each picture must load from the folder. It must also load through the browser after
            // the page is open, using the src as written, which is relative to the open page.
            QVERIFY2(!QImage(kHelp + QLatin1Char('/') + picture).isNull(), qPrintable(picture));
            // The help window shows it.
            const QVariant shown =
                window.browser()->loadResource(QTextDocument::ImageResource, QUrl(picture));
            QVERIFY2(shown.isValid(), qPrintable(picture));
        }
    }

    // The theme page names every command of the theme trees' menus by its caption.
    void themePageNamesTheThemeCommands() {
        const QString text =
            Unescape(ReadAll(kHelp + QStringLiteral("/theme-workbench.html"))).simplified();
        QVERIFY(!text.isEmpty());
        const std::set<std::string_view> themes{"Selector theme", "Property theme", "Set theme"};
        int named = 0;
        // This works like the Code page check, but covers all three theme categories with no
        // command left out.
        for (const ActionInfo& info : MainActions()) {
            if (!themes.count(info.category))
                continue;
            const QString quoted = QLatin1Char('"') + Text(info.caption) + QLatin1Char('"');
            QVERIFY2(text.contains(quoted), qPrintable(quoted));
            ++named;
        }
        // If the category names stopped matching the table, nothing would be checked; this count
        // makes that case fail.
        QVERIFY(named > 20);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"

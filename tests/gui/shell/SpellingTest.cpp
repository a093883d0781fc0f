// The texts the user reads are spelled right: every command's caption and hints, the
// window's tips, pages and menus, the help pages and the "What's this?" topics. Ids keep
// their spelling ("HelpContens"), so only texts are read here.
#include "core/engine/StringUtils.h"
#include "gui/common/ActionRegistry.h"
#include "gui/shell/MainWindow.h"
#include "support/Misspellings.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

const QString kHelp = QString::fromStdString(PLIMO_DATA + "/Help");

// "where: text (slips)" for each text that holds a known misspelling.
void Check(const QString& where, const QString& text, QStringList& slips) {
    const std::vector<std::string> found = MisspellingsIn(text.toStdString());
    if (!found.empty())
        slips << where + ": " + text + " (" + QString::fromStdString(found.front()) + ")";
}

// A help page's text as the reader sees it: no tags, so ids and links are left out.
QString ReadableText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text;
}

} // namespace

class SpellingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetProgramFolder(PLIMO_DATA); }
    void windowTextsAreSpelledRight();
    void helpPagesAndTopicsAreSpelledRight();
    void theCheckFindsASlip();
};

void SpellingTest::windowTextsAreSpelledRight() {
    MainWindow window;
    QStringList slips;
    const QList<QAction*> actions = window.findChildren<QAction*>();
    QVERIFY(actions.size() > 100);
    for (const QAction* action : actions) {
        const QString where = action->objectName();
        Check(where, action->text(), slips);
        Check(where, action->toolTip(), slips);
        Check(where, action->statusTip(), slips);
        Check(where, action->whatsThis(), slips);
    }
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString where = widget->objectName();
        Check(where, widget->toolTip(), slips);
        Check(where, widget->statusTip(), slips);
        Check(where, widget->windowTitle(), slips);
        if (auto* menu = qobject_cast<const QMenu*>(widget))
            Check(where, menu->title(), slips);
        if (auto* tabs = qobject_cast<const QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                Check(where, tabs->tabText(i), slips);
    }
    QVERIFY2(slips.isEmpty(), qPrintable(slips.join('\n')));
    // The help command is still known by its id.
    QVERIFY(window.actions()->action("HelpContens"));
    QCOMPARE(window.actions()->action("HelpContens")->text(), QString("Contents"));
    QCOMPARE(window.mainToolBar()->statusTip(), QString("Standard Toolbar"));
}

void SpellingTest::helpPagesAndTopicsAreSpelledRight() {
    const QStringList files = QDir(kHelp).entryList({"*.html", "*.txt"}, QDir::Files);
    QVERIFY(files.contains("topics.txt"));
    QVERIFY(files.contains("shortcuts.html"));
    QStringList slips;
    for (const QString& name : files) {
        const QStringList lines = ReadableText(kHelp + '/' + name).split('\n');
        for (int i = 0; i < lines.size(); ++i)
            Check(name + ':' + QString::number(i + 1), lines[i], slips);
    }
    QVERIFY2(slips.isEmpty(), qPrintable(slips.join('\n')));
}

void SpellingTest::theCheckFindsASlip() {
    QStringList slips;
    Check("a", "Deletes the currnet item", slips);
    Check("b", "The CONTENS of the help", slips);
    Check("c", "Contents", slips);
    QCOMPARE(slips, QStringList({"a: Deletes the currnet item (currnet)",
                                 "b: The CONTENS of the help (Contens)"}));
    QVERIFY(ReadableText(kHelp + "/shortcuts.html").contains("Contents"));
    QVERIFY(!ReadableText(kHelp + "/shortcuts.html").contains("HelpContens"));
}

QTEST_MAIN(SpellingTest)
#include "SpellingTest.moc"

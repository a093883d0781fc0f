// The window at the screen sizes people use, every page shown in turn: no caption of a
// button, tab or label is cut short. Set PLIMO_WINDOW_GRABS to a folder to get a picture
// of each page at each size, and of the code tool bar, to look at.
#include "core/project/Project.h"
#include "gui/code/CodeToolBar.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/DialogWatch.h"
#include "support/Fixtures.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

// This does nothing unless the variable names a folder; a failed save fails the test through
// QVERIFY, which also returns from this helper.
void Keep(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("PLIMO_WINDOW_GRABS");
    if (!folder.isEmpty())
        QVERIFY(widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

// What of the window's visible captions has less room than its text needs.
QStringList CutCaptions(QWidget* window) {
    QStringList cut;
    // findChildren also returns widgets that have their own top-level window, such as menus, and
    // hidden ones; only widgets drawn in this window are measured.
    const auto shown = [window](QWidget* w) { return w->isVisible() && w->window() == window; };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        auto* tool = qobject_cast<QToolButton*>(button);
        // The text of an icon-only tool button is never drawn, so it cannot be cut.
        const bool showsText = !button->text().isEmpty() &&
                               (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly);
        // A button narrower than its size hint is reported with both widths, e.g. "button
        // \"Apply\": 60 of 75".
        if (shown(button) && showsText && button->width() < button->sizeHint().width())
            cut << QStringLiteral("button \"%1\": %2 of %3")
                       .arg(button->text())
                       .arg(button->width())
                       .arg(button->sizeHint().width());
    }
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!shown(bar))
            continue;
        // Hidden tabs are skipped, and a tab is reported only when its rectangle is narrower than
        // the bare width of its text.
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i) &&
                bar->tabRect(i).width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
                cut << QStringLiteral("tab \"%1\"").arg(bar->tabText(i));
    }
    // A word-wrapped label shortens its lines instead of cutting them, so it is left out.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (shown(label) && !label->text().isEmpty() && !label->wordWrap() &&
            label->width() < label->minimumSizeHint().width())
            cut << QStringLiteral("label \"%1\"").arg(label->text());
    }
    return cut;
}

} // namespace

class WindowSizesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        SetProgramFolder(PLIMO_DATA);
        // One dialog watch runs for every row, and cleanup reads it after each one.
        m_dialogs.Start();
    }

    void cleanup() {
        if (m_window) {
            // Closing gets the answer No straight away, so the window can be destroyed without
            // waiting on a question.
            m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
            m_window.reset();
        }
        QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
    }

    void everyCaptionFits_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void everyCaptionFits() {
        QFETCH(QSize, size);
        TempDir dir;
        dir.Write("site/css/parts/base.css", Fixture("site/css/parts/base.css"));
        dir.Write("site/css/main.css", Fixture("site/css/main.css"));
        const std::string page = dir.Write("site/index.html", Fixture("site/index.html"));
        m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(page)});
        m_window->resize(size);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // QTRY_ polls until the start work is done and the window manager has applied the size;
        // measuring any earlier would use the old layout.
        QTRY_VERIFY(m_window->started());
        QTRY_COMPARE(m_window->size(), size);
        // The page selected, so that every page has something to show.
        ProjectTreeModel& model = *m_window->projectModel();
        m_window->projectView()->expandAll();
        const QModelIndex document = Child(model, model.index(0, 0), "index.html");
        QVERIFY(document.isValid());
        m_window->projectView()->setCurrentIndex(document);

        QTabWidget* pages = m_window->pages();
        const QString sizeName = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            // Processing events lets the newly shown page lay out before its captions are
            // measured.
            QApplication::processEvents();
            const QStringList cut = CutCaptions(m_window.get());
            QVERIFY2(cut.isEmpty(), qPrintable(pages->tabText(i) + ": " + cut.join(", ")));
            // The file name carries the size and the page caption, e.g. "window-1024x768-Values".
            Keep(m_window.get(), QStringLiteral("window-%1-%2").arg(sizeName, pages->tabText(i)));
        }
        // A declaration on the Values page: its value shows whole in the value box.
        const QModelIndex color = Child(model, Child(model, document, "h1"), "color");
        QVERIFY(color.isValid());
        m_window->projectView()->setCurrentIndex(color);
        // The Values page is found as the page that holds the value bar, not by a fixed index.
        pages->setCurrentIndex(pages->indexOf(m_window->valueBar()->parentWidget()));
        m_window->valueBar()->valueEdit()->setText(QStringLiteral("rgb(235,235,235)"));
        QApplication::processEvents();
        const QStringList cut = CutCaptions(m_window.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        Keep(m_window.get(), QStringLiteral("window-%1-Values-declaration").arg(sizeName));

        // Only a picture is kept of the code tool bar; its captions are not checked.
        pages->setCurrentWidget(m_window->codeToolBar()->toolBar()->parentWidget());
        QApplication::processEvents();
        Keep(m_window->codeToolBar()->toolBar(), QStringLiteral("code-toolbar-%1").arg(sizeName));
    }

private:
    // Kept as a member, so cleanup can dispose of the window even when a failed check returns
    // early from the test.
    std::unique_ptr<MainWindow> m_window;
    DialogWatch m_dialogs;
};

// Every page is shown, the Preview page too, whose browser needs its engine prepared.
int main(int argc, char* argv[]) {
    // This runs before the QApplication is built, which is why the file has its own main instead
    // of QTEST_MAIN.
    PrepareWebEngine();
    QApplication app(argc, argv);
    WindowSizesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "WindowSizesTest.moc"

/*
 * Drives the file page of the main window over a temporary site whose sheet, css/main.css, has an
 * h1 rule with a background url('img/a.png') and a p rule with a color. The sheet sits beside
 * PNGs, a README and a text file. init opens a fresh MainWindow and cleanup closes it, failing on
 * unexpected dialogs. Focus picks a rule and property in the project tree and ShowFiles brings the
 * page forward; rows are then found by absolute path through the page's FileSystemModel. Some
 * tests use a FileSystemModel on its own, or call OpenChoiceFor with the XDG variables pointed
 * into the temporary folder.
 */
#include "gui/pickers/FilePage.h"

#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/PathText.h"
#include "gui/dragdrop/TreeDragController.h"
#include "gui/pickers/FileDesktop.h"
#include "gui/pickers/FileSystemModel.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/DialogWatch.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace plimo;

namespace fs = std::filesystem;

// QTest runs each private slot between init and cleanup; the helpers work on the window and page
// that Open sets up.
class FilePageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modelPassesTheTesterAndSorts();
    void masksHideFilesThatDoNotMatch();
    void switchingToThePageChecksAndRevealsTheValuesFile();
    void checkingAnotherFileWritesItsUrl();
    void renamingTheCheckedFileInPlaceMovesTheValue();
    void renamingOntoAnExistingNameIsRefused();
    void changesMadeOutsideAreFollowed();
    void aFolderThatCannotBeReadShowsEmptyWithItsReason();
    void aFileIsDraggedIntoTheProject();
    void programFilesAreNeverStarted();
    void findShowsTheValuesFileAgain();
    void changeOnAUrlDeclarationOpensThePage();
    void headerMenusSortByExtensionAndChooseTheTimeStamp();
    void theItemMenuCopiesThePathAndOpensTheFolder();
    void theOpenCaptionNamesTheDesktopsProgram();
    void screenshot();

private:
    void Open();
    void Focus(const QString& rule, const QString& property);
    void ShowFiles();
    QModelIndex Row(const QString& path) const;
    // Text of the value box, where the page writes the checked file as a url().
    QString Value() const { return m_window->valueBar()->valueEdit()->text(); }

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    std::string m_sheetPath;
    DialogWatch m_dialogs;
    // Owned by m_window; each Open takes it anew.
    FilePage* m_page = nullptr;
};

namespace {

// Saves a 24 by 16 PNG filled with one color, so its pixels can be checked later; QVERIFY fails
// the running test if the save fails.
void WritePng(const std::string& path, QColor color) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(QString::fromStdString(path), "PNG"));
}

// Turns paths built with *m_dir / into QString.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

void FilePageTest::initTestCase() {
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void FilePageTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
    // The url is relative to the sheet, so it names site/css/img/a.png; b.png shares that folder,
    // while c.png sits in site/img, next to the sheet's folder.
    m_sheetPath =
        m_dir->Write("site/css/main.css", "h1 { margin: 0; background: url('img/a.png') }\n"
                                          "p { color: red }\n");
    fs::create_directories(*m_dir / "site/css/img");
    fs::create_directories(*m_dir / "site/img");
    WritePng(*m_dir / "site/css/img/a.png", Qt::red);
    WritePng(*m_dir / "site/css/img/b.png", Qt::blue);
    WritePng(*m_dir / "site/img/c.png", Qt::green);
    // README has no extension and notes.txt is no picture, for the mask and tool tip checks.
    m_dir->Write("site/css/img/README", "read me");
    m_dir->Write("site/css/img/notes.txt", "notes");
    Open();
}

void FilePageTest::cleanup() {
    if (m_window) {
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

void FilePageTest::Open() {
    m_window = std::make_unique<MainWindow>(QStringList{Q(m_sheetPath)});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
    m_page = m_window->themePages()->filePage();
    QVERIFY(m_page);
    // Any attempt to open a URL fails the test; tests that expect an open put a collecting
    // callback in its place.
    m_page->openUrl = [](const QUrl& url) { QFAIL(qPrintable("opened " + url.toString())); };
}

void FilePageTest::Focus(const QString& rule, const QString& property) {
    ProjectTreeModel& model = *m_window->projectModel();
    const QModelIndex directory = model.index(0, 0);
    const QModelIndex sheet = Child(model, directory, "main.css");
    m_window->projectView()->expand(directory);
    m_window->projectView()->expand(sheet);
    const QModelIndex ruleRow = Child(model, sheet, rule);
    QVERIFY(ruleRow.isValid());
    m_window->projectView()->expand(ruleRow);
    // An empty property selects the rule row itself.
    const QModelIndex target = property.isEmpty() ? ruleRow : Child(model, ruleRow, property);
    QVERIFY(target.isValid());
    m_window->projectView()->setFocus();
    m_window->projectView()->selectionModel()->setCurrentIndex(target,
                                                               QItemSelectionModel::ClearAndSelect);
}

void FilePageTest::ShowFiles() {
    m_window->pages()->setCurrentIndex(2);
    m_window->valuesPages()->setCurrentWidget(m_page);
    QVERIFY(m_page->isVisible());
}

QModelIndex FilePageTest::Row(const QString& path) const {
    // The tests treat an invalid result as the file not being listed.
    return m_page->model()->indexOfPath(path);
}

void FilePageTest::modelPassesTheTesterAndSorts() {
    FileSystemModel model;
    // Adds a subfolder, so the listing has a folder row to put first.
    m_dir->Write("site/css/img/sub/x.css", "x");
    const QString img = Q(*m_dir / "site/css/img");
    // One place named img at the top level; its row reports children and can fetch more before
    // anything has been read.
    model.setPlaces({{"img", img, {}}});
    const QModelIndex top = model.index(0, 0);
    QVERIFY(model.hasChildren(top));
    QVERIFY(model.canFetchMore(top));
    QVERIFY(!model.isListed(top));
    {
        // The tester opens every folder it meets, as a view would (one without subfolders:
        // the tester cannot follow rows added while it looks at rows just added).
        FileSystemModel tested;
        QAbstractItemModelTester tester(&tested,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The first place, site/img, holds only c.png, so fetching it gives one row.
        tested.setPlaces({{"img", Q(*m_dir / "site/img"), {}}, {"css", img, {}}});
        tested.fetchMore(tested.index(0, 0));
        // Listing finishes later, so the row count is polled.
        QTRY_COMPARE(tested.rowCount(tested.index(0, 0)), 1);
        FileSortState state;
        // Sorting, the time stamp and dropping a listing are each applied while the tester
        // watches.
        state.HeaderClick(1);
        tested.setSortState(state);
        tested.setTimeStamp(TimeStampKind::Write);
        tested.dropListing(tested.index(0, 0));
    }
    model.fetchMore(top);
    QTRY_VERIFY(model.isListed(top));
    // Five rows: sub, a.png, b.png, notes.txt and README.
    QCOMPARE(model.rowCount(top), 5);
    // Folders first; then the order of listing until a column is chosen.
    QCOMPARE(model.index(0, 0, top).data().toString(), QString("sub"));
    FileSortState byName;
    // Clicking column 0 sorts by name with folders kept first; notes.txt comes before README, so
    // case does not decide the order.
    byName.HeaderClick(0);
    model.setSortState(byName);
    QStringList names;
    for (int row = 0; row < model.rowCount(top); ++row)
        names << model.index(row, 0, top).data().toString();
    QCOMPARE(names, (QStringList{"sub", "a.png", "b.png", "notes.txt", "README"}));
    const QModelIndex a = model.index(1, 0, top);
    // Column 1 shows the size grouped in threes with spaces: 1234567 becomes "1 234 567", and 999
    // stays as it is.
    QCOMPARE(a.siblingAtColumn(1).data().toString(),
             model.groupedSize(fs::file_size(*m_dir / "site/css/img/a.png")));
    QCOMPARE(FileSystemModel::groupedSize(1234567), QString("1 234 567"));
    QCOMPARE(FileSystemModel::groupedSize(999), QString("999"));
    QCOMPARE(a.siblingAtColumn(2).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(a.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!model.index(0, 0, top).data(Qt::CheckStateRole).isValid()); // a folder has no mark
    // A picture's tool tip holds the picture.
    QVERIFY(a.data(Qt::ToolTipRole).toString().contains("<img"));
    // After the name sort, row 3 is notes.txt, which is no picture, so its tool tip has no image.
    QVERIFY(!model.index(3, 0, top).data(Qt::ToolTipRole).toString().contains("<img"));
    // Closing a folder drops its rows; they are read anew when it opens.
    model.dropListing(top);
    QCOMPARE(model.rowCount(top), 0);
    // The folder still reports children after its rows are dropped, so a view keeps offering to
    // open it.
    QVERIFY(model.hasChildren(top));
    model.fetchMore(top);
    QTRY_COMPARE(model.rowCount(top), 5);
}

void FilePageTest::masksHideFilesThatDoNotMatch() {
    Focus("h1", "background");
    ShowFiles();
    QTreeView* view = m_page->view();
    const QString img = Q(*m_dir / "site/css/img");
    const QModelIndex readme = Row(img + "/README");
    QVERIFY(readme.isValid());
    // The view hides or shows each row while the model keeps it.
    QVERIFY(!view->isRowHidden(readme.row(), readme.parent()));
    QComboBox* mask = m_page->maskBox();
    struct Case {
        const char* mask;
        bool readme, png, txt;
    };
    // Masks are separated by semicolons, and a space after one is allowed; "*.*" shows README too,
    // although README has no dot.
    for (const Case& c : {Case{"*.bmp;*.gif;*.png;*.jpg;*.jpeg", false, true, false},
                          Case{"*.*", true, true, true}, Case{"*.js; *.txt", false, false, true}}) {
        mask->setFocus();
        // Cleared first, so the typed text is the whole mask.
        mask->setCurrentText(QString());
        QTest::keyClicks(mask, c.mask);
        // The indexes are looked up again after each mask is typed, not kept from before.
        const QModelIndex png = Row(img + "/b.png"), txt = Row(img + "/notes.txt");
        const QModelIndex readmeNow = Row(img + "/README");
        QCOMPARE(view->isRowHidden(readmeNow.row(), readmeNow.parent()), !c.readme);
        QCOMPARE(view->isRowHidden(png.row(), png.parent()), !c.png);
        QCOMPARE(view->isRowHidden(txt.row(), txt.parent()), !c.txt);
    }
}

void FilePageTest::switchingToThePageChecksAndRevealsTheValuesFile() {
    // Starts on margin, a declaration without a url().
    Focus("h1", "margin");
    ShowFiles();
    // The url() declaration of the rule took the focus; its file is checked and current.
    ProjectItem* focused = m_window->session().GetProject().Focused();
    QCOMPARE(focused->Name().str(), std::string("background"));
    const QString a = Q(*m_dir / "site/css/img/a.png");
    QCOMPARE(m_page->model()->checkedPath(), a);
    QCOMPARE(m_page->view()->currentIndex(), Row(a));
    QCOMPARE(Row(a).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m_page->nameEdit()->text(), a);
    QCOMPARE(QApplication::focusWidget(), m_page->view());

    // A rule without a url(): its folder shows, nothing is checked.
    Focus("p", "color");
    // The values pages are switched away first, so ShowFiles opens the page anew for the p rule.
    m_window->valuesPages()->setCurrentIndex(0);
    ShowFiles();
    QCOMPARE(m_page->model()->checkedPath(), QString());
    QCOMPARE(m_page->model()->pathOf(m_page->view()->currentIndex()), Q(*m_dir / "site/css"));
}

void FilePageTest::checkingAnotherFileWritesItsUrl() {
    Focus("h1", "background");
    ShowFiles();
    QTreeView* view = m_page->view();
    const QString c = Q(*m_dir / "site/img/c.png");
    // Lists and shows site/img, so c.png has a row.
    m_page->revealPath(c, false, true);
    const QModelIndex row = Row(c);
    QVERIFY(row.isValid());
    view->scrollTo(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
    QCOMPARE(view->currentIndex(), row);
    QTest::keyClick(view, Qt::Key_Space);
    // The url is written relative to the sheet's folder and in double quotes, so site/img/c.png
    // becomes ../img/c.png.
    QCOMPARE(Value(), QString("url(\"../img/c.png\")"));
    ProjectItem* declaration = m_window->session().GetProject().Focused();
    QCOMPARE(declaration->Data.Value.str(), std::string("url(\"../img/c.png\")"));
    QCOMPARE(Row(c).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(Row(Q(*m_dir / "site/css/img/a.png")).data(Qt::CheckStateRole).toInt(),
             int(Qt::Unchecked));

    // Typing another url() into the value box moves the check mark.
    ValueSpinBox* box = m_window->valueBar()->valueEdit();
    box->setFocus();
    box->setText(QString());
    // A relative url typed by hand resolves against the sheet's folder, to site/css/img/b.png.
    QTest::keyClicks(box, "url(img/b.png)");
    QCOMPARE(m_page->model()->checkedPath(), Q(*m_dir / "site/css/img/b.png"));
}

void FilePageTest::renamingTheCheckedFileInPlaceMovesTheValue() {
    Focus("h1", "background");
    ShowFiles();
    QTreeView* view = m_page->view();
    const QString a = Q(*m_dir / "site/css/img/a.png");
    QCOMPARE(view->currentIndex(), Row(a));
    // F2 opens an in-place editor on the current row; the editor becomes visible only later, hence
    // the poll.
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = view->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, "logo.png");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits once its own handling of the key is done.
    const QString logo = Q(*m_dir / "site/css/img/logo.png");
    // The rename lands on disk and in the row, the check follows the file, and the declaration's
    // url is rewritten as img/logo.png.
    QTRY_VERIFY(QFileInfo::exists(logo));
    QVERIFY(!QFileInfo::exists(a));
    QCOMPARE(Row(logo).data().toString(), QString("logo.png"));
    QCOMPARE(m_page->model()->checkedPath(), logo);
    QCOMPARE(Value(), QString("url(\"img/logo.png\")"));
    QCOMPARE(m_window->session().GetProject().Focused()->Data.Value.str(),
             std::string("url(\"img/logo.png\")"));
}

void FilePageTest::renamingOntoAnExistingNameIsRefused() {
    Focus("h1", "background");
    ShowFiles();
    QSignalSpy messages(m_page, &FilePage::message);
    const QString a = Q(*m_dir / "site/css/img/a.png");
    // An existing name, a name with a path in it, an empty name and ".." are each refused with one
    // message, and a.png stays where it is.
    for (const char* typed : {"b.png", "../a.png", "", ".."}) {
        QVERIFY(!m_page->model()->setData(Row(a), QString(typed)));
        QVERIFY(QFileInfo::exists(a));
    }
    QCOMPARE(messages.size(), 4);
    // b.png keeps its size and its blue pixels, so it was not overwritten.
    QCOMPARE(m_dir->Read("site/css/img/b.png").size(),
             std::size_t(fs::file_size(*m_dir / "site/css/img/b.png")));
    QVERIFY(QImage(Q(*m_dir / "site/css/img/b.png")).pixelColor(0, 0) == QColor(Qt::blue));
    // Creation times cannot be set: refused with a reason.
    QVERIFY(!m_page->model()->setData(Row(a).siblingAtColumn(3), QString("12:00:00")));
    QCOMPARE(messages.size(), 5);
    // A write time can.
    m_page->stampMenu()->actions().at(2)->trigger();
    QVERIFY(m_page->model()->setData(Row(a).siblingAtColumn(2), QString("2001-02-03")));
    QCOMPARE(QFileInfo(a).lastModified().date(), QDate(2001, 2, 3));
    // The column shows dateText of the new modification time.
    QCOMPARE(Row(a).siblingAtColumn(2).data().toString(),
             FileSystemModel::dateText(QFileInfo(a).lastModified().toMSecsSinceEpoch()));
}

void FilePageTest::changesMadeOutsideAreFollowed() {
    Focus("h1", "background");
    ShowFiles();
    const QString img = Q(*m_dir / "site/css/img");
    QVERIFY(Row(img + "/notes.txt").isValid());
    // A removal and a rename done on disk show up without reopening the folder, which QTRY polls
    // for.
    fs::remove(*m_dir / "site/css/img/notes.txt");
    QTRY_VERIFY(!Row(img + "/notes.txt").isValid());
    fs::rename(*m_dir / "site/css/img/b.png", *m_dir / "site/css/img/renamed.png");
    QTRY_VERIFY(Row(img + "/renamed.png").isValid());
    QVERIFY(!Row(img + "/b.png").isValid());
    // New files wait until their folder is read again.
    m_dir->Write("site/css/img/new.css", "");
    QTest::qWait(200);
    // After 200 ms the new file is still absent; collapsing and then expanding the folder reads it
    // again and brings the file in.
    QVERIFY(!Row(img + "/new.css").isValid());
    m_page->view()->collapse(Row(img));
    m_page->view()->expand(Row(img));
    QTRY_VERIFY(Row(img + "/new.css").isValid());
}

void FilePageTest::aFolderThatCannotBeReadShowsEmptyWithItsReason() {
    Focus("h1", "background");
    ShowFiles();
    // The new folder shows once site/css is read again by collapsing and expanding it.
    fs::create_directories(*m_dir / "site/css/gone");
    const QString css = Q(*m_dir / "site/css");
    m_page->view()->collapse(Row(css));
    m_page->view()->expand(Row(css));
    QTRY_VERIFY(Row(css + "/gone").isValid());
    const QModelIndex gone = Row(css + "/gone");
    QSignalSpy messages(m_page, &FilePage::message);
    // The folder vanishes before it is opened (as an unmounted volume does).
    fs::remove(*m_dir / "site/css/gone");
    // Listing it leaves no rows, reports no children and emits one message carrying the system's
    // reason.
    m_page->model()->list(gone); // what opening it does
    QCOMPARE(m_page->model()->rowCount(gone), 0);
    QVERIFY(!m_page->model()->hasChildren(gone));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0][0].toString().contains("No such file"),
             qPrintable(messages[0][0].toString()));
}

void FilePageTest::aFileIsDraggedIntoTheProject() {
    Focus("h1", "background");
    ShowFiles();
    auto* drags = m_window->findChild<TreeDragController*>();
    QVERIFY(drags);
    QTreeView* files = m_page->view();
    QTreeView* project = m_window->projectView();
    ProjectTreeModel& model = *m_window->projectModel();
    const QModelIndex directory = model.index(0, 0);
    const QModelIndex sheet = Child(model, directory, "main.css");
    const QString c = Q(*m_dir / "site/img/c.png");
    m_page->revealPath(c, false, true);
    // Whether the drop under the pointer was taken; a drag that never started counts as not.
    const auto drag = [&](const QModelIndex& target) -> bool {
        files->scrollTo(Row(c));
        project->scrollTo(target);
        const QPoint press = files->visualRect(Row(c)).center();
        QTest::mousePress(files->viewport(), Qt::LeftButton, {}, press);
        // Moving one pixel more than the start drag distance is what starts the drag.
        QTest::mouseMove(files->viewport(),
                         press + QPoint(QApplication::startDragDistance() + 1, 0));
        const bool started = drags->dragging();
        const QPoint over = project->visualRect(target).center();
        QTest::mouseMove(project->viewport(), over);
        // Acceptance is read while the pointer is still over the target, before the release ends
        // the drag.
        const bool accepted = drags->accepted();
        QTest::mouseRelease(project->viewport(), Qt::LeftButton, {}, over);
        return started && accepted && !drags->dragging();
    };
    // Onto a rule: a file has no place inside a rule.
    const int before = model.rowCount(directory);
    QVERIFY(!drag(Child(model, sheet, "h1")));
    // The folder's row count is unchanged after the refused drop.
    QCOMPARE(model.rowCount(directory), before);
    // Onto the folder: the file joins the project.
    QVERIFY(drag(directory));
    // The dropped file becomes the focused project item, of kind OtherFile, and the current row of
    // the project view.
    ProjectItem* added = m_window->session().GetProject().Focused();
    QVERIFY(added);
    QCOMPARE(FileNameOf(added), PathBytes(c));
    QCOMPARE(added->Kind(), ItemKind::OtherFile);
    QCOMPARE(project->currentIndex().data(ProjectTreeModel::NameRole).toString().endsWith("c.png"),
             true);
}

void FilePageTest::programFilesAreNeverStarted() {
    Focus("h1", "background");
    ShowFiles();
    const std::string tool = m_dir->Write("site/css/img/run.sh", "#!/bin/sh\ntouch ran\n");
    // owner_all makes the script readable, writable and runnable by its owner only.
    fs::permissions(tool, fs::perms::owner_all);
    const QString img = Q(*m_dir / "site/css/img");
    // Collapsing and expanding the folder reads it again, so run.sh gets a row.
    m_page->view()->collapse(Row(img));
    m_page->view()->expand(Row(img));
    QTRY_VERIFY(Row(img + "/run.sh").isValid());
    QList<QUrl> opened;
    m_page->openUrl = [&opened](const QUrl& url) { opened << url; };
    for (const QString& name : {QString("run.sh"), QString("a.png")}) {
        m_page->view()->setCurrentIndex(Row(img + "/" + name));
        QMenu* menu = m_page->nameMenu();
        // aboutToShow is emitted by hand, so the menu sets up its actions for the current row
        // without being shown.
        emit menu->aboutToShow();
        QAction* open = menu->actions().at(0);
        QVERIFY(open->isEnabled());
        open->trigger();
    }
    // openUrl collects two URLs, one per name, in the loop's order.
    QCOMPARE(opened.size(), 2);
    // The script's folder is opened, never the script; the picture itself is opened.
    QCOMPARE(opened[0], QUrl::fromLocalFile(img));
    QCOMPARE(opened[1], QUrl::fromLocalFile(img + "/a.png"));
    // With a.png current last, the menu's first caption begins with "Open with".
    QVERIFY(m_page->nameMenu()->actions().at(0)->text().startsWith("Open with"));
}

void FilePageTest::findShowsTheValuesFileAgain() {
    Focus("h1", "background");
    ShowFiles();
    const QString a = Q(*m_dir / "site/css/img/a.png");
    m_page->view()->setCurrentIndex(Row(Q(*m_dir / "site/css/img/notes.txt")));
    // The focus is moved to the project view first, so the check that FindFirst hands it back to
    // the file list means something.
    m_window->projectView()->setFocus();
    // FindFirst goes back from notes.txt to the checked a.png.
    m_window->actions()->action("CSSFindFirst")->trigger();
    QCOMPARE(m_page->view()->currentIndex(), Row(a));
    QCOMPARE(QApplication::focusWidget(), m_page->view());
}

void FilePageTest::changeOnAUrlDeclarationOpensThePage() {
    Focus("h1", "background");
    // CSSEdit on a url() declaration opens the file page, records Files as the session's sub page
    // and checks a.png.
    m_window->actions()->action("CSSEdit")->trigger();
    QCOMPARE(m_window->valuesPages()->currentWidget(), static_cast<QWidget*>(m_page));
    QCOMPARE(m_window->session().SubPage(), ValuesPage::Files);
    QCOMPARE(m_page->model()->checkedPath(), Q(*m_dir / "site/css/img/a.png"));
}

void FilePageTest::headerMenusSortByExtensionAndChooseTheTimeStamp() {
    Focus("h1", "background");
    ShowFiles();
    const QString img = Q(*m_dir / "site/css/img");
    const auto names = [&] {
        QStringList out;
        const QModelIndex folder = Row(img);
        for (int row = 0; row < m_page->model()->rowCount(folder); ++row)
            out << m_page->model()->index(row, 0, folder).data().toString();
        return out;
    };
    QHeaderView* header = m_page->view()->header();
    // A click 10 pixels inside column 0 sorts by name.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    QCOMPARE(names(), (QStringList{"a.png", "b.png", "notes.txt", "README"}));
    QCOMPARE(header->sortIndicatorSection(), 0);
    // Sorting by extension puts README, which has none, before the two PNGs and the txt file.
    m_page->sortMenu()->actions().at(1)->trigger(); // Sort by Extension
    QCOMPARE(names(), (QStringList{"README", "a.png", "b.png", "notes.txt"}));
    // The Date column shows the chosen time stamp.
    fs::last_write_time(*m_dir / "site/css/img/b.png",
                        fs::last_write_time(*m_dir / "site/css/img/b.png") -
                            std::chrono::hours(24 * 400));
    // b.png's write time was moved 400 days back; reading the folder again picks up the new time.
    m_page->view()->collapse(Row(img));
    m_page->view()->expand(Row(img));
    QTRY_VERIFY(Row(img + "/b.png").isValid());
    // Once write times are chosen, column 2 shows dateText of b.png's modification time.
    m_page->stampMenu()->actions().at(2)->trigger(); // Write Time
    const QString written =
        FileSystemModel::dateText(QFileInfo(img + "/b.png").lastModified().toMSecsSinceEpoch());
    QCOMPARE(Row(img + "/b.png").siblingAtColumn(2).data().toString(), written);
    // The volumes at the top keep their labels: editing one is refused.
    QSignalSpy refused(m_page->model(), &FileSystemModel::editRefused);
    // Top-level row 0 is a volume; the refused edit fires editRefused once.
    QVERIFY(!m_page->model()->setData(m_page->model()->index(0, 0), QString("label")));
    QCOMPARE(refused.size(), 1);
}

void FilePageTest::theItemMenuCopiesThePathAndOpensTheFolder() {
    Focus("h1", "background");
    ShowFiles();
    const QString notes = Q(*m_dir / "site/css/img/notes.txt");
    QList<QUrl> opened;
    m_page->openUrl = [&opened](const QUrl& url) { opened << url; };
    // Builds the context menu for notes.txt; separators are skipped when its captions are read.
    QMenu* menu = m_page->itemMenu(Row(notes));
    QVERIFY(menu);
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text();
    QCOMPARE(captions, (QStringList{"Open", "Open containing folder", "Rename", "Move to Trash",
                                    "Copy path"}));
    // The last action copies the full path to the clipboard; the second one opens the containing
    // folder through openUrl.
    menu->actions().last()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), notes);
    menu->actions().at(1)->trigger();
    QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(Q(*m_dir / "site/css/img"))}));
    // A file gone meanwhile has no menu; its folder is selected and closed.
    fs::remove(*m_dir / "site/css/img/notes.txt");
    QVERIFY(!m_page->itemMenu(Row(notes)));
    QCOMPARE(m_page->model()->pathOf(m_page->view()->currentIndex()), Q(*m_dir / "site/css/img"));
}

void FilePageTest::theOpenCaptionNamesTheDesktopsProgram() {
    // The desktop's choice of program, as the freedesktop files record it.
    const char* const names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS",
                                 "XDG_DATA_DIRS"};
    // The four variables are saved, null when unset, so they can be restored afterwards.
    QList<QByteArray> kept;
    for (const char* name : names)
        kept << qgetenv(name);
    // text/plain defaults first to the test's own desktop entry, whose Name becomes the caption;
    // no file exists for other.desktop.
    m_dir->Write("xdg/config/mimeapps.list",
                 "[Added Associations]\ntext/plain=other.desktop;\n"
                 "[Default Applications]\ntext/plain=plimo-test-editor.desktop;other.desktop;\n");
    m_dir->Write("xdg/data/applications/plimo-test-editor.desktop",
                 "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=true %f\n");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(*m_dir / "xdg/config"));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(*m_dir / "xdg/data"));
    // Nothing of the machine's own choices: the system folders are empty ones.
    qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(*m_dir / "xdg/none"));
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(*m_dir / "xdg/none"));
    // Both choices are computed before the environment is restored, and the restoring comes before
    // any QCOMPARE, so a failing check, which returns early, cannot leave the variables changed.
    const OpenChoice text = OpenChoiceFor(Q(*m_dir / "site/css/img/notes.txt"));
    const OpenChoice picture = OpenChoiceFor(Q(*m_dir / "site/css/img/a.png"));
    for (int i = 0; i < 4; ++i) {
        // A null saved value means the variable was unset, so it is unset again; an empty one is
        // put back as empty.
        if (kept[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], kept[i]);
    }
    QCOMPARE(text.caption, QString("Open with Text Editor"));
    QCOMPARE(text.url, QUrl::fromLocalFile(Q(*m_dir / "site/css/img/notes.txt")));
    // notes.txt is opened itself, not its folder.
    QVERIFY(!text.folderInstead);
    // No program known for pictures here.
    QCOMPARE(picture.caption, QString("Open with..."));
}

void FilePageTest::screenshot() {
    Focus("h1", "background");
    ShowFiles();
    // Sorted by name, then given 50 ms so the view settles before the grab.
    m_page->view()->header()->setSortIndicator(0, Qt::AscendingOrder);
    QTest::qWait(50);
    const QString out = QString::fromLocal8Bit(qgetenv("PLIMO_SCREENSHOT_DIR"));
    // Skipped unless PLIMO_SCREENSHOT_DIR names a folder to save files-page.png into.
    if (out.isEmpty())
        QSKIP("PLIMO_SCREENSHOT_DIR not set");
    QVERIFY(m_window->grab().save(out + "/files-page.png"));
}

QTEST_MAIN(FilePageTest)
#include "FilePageTest.moc"

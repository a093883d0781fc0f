#include "gui/desktop/dialogs/FolderDialog.h"

#include "gui/desktop/dialogs/DialogRunners.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace plimo;

// The folder dialog of Add Directory and Replace Directory, on a scratch folder tree.
class FolderDialogTest : public QObject {
    Q_OBJECT
private slots:
    void startsAtTheFolderWithTheCallersCaption() {
        TempDir dir;
        dir.Write("site/css/a.css", "");
        const QString start = QString::fromStdString(dir / "site");
        FolderDialog dialog(nullptr, start, QStringLiteral("Change"));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("Change"));
        QCOMPARE(dialog.folder(), start);
        QCOMPARE(dialog.windowTitle(), start);
        FolderDialog plain(nullptr, QString(), QString());
        QCOMPARE(plain.okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(plain.folder(), QDir::homePath());
    }

    // Create Folder opens the new name for editing; Enter ends the rename without picking,
    // Esc in the editor cancels only the rename; OK picks the folder under its new name.
    void createdFolderIsNamedInPlaceAndPicked() {
        TempDir dir;
        dir.Write("site/index.html", "");
        const QString start = QString::fromStdString(dir / "site");
        std::optional<std::string> picked;
        bool sawEditor = false;
        bool stayedOpen = false;
        DialogRunners::setAutoAnswer([&](QDialog* shown) {
            auto* dialog = static_cast<FolderDialog*>(shown);
            shown->activateWindow();
            if (!QTest::qWaitForWindowActive(shown))
                return shown->reject();
            QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
            // Keys go where the user's go: to the editor that has the focus.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            sawEditor = editor && dialog->folderTree()->isAncestorOf(editor) &&
                        editor->text() == "New Folder";
            if (!editor)
                return shown->reject();
            editor->selectAll();
            QTest::keyClicks(editor, "fonts");
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            stayedOpen = shown->isVisible() && dialog->folderTree()->hasFocus();
            // Enter in the tree opens the folder, it does not pick it.
            QTest::keyClick(dialog->folderTree(), Qt::Key_Return);
            stayedOpen = stayedOpen && shown->isVisible();
            // A second new folder, inside the focused "fonts"; its rename cancelled with Esc,
            // it keeps its first name.
            QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (editor) {
                QTest::keyClicks(editor, "dropped");
                QTest::keyClick(editor, Qt::Key_Escape);
                QApplication::processEvents();
            }
            stayedOpen = stayedOpen && shown->isVisible();
            // Back to the renamed folder, then OK.
            auto* model = static_cast<QFileSystemModel*>(dialog->folderTree()->model());
            dialog->folderTree()->setCurrentIndex(model->index(start + "/fonts"));
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        picked = RunFolderDialog(nullptr, start.toStdString(), "Add");
        DialogRunners::setAutoAnswer({});
        QVERIFY(sawEditor);
        QVERIFY(stayedOpen);
        QVERIFY(picked.has_value());
        QCOMPARE(*picked, dir / "site/fonts");
        QVERIFY(QDir(start + "/fonts").exists());
        QVERIFY(QDir(start + "/fonts/New Folder").exists());
        QVERIFY(!QDir(start + "/fonts/dropped").exists());
    }

    void escapeInTheTreeCancels() {
        TempDir dir;
        dir.Write("site/a.css", "");
        int treeLooks = 0;
        DialogRunners::setAutoAnswer([](QDialog* shown) {
            QTest::keyClick(static_cast<FolderDialog*>(shown)->folderTree(), Qt::Key_Escape);
        });
        const auto picked = RunFolderDialog(nullptr, dir / "site", "Add",
                                            [&](QTreeView* tree) { treeLooks += tree ? 1 : 0; });
        DialogRunners::setAutoAnswer({});
        QVERIFY(!picked.has_value());
        QCOMPARE(treeLooks, 1);
    }
};

QTEST_MAIN(FolderDialogTest)
#include "FolderDialogTest.moc"

/*
 * Tests IntegrationDialog against a DesktopPlaces whose every folder lies in a fresh TempDir made
 * by init, so checking a box writes into that scratch tree and the test reads the files back.
 * Messages the dialog reports go through the callback from Report into m_reports, which each test
 * expects to be empty or to hold one refusal. A dialog made afterwards, or refresh, reads the
 * state back from the files, which is how the tests tell what the boxes show apart from what is on
 * disk.
 */
#include "gui/desktop/dialogs/IntegrationDialog.h"

#include "core/engine/StringUtils.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

using namespace plimo;

// The Integration dialog on a scratch desktop: the boxes show the desktop as it is, and
// each click changes it at once.
class IntegrationDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The icon an installed copy gets from the desktop's icon theme.
        QApplication::setWindowIcon(QIcon(
            QString::fromStdString(plimo::test::SourceFolder() +
                                   "/packaging/icons/hicolor/48x48/apps/plimo-css-editor.png")));
        // Fails at once if the icon file could not be loaded, before any test looks at the
        // dialog's picture.
        QVERIFY(!QApplication::windowIcon().isNull());
    }
    void init() {
        // Replaces the previous test's scratch tree and clears the reports, so each test starts
        // with nothing on the scratch desktop.
        m_root = std::make_unique<TempDir>();
        m_places.programFile = *m_root / "build/plimo";
        m_places.configHome = *m_root / "config";
        m_places.dataHome = *m_root / "data";
        m_places.userDesktop = *m_root / "Desktop";
        m_places.commonFolder = *m_root / "system/applications";
        m_reports.clear();
    }

    void boxesShowAndChangeTheDesktop() {
        // gedit is the current default; checking the box must put the editor's entry first and
        // keep gedit's after it, and unchecking must later remove only the editor's.
        m_root->Write("config/mimeapps.list", "[Default Applications]\ntext/css=gedit.desktop;\n");
        IntegrationDialog dialog(m_places, Report());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Integration"));
        QCOMPARE(dialog.shortcutBox()->text(), QStringLiteral("Shortcut on Desktop "));
        QVERIFY(!dialog.defaultBox()->isChecked());
        QVERIFY(!dialog.shortcutBox()->isChecked());
        auto* picture = dialog.findChild<QLabel*>(QStringLiteral("IntegrationIcon"));
        QVERIFY(picture && !picture->pixmap().isNull());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Grab(dialog);

        QTest::mouseClick(dialog.defaultBox(), Qt::LeftButton);
        QCOMPARE(m_root->Read("config/mimeapps.list"),
                 std::string("[Default Applications]\n"
                             "text/css=plimo-css-editor.desktop;gedit.desktop;\n"));
        QTest::mouseClick(dialog.shortcutBox(), Qt::LeftButton);
        QVERIFY(std::filesystem::exists(*m_root / "Desktop/Plimo CSS editor.desktop"));

        // A fresh dialog sees what was done.
        IntegrationDialog again(m_places, Report());
        // This second dialog sees what the first one wrote, so both boxes are read from the files,
        // not remembered.
        QVERIFY(again.defaultBox()->isChecked());
        QVERIFY(again.shortcutBox()->isChecked());
        // For all users there is no launcher yet; checking moves it there.
        again.allUsersButton()->setChecked(true);
        QVERIFY(!again.shortcutBox()->isChecked());
        QVERIFY(again.defaultBox()->isChecked());
        QTest::mouseClick(again.shortcutBox(), Qt::LeftButton);
        // Checking in all-users mode removed the per-user launcher and created the one in the
        // common folder.
        QVERIFY(!std::filesystem::exists(*m_root / "Desktop/Plimo CSS editor.desktop"));
        QVERIFY(std::filesystem::exists(*m_root / "system/applications/Plimo CSS editor.desktop"));

        // Unchecking the default leaves the other program's entry.
        QTest::mouseClick(again.defaultBox(), Qt::LeftButton);
        QCOMPARE(m_root->Read("config/mimeapps.list"),
                 std::string("[Default Applications]\ntext/css=gedit.desktop;\n"));
        QVERIFY(m_reports.isEmpty());
    }

    void refusalIsReportedAndTheBoxKeepsTheUsersChoice() {
        // A plain file named system stands where the common folder's parent should be, so the
        // launcher cannot be written there.
        m_root->Write("system", "a file where the folder should be");
        IntegrationDialog dialog(m_places, Report());
        dialog.allUsersButton()->setChecked(true);
        QTest::mouseClick(dialog.shortcutBox(), Qt::LeftButton);
        QCOMPARE(m_reports.size(), 1);
        QVERIFY2(m_reports.front().contains("refused"), qPrintable(m_reports.front()));
        // The failed click leaves the box as the user set it; only refresh brings it back to what
        // is on disk.
        QVERIFY(dialog.shortcutBox()->isChecked());
        dialog.refresh();
        QVERIFY(!dialog.shortcutBox()->isChecked());
    }

private:
    std::function<void(const std::string&)> Report() {
        // The lambda keeps this, so it serves only while the test object lives, which covers every
        // dialog made inside a test.
        return [this](const std::string& text) { m_reports << QString::fromStdString(text); };
    }
    // Set PLIMO_DIALOG_GRABS to a folder to get a picture of the dialog.
    static void Grab(QWidget& dialog) {
        const QString folder = qEnvironmentVariable("PLIMO_DIALOG_GRABS");
        if (!folder.isEmpty())
            dialog.grab().save(QDir(folder).filePath(QStringLiteral("Integration.png")));
    }

    // Held by pointer so init can replace it with a fresh tree before each test.
    std::unique_ptr<TempDir> m_root;
    DesktopPlaces m_places;
    QStringList m_reports;
};

QTEST_MAIN(IntegrationDialogTest)
#include "IntegrationDialogTest.moc"

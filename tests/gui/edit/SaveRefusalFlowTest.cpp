// Saves the window must not simply carry out: a file the user may not write, and one another
// program changed since it was read. The dialogs are answered as a user would, then the
// files on disk are checked.
#include "support/EditingFlowFixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <chrono>

using namespace plimo;
using namespace plimo::editing_flow_fixture;

class SaveRefusalFlowTest : public QObject, private EditingFlowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() {
        if (m_dir)
            std::filesystem::permissions(SitePath("css/main.css"), std::filesystem::perms(0644));
        Cleanup();
    }
    void readOnlyFileIsRefusedAndMaySaveElsewhere();
    void fileChangedOnDiskIsAskedAbout();

private:
    void EditMainSheet(const QString& comment) {
        Start({Q(SitePath("css/main.css"))});
        QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css", "body"}).isValid());
        AddComment(comment);
    }
};

void SaveRefusalFlowTest::readOnlyFileIsRefusedAndMaySaveElsewhere() {
    EditMainSheet("/* kept */");
    std::filesystem::permissions(SitePath("css/main.css"), std::filesystem::perms(0444));

    // No: the file stays as it is, and so do the edits.
    QStringList texts;
    m_script->then(Answer(QMessageBox::No, &texts));
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(texts.value(0).contains("main.css\" is read-only"), qPrintable(texts.value(0)));
    QVERIFY2(texts.value(0).contains("Save it elsewhere?"), qPrintable(texts.value(0)));
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // Yes, and a place: the text goes there; the read-only file is still unchanged.
    const std::string copy = SitePath("css/copy.css");
    m_script->then(Answer(QMessageBox::Yes, &texts));
    m_script->then([copy](QWidget* widget) {
        auto* box = qobject_cast<QFileDialog*>(widget);
        QVERIFY(box);
        // The name typed as a user types it: selectFile() settles only once the dialog's
        // folder has been listed, and a Save pressed before that still names main.css.
        auto* name = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(Q(copy));
        static_cast<QDialog*>(box)->accept(); // as the Save button does
    });
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY(ReadFileText(copy).find("/* kept */") != std::string::npos);
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
    QVERIFY(!std::filesystem::exists(SitePath("css/main.css.bak")));
    QCOMPARE(std::filesystem::status(SitePath("css/main.css")).permissions() &
                 std::filesystem::perms::all,
             std::filesystem::perms(0444));
}

void SaveRefusalFlowTest::fileChangedOnDiskIsAskedAbout() {
    EditMainSheet("/* mine */");
    // Another program writes the file (later than the read, however coarse the clock).
    const std::string theirs = "h1 { color: blue }\n";
    const std::string path = m_dir->Write("css/main.css", theirs);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(5));

    QStringList texts;
    auto press = [&texts](const char* button) {
        return [&texts, button](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            QVERIFY(box);
            texts << box->text();
            Click(box, button);
        };
    };
    // Cancel keeps both the other program's text and the edits.
    m_script->then([&texts](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        texts << box->text();
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(texts.value(0).contains("changed by another program"), qPrintable(texts.value(0)));
    QCOMPARE(ReadFileText(path), theirs);
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // Overwrite writes the edits; the other program's text becomes the backup copy.
    m_script->then(press("overwriteButton"));
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QCOMPARE(texts.size(), 2);
    QVERIFY(ReadFileText(path).find("/* mine */") != std::string::npos);
    QCOMPARE(ReadFileText(path + ".bak"), theirs);
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Saved"));
}

QTEST_MAIN(SaveRefusalFlowTest)
#include "SaveRefusalFlowTest.moc"

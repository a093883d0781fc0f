// A user's session with the real window where files are at stake: closing, unreadable,
// vanished and unsaveable files, reloads and the paths given at start, with the dialogs
// answered as a user would, then the files on disk checked.
#include "support/EditingFlowFixture.h"

using namespace plimo;
using namespace plimo::editing_flow_fixture;

class FileSafetyFlowTest : public QObject, private EditingFlowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void closingAsksAboutEachModifiedFile();
    void unreadableFileIsReportedAndNeverWrittenOver();
    void vanishedFileAndFailedSaveLoseNothing();
    void failedSaveAtCloseKeepsTheWindow();
    void reloadAndClearAskAboutEdits();
    void opensEveryCommandLinePath();
};

void FileSafetyFlowTest::closingAsksAboutEachModifiedFile() {
    Start({Q(m_dir->Path().string())});
    m_window->openPaths({Q(SitePath("css/main.css")), Q(SitePath("css/extra.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    for (const char* sheet : {"main.css", "extra.css"}) {
        QVERIFY(ClickItem({folder, sheet}).isValid());
        m_script->then([](QWidget* dialog) {
            QTest::keyClicks(dialog->focusWidget(), "/* seen */");
            Click(dialog, "okButton");
        });
        Key(View(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(m_script->done());
    }

    // Cancel on the first question: the window stays and the second file is not asked about.
    QStringList questions;
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    QVERIFY(!m_window->close());
    QTRY_VERIFY(m_script->done());
    QCOMPARE(questions.size(), 1);
    QVERIFY(m_window->isVisible());

    // Yes saves the first, No leaves the second as it was; then the window closes.
    m_script->then(Answer(QMessageBox::Yes, &questions));
    m_script->then(Answer(QMessageBox::No, &questions));
    QVERIFY(m_window->close());
    QCOMPARE(questions.size(), 3);
    QVERIFY2(questions[1].contains("main.css"), qPrintable(questions[1]));
    QVERIFY2(questions[2].contains("extra.css"), qPrintable(questions[2]));
    QVERIFY(ReadFileText(SitePath("css/main.css")).find("/* seen */") != std::string::npos);
    QCOMPARE(ReadFileText(SitePath("css/extra.css")), Fixture("site/css/extra.css"));
}

void FileSafetyFlowTest::unreadableFileIsReportedAndNeverWrittenOver() {
    // The kernel refuses to read this file's first bytes, whoever asks (root included).
    const std::string locked = SitePath("css/locked.css");
    std::filesystem::create_symlink("/proc/self/mem", locked);
    QStringList messages;
    m_script->then(Answer(QMessageBox::Ok, &messages));
    Start({Q(locked)});
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(0).contains("Cannot read") && messages.value(0).contains("locked.css"),
             qPrintable(messages.value(0)));

    // Saving is refused with a reason, and the link stays as it was.
    m_script->then(Answer(QMessageBox::Ok, &messages));
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(1).contains("not saved"), qPrintable(messages.value(1)));
    QVERIFY(std::filesystem::is_symlink(locked));
    QCOMPARE(std::filesystem::read_symlink(locked).string(), std::string("/proc/self/mem"));
}

void FileSafetyFlowTest::vanishedFileAndFailedSaveLoseNothing() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    QStringList messages;

    // The file vanishes; Reload says so and the items stay.
    std::filesystem::rename(SitePath("css/main.css"), SitePath("css/moved.css"));
    m_script->then(Answer(QMessageBox::Ok, &messages));
    Key(View(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(0).contains("main.css"), qPrintable(messages.value(0)));
    const QModelIndex sheet = Child(Model(), Child(Model(), {}, folder), "main.css");
    QVERIFY(Child(Model(), sheet, "body").isValid());
    std::filesystem::rename(SitePath("css/moved.css"), SitePath("css/main.css"));

    // A save that cannot put its new file in place leaves the old one and says why.
    m_dir->Write("css/main.css.bak/blocker", "x");
    m_script->then([](QWidget* dialog) {
        QTest::keyClicks(dialog->focusWidget(), "/* lost? */");
        Click(dialog, "okButton");
    });
    Key(View(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(m_script->done());
    m_script->then(Answer(QMessageBox::Ok, &messages));
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(1).contains("main.css"), qPrintable(messages.value(1)));
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));
}

void FileSafetyFlowTest::failedSaveAtCloseKeepsTheWindow() {
    Start({Q(SitePath("css/main.css"))});
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css", "body"}).isValid());
    AddComment("/* kept */");
    // The old ".bak" copy cannot be replaced, so the save fails.
    m_dir->Write("css/main.css.bak/blocker", "x");

    // Yes to the question, then the error, shown as an error: the window stays.
    QStringList texts;
    m_script->then(Answer(QMessageBox::Yes, &texts));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    m_script->then([&](QWidget* widget) {
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            icon = box->icon();
        Answer(QMessageBox::Ok, &texts)(widget);
    });
    QVERIFY(!m_window->close());
    QTRY_VERIFY(m_script->done());
    QVERIFY(m_window->isVisible());
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith("Save changes to") && texts[0].contains("main.css"),
             qPrintable(texts[0]));
    QVERIFY2(texts[1].contains("main.css.bak"), qPrintable(texts[1]));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // With the way clear, Yes saves and the window closes.
    std::filesystem::remove_all(SitePath("css/main.css.bak"));
    m_script->then(Answer(QMessageBox::Yes, &texts));
    QVERIFY(m_window->close());
    QVERIFY(ReadFileText(SitePath("css/main.css")).find("/* kept */") != std::string::npos);
}

void FileSafetyFlowTest::reloadAndClearAskAboutEdits() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    AddComment("/* mine */");
    const QModelIndex sheet = Child(Model(), Child(Model(), {}, folder), "main.css");
    auto commented = [&] {
        return Child(Model(), Child(Model(), sheet, "body"), "/* mine */").isValid();
    };
    QVERIFY(commented());

    // Reload: Cancel keeps the edit; No gives it up and reads the file again.
    QStringList questions;
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    Key(View(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY(commented());
    m_script->then(Answer(QMessageBox::No, &questions));
    Key(View(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY(!commented());
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Loaded"));

    // Clear Project: after "Clear Project?", Cancel on the edited file keeps the project.
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    AddComment("/* mine */");
    m_script->then([](QWidget* dialog) { Click(dialog, "okButton"); });
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    Key(View(), Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QCOMPARE(Model().rowCount(), 1);
    QVERIFY(commented());
    QCOMPARE(questions.size(), 3);
    for (const QString& question : questions)
        QVERIFY2(question.contains("main.css"), qPrintable(question));
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
}

void FileSafetyFlowTest::opensEveryCommandLinePath() {
    const std::string missing = SitePath("css/new.css");
    Start({Q(missing), Q(SitePath("css/main.css")), Q(SitePath("css/parts"))});
    // The files share one directory item; the folder is one of its own.
    QCOMPARE(Model().rowCount(), 2);
    const QModelIndex css = Child(Model(), {}, Q(m_dir->Path().string() + "/css/"));
    QVERIFY(css.isValid());
    QVERIFY(Child(Model(), css, "new.css").isValid());
    QVERIFY(Child(Model(), css, "main.css").isValid());
    QVERIFY(Child(Model(), {}, Q(SitePath("css/parts") + "/")).isValid());
    const QString status = m_window->statusPanel(2)->text();
    QVERIFY2(
        status.contains(Q("\"" + missing + "\" does not exist; it will be created when saved")),
        qPrintable(status));
}

QTEST_MAIN(FileSafetyFlowTest)
#include "FileSafetyFlowTest.moc"

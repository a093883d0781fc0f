/*
 * Checks DesktopClipboard in two ways: through the application's system clipboard with write and
 * read, and on QMimeData directly with toMimeData and fromMimeData. The program's own text comes
 * back byte for byte, while text placed by other programs is read as UTF-8. File lists are offered
 * as URLs, as text/uri-list and as the copied-files list used by GNOME, and only local paths of
 * limited length are read back. Results arrive in a ClipboardContent with hasText, text and files.
 * Every test writes to the shared clipboard before it reads, so no test depends on what an earlier
 * one left there.
 */
#include "gui/desktop/DesktopClipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace plimo;

// The desktop clipboard carries the program's text byte for byte and its file lists in the
// forms file managers read.
class DesktopClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void textComesBackByteForByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latin-1") << QByteArray("a { content: \"Caf\xE9 \xA3\" }");
        QTest::newRow("utf-8") << QByteArray("a { content: \"\xC3\xA9\" }");
        // Even empty text is still text: hasText must be true and the string empty.
        QTest::newRow("empty") << QByteArray();
    }
    void textComesBackByteForByte() {
        QFETCH(QByteArray, bytes);
        const std::string text = bytes.toStdString();
        QClipboard& clipboard = *QGuiApplication::clipboard();
        // The empty braces mean that no files are offered.
        DesktopClipboard::write(clipboard, text, {});
        const ClipboardContent content = DesktopClipboard::read(clipboard);
        QVERIFY(content.hasText);
        QCOMPARE(content.text, text);
        QVERIFY(content.files.empty());
    }

    void textOfOtherProgramsIsReadAsUtf8() {
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.setText(QStringLiteral("caf\u00E9"));
        // Text set by another program comes back as the UTF-8 bytes of the string.
        QCOMPARE(DesktopClipboard::read(clipboard).text, std::string("caf\xC3\xA9"));

        // Kept bytes that no longer read as the text on offer are not used.
        std::unique_ptr<QMimeData> data(DesktopClipboard::toMimeData("old \xE9", {}));
        data->setText(QStringLiteral("new"));
        QCOMPARE(DesktopClipboard::fromMimeData(data.get()).text, std::string("new"));
    }

    void filesGoAsUrlsAndAsTheFileManagersList() {
        // The paths hold a space and non-ASCII UTF-8 bytes, which must survive the URL and list
        // forms.
        const std::vector<std::string> files{"/tmp/site/a b.css", "/tmp/site/\xC3\xBC.png"};
        std::unique_ptr<QMimeData> data(DesktopClipboard::toMimeData(std::nullopt, files));
        QCOMPARE(data->urls().size(), 2);
        QCOMPARE(data->urls().at(0), QUrl::fromLocalFile(QStringLiteral("/tmp/site/a b.css")));
        QVERIFY(data->hasFormat(QStringLiteral("text/uri-list")));
        const QByteArray gnome = data->data(QStringLiteral("x-special/gnome-copied-files"));
        // The GNOME list starts with the operation, here "copy", followed by one percent-encoded
        // file URL per line.
        QVERIFY(gnome.startsWith("copy\nfile:///tmp/site/a%20b.css\n"));

        QClipboard& clipboard = *QGuiApplication::clipboard();
        DesktopClipboard::write(clipboard, std::nullopt, files);
        ClipboardContent content = DesktopClipboard::read(clipboard);
        QVERIFY(!content.hasText); // a file list is not text to paste
        QCOMPARE(content.files, files);

        // Both forms in one go.
        DesktopClipboard::write(clipboard, std::string("url('a.png');"), {"/tmp/a.png"});
        content = DesktopClipboard::read(clipboard);
        QCOMPARE(content.text, std::string("url('a.png');"));
        QCOMPARE(content.files, std::vector<std::string>{"/tmp/a.png"});

        // Writing neither text nor files leaves nothing to read.
        DesktopClipboard::write(clipboard, std::nullopt, {});
        content = DesktopClipboard::read(clipboard);
        QVERIFY(!content.hasText);
        QVERIFY(content.files.empty());
    }

    void onlyLocalFilesOfBoundedLengthAreRead() {
        QMimeData data;
        // A path of more than 1100 characters, which the test expects to be refused.
        const QString tooLong = QStringLiteral("/tmp/") + QString(1100, QLatin1Char('x'));
        data.setUrls({QUrl(QStringLiteral("https://example.org/a.css")),
                      QUrl::fromLocalFile(QStringLiteral("/tmp/b.css")),
                      QUrl::fromLocalFile(tooLong)});
        // The remote https URL and the overlong path are both dropped, leaving only /tmp/b.css.
        QCOMPARE(DesktopClipboard::fromMimeData(&data).files,
                 std::vector<std::string>{"/tmp/b.css"});

        // A file manager that offers only its own list.
        QMimeData gnome;
        // A list offered only in GNOME's form, starting with "cut": the file URL is
        // percent-decoded and the sftp entry is dropped.
        gnome.setData(QStringLiteral("x-special/gnome-copied-files"),
                      "cut\nfile:///tmp/c%20d.css\nsftp://host/e.css\n");
        QCOMPARE(DesktopClipboard::fromMimeData(&gnome).files,
                 std::vector<std::string>{"/tmp/c d.css"});
    }
};

QTEST_MAIN(DesktopClipboardTest)
#include "DesktopClipboardTest.moc"

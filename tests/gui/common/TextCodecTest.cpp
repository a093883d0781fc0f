/*
 * Checks that text held as bytes makes the round trip through QString unchanged: FromBytes gives
 * the string that widgets show, and ToBytes turns the edited string back into bytes in the
 * encoding that EncodingOf found. In these rows, valid UTF-8 including plain ASCII and a NUL byte
 * is taken as UTF-8, while Latin-1 bytes and a cut-off UTF-8 sequence are taken as Latin-1.
 */
#include "gui/common/TextCodec.h"

#include <QTest>

using namespace plimo;

// Text is bytes in the core: every file must come back from the widgets byte for byte.
class TextCodecTest : public QObject {
    Q_OBJECT
private slots:
    void bytesSurviveDisplayAndEditing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::newRow("ascii") << QByteArray("color: red") << int(TextEncoding::Utf8);
        QTest::newRow("utf-8") << QByteArray("content: \"\xC3\xA9\xE2\x80\x94\"")
                               << int(TextEncoding::Utf8);
        QTest::newRow("latin-1") << QByteArray("font-family: Caf\xE9 Sans; /* \xA3 5 */")
                                 << int(TextEncoding::Latin1);
        // The length is given explicitly, otherwise the array would stop at the NUL.
        QTest::newRow("nul byte") << QByteArray("a\0b", 3) << int(TextEncoding::Utf8);
        QTest::newRow("broken utf-8 sequence")
            << QByteArray("x\xE2\x80") << int(TextEncoding::Latin1);
    }
    void bytesSurviveDisplayAndEditing() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        // The string is built with a size so that embedded NULs survive.
        const std::string original(bytes.constData(), std::size_t(bytes.size()));
        QCOMPARE(int(EncodingOf(original)), encoding);
        QString shown = FromBytes(original);
        // Writing back in the encoding of the original must restore every byte.
        QCOMPARE(ToBytes(shown, EncodingOf(original)), original);
    }

    void typedTextOutsideLatin1IsNotLost() {
        QString typed = QString::fromUtf8("caf\xC3\xA9 \xE2\x86\x92");
        std::string bytes = ToBytes(typed, TextEncoding::Latin1);
        // FromBytes reads back the same string, so the arrow, which Latin-1 cannot hold, is not
        // lost.
        QCOMPARE(FromBytes(bytes), typed);
    }
};

QTEST_MAIN(TextCodecTest)
#include "TextCodecTest.moc"

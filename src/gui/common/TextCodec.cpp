/*
 * Picks UTF-8 or Latin-1 for a byte string and converts both ways with the chosen encoding.
 */
#include "gui/common/TextCodec.h"

#include <QStringDecoder>
#include <algorithm>

namespace plimo {

TextEncoding EncodingOf(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    // Any invalid UTF-8 sequence gives Latin-1, which maps every byte to one character; empty
    // bytes give Utf8.
    return decoder.hasError() ? TextEncoding::Latin1 : TextEncoding::Utf8;
}

QString FromBytes(const std::string& bytes) {
    return FromBytes(bytes, EncodingOf(bytes));
}

QString FromBytes(const std::string& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Latin1)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::string ToBytes(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Latin1) {
        // Only text whose characters all stay at or below 0xFF is encoded as Latin-1; a single
        // character beyond that, such as U+20AC, sends the whole text to UTF-8.
        bool fits =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        if (fits)
            return text.toLatin1().toStdString();
    }
    return text.toUtf8().toStdString();
}

} // namespace plimo

#include "gui/desktop/DesktopClipboard.h"

#include "gui/common/PathText.h"
#include "gui/common/TextCodec.h"

#include <QClipboard>
#include <QFile>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace plimo {

namespace {

// The text's own bytes, for the program's own paste.
const QString kBytesFormat = QStringLiteral("application/x-plimo-text-bytes");
// What GNOME's and other freedesktop file managers paste files from.
const QString kGnomeFilesFormat = QStringLiteral("x-special/gnome-copied-files");

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

void AddFile(const QUrl& url, std::vector<std::string>& files) {
    if (!url.isLocalFile())
        return;
    const QString path = url.toLocalFile();
    if (path.isEmpty() || path.size() > DesktopClipboard::MaxPathLength)
        return;
    files.push_back(PathBytes(path));
}

// Some file managers offer only their own list: "copy" or "cut", then one URI a line.
std::vector<std::string> GnomeFiles(const QByteArray& list) {
    std::vector<std::string> files;
    const QList<QByteArray> lines = list.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (!line.isEmpty())
            AddFile(QUrl::fromEncoded(line), files);
    }
    return files;
}

// Qt counts a list of files as text too; only real text is offered as text here.
bool HasPlainText(const QMimeData& data) {
    const QStringList formats = data.formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.startsWith(QLatin1String("text/plain"));
    });
}

} // namespace

ClipboardContent DesktopClipboard::read(const QClipboard& clipboard) {
    return fromMimeData(clipboard.mimeData());
}

void DesktopClipboard::write(QClipboard& clipboard, const std::optional<std::string>& text,
                             const std::vector<std::string>& files) {
    if (!text && files.empty()) {
        clipboard.clear();
        return;
    }
    clipboard.setMimeData(toMimeData(text, files));
}

QMimeData* DesktopClipboard::toMimeData(const std::optional<std::string>& text,
                                        const std::vector<std::string>& files) {
    auto* data = new QMimeData;
    if (text) {
        data->setText(FromBytes(*text));
        data->setData(kBytesFormat, Bytes(*text));
    }
    if (!files.empty()) {
        QList<QUrl> urls;
        QByteArray gnome("copy");
        for (const std::string& file : files) {
            const QUrl url = QUrl::fromLocalFile(QFile::decodeName(Bytes(file)));
            urls.append(url);
            gnome += '\n' + url.toEncoded();
        }
        data->setUrls(urls);
        data->setData(kGnomeFilesFormat, gnome);
    }
    return data;
}

ClipboardContent DesktopClipboard::fromMimeData(const QMimeData* data) {
    ClipboardContent content;
    if (!data)
        return content;
    if (HasPlainText(*data)) {
        content.hasText = true;
        const QString text = data->text();
        const QByteArray bytes = data->data(kBytesFormat);
        const std::string kept(bytes.constData(), std::size_t(bytes.size()));
        // The kept bytes count only while they still read as the text on offer.
        content.text = data->hasFormat(kBytesFormat) && FromBytes(kept) == text
                           ? kept
                           : ToBytes(text, TextEncoding::Utf8);
    }
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls())
            AddFile(url, content.files);
    } else if (data->hasFormat(kGnomeFilesFormat)) {
        content.files = GnomeFiles(data->data(kGnomeFilesFormat));
    }
    return content;
}

} // namespace plimo

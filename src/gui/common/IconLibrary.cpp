#include "gui/common/IconLibrary.h"

#include "core/engine/StringUtils.h"
#include "gui/common/PathText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace plimo {
namespace {

constexpr int kSize = 16;

QColor ToQColor(Color color) {
    Color rgb = ResolveColor(color);
    return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

void DrawChecker(QPainter& painter, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3) {
            bool light = ((x - area.left()) / 3 + (y - area.top()) / 3) % 2 == 0;
            painter.fillRect(QRect(x, y, 3, 3).intersected(area),
                             light ? QColor(253, 253, 253) : QColor(200, 200, 200));
        }
}

void DrawInheritArrow(QPainter& painter, const QRect& area) {
    painter.fillRect(area, QColor(238, 242, 248));
    const QColor ink(36, 64, 122);
    painter.fillRect(QRect(7, 3, 2, 6), ink);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRect(4 + i, 9 + i, 8 - 2 * i, 1), ink);
}

// The largest picture of an icon file that is at most 16 pixels, scaled to 16x16.
QImage ReadIcon(const QString& path) {
    QImageReader reader(path, "ico");
    QImage best;
    for (int i = 0, n = qMax(1, reader.imageCount()); i < n; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (image.isNull())
            continue;
        bool fits = image.width() <= kSize && image.height() <= kSize;
        bool bestFits = !best.isNull() && best.width() <= kSize && best.height() <= kSize;
        if (best.isNull() || (fits && (!bestFits || image.width() > best.width())) ||
            (!fits && !bestFits && image.width() < best.width()))
            best = image;
    }
    if (!best.isNull() && best.size() != QSize(kSize, kSize))
        best = best.scaled(kSize, kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return best;
}

} // namespace

QIcon ColorSwatchIcon(Color color, std::uint8_t alpha) {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(1, 1, 13, 13);
    const QRect inner(2, 2, 12, 12);
    if (color == ColorTransparent)
        DrawChecker(painter, inner);
    else if (color == ColorInherit || color == ColorCurrent)
        DrawInheritArrow(painter, inner);
    else if (alpha != Opaque) {
        // A color seen through shows the checker board behind it.
        DrawChecker(painter, inner);
        QColor seen = ToQColor(color);
        seen.setAlpha(alpha);
        painter.fillRect(inner, seen);
    } else
        painter.fillRect(inner, ToQColor(color));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

std::string IconLibrary::Key(std::string_view name) {
    return AsciiLower(name);
}

int IconLibrary::add(std::string_view name, const QIcon& icon) {
    m_icons.append(icon);
    int index = int(m_icons.size()) - 1;
    m_names.emplace(Key(name), index);
    return index;
}

QIcon IconLibrary::icon(int index) const {
    return index >= 0 && index < m_icons.size() ? m_icons.at(index) : QIcon();
}

std::string IconLibrary::nameOf(int index) const {
    for (const auto& [name, at] : m_names)
        if (at == index)
            return name;
    return {};
}

int IconLibrary::loadIcons(const QString& folder) {
    const QString top = QDir(folder).absolutePath();
    int read = 0;
    // Hidden files too: the icons of file kinds are named by their extension (".css.ico").
    QDirIterator files(top, {QStringLiteral("*.ico")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        if (info.absolutePath() == top)
            continue;
        const QImage image = ReadIcon(info.filePath());
        if (image.isNull())
            continue;
        // The name is the file name without its last extension, as bytes.
        QString name = info.fileName();
        name.chop(4);
        const int index = add(PathBytes(name), QIcon(QPixmap::fromImage(image)));
        m_files.insert(index, info.absoluteFilePath());
        ++read;
    }
    m_loaded = true;
    return read;
}

QString IconLibrary::fileOf(int index) const {
    return m_files.value(index);
}

int IconLibrary::IconIndexOf(std::string_view name) {
    auto found = m_names.find(Key(name));
    return found == m_names.end() ? -1 : found->second;
}

int IconLibrary::SystemIconOf(const std::string& path) {
    if (int known = IconIndexOf(path); known >= 0)
        return known;
    const QFileInfo info(PathText(path));
    QIcon icon = QFileIconProvider().icon(info);
    if (icon.isNull()) {
        // Without an icon theme the named pictures of the file kinds stand in.
        int own = info.isDir() ? IconIndexOf("directory")
                               : IconIndexOf(("." + info.suffix().toLower()).toStdString());
        if (own < 0 && !info.isDir())
            own = IconIndexOf("file");
        icon = this->icon(own);
    }
    return add(path, icon);
}

int IconLibrary::ColorSwatchOf(Color color, const std::string& key) {
    // "inherit" and "transparent" would share the keys of black and white and show as
    // those colors; they get swatches of their own under their names instead.
    std::string name = color == ColorInherit       ? std::string("inherit")
                       : color == ColorTransparent ? std::string("transparent")
                       : color == ColorCurrent     ? std::string("currentcolor")
                                                   : key;
    if (int known = IconIndexOf(name); known >= 0)
        return known;
    // The key is the color's hexadecimal text: one with alpha (#RRGGBBAA) says how much
    // of the color shows.
    const ParsedColor keyed = ParseColorText(key, false, 0);
    const std::uint8_t alpha = keyed.form == ColorTextForm::Hexadecimal ? keyed.alpha : Opaque;
    return add(name, ColorSwatchIcon(color, alpha));
}

} // namespace plimo

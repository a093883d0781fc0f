/*
 * Cuts a strip image into 16x16 icons. CutToolImages reads the key and face colors from the
 * strip's first two pixels, then builds one icon per frame through Frame, which recolors each
 * pixel against the palette.
 */
#include "gui/common/ToolImages.h"

#include <QPixmap>

namespace plimo {
namespace {

constexpr int kFrame = 16;
constexpr QRgb kWhite = 0xFFFFFF;

// The frame index counts row by row: with a 64-pixel-wide strip, perRow is 4, so index 5 starts at
// x 16, y 16.
QImage Frame(const QImage& strip, int index, QRgb key, QRgb face, const QPalette& palette) {
    const int perRow = strip.width() / kFrame;
    const int left = kFrame * (index % perRow);
    const int top = kFrame * (index / perRow);
    const QRgb button = palette.color(QPalette::Button).rgba();
    const QRgb base = palette.color(QPalette::Base).rgba();
    QImage frame(kFrame, kFrame, QImage::Format_ARGB32);
    for (int y = 0; y < kFrame; ++y) {
        for (int x = 0; x < kFrame; ++x) {
            // Alpha is masked off, so the comparisons with key, face and white look only at the
            // color.
            const QRgb pixel = strip.pixel(left + x, top + y) & RGB_MASK;
            QRgb out = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 255);
            if (pixel == key)
                out = qRgba(0, 0, 0, 0);
            else if (pixel == face)
                out = button;
            else if (pixel == kWhite)
                out = base;
            frame.setPixel(x, y, out);
        }
    }
    return frame;
}

} // namespace

QList<QIcon> CutToolImages(const QImage& strip, const QPalette& palette) {
    QList<QIcon> images;
    const int columns = strip.width() / kFrame;
    const int rows = strip.height() / kFrame;
    // A strip narrower or shorter than one frame gives no icons; pixels past the last whole frame
    // are ignored.
    if (columns == 0 || rows == 0)
        return images;
    const QImage rgb = strip.convertToFormat(QImage::Format_RGB32);
    const QRgb key = rgb.pixel(0, 0) & RGB_MASK;
    const QRgb face = rgb.pixel(1, 0) & RGB_MASK;
    for (int i = 0; i < columns * rows; ++i)
        images.append(QIcon(QPixmap::fromImage(Frame(rgb, i, key, face, palette))));
    return images;
}

QList<QIcon> LoadToolImages(const QString& path, const QPalette& palette) {
    const QImage strip(path);
    if (strip.isNull())
        return {};
    return CutToolImages(strip, palette);
}

} // namespace plimo

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>

// Counting the pixels of a rendering that are drawn in a given color.

// Whether a pixel is ink of the color on a white background: it lies on the line from white
// to the color (where the anti-aliased edges of glyphs lie too) and is not faint.
inline bool InkOf(QRgb pixel, const QColor& color) {
    const int p[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int c[3] = {color.red(), color.green(), color.blue()};
    double low = 2, high = -1;
    for (int i = 0; i < 3; ++i) {
        const int span = 255 - c[i];
        if (span < 20) {
            if (255 - p[i] > 40)
                return false;
            continue;
        }
        const double t = (255.0 - p[i]) / span;
        low = std::min(low, t);
        high = std::max(high, t);
    }
    return low > 0.4 && high - low < 0.25;
}

inline int Ink(const QImage& image, const QRect& region, const QColor& color) {
    int count = 0;
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += InkOf(image.pixel(x, y), color) ? 1 : 0;
    return count;
}

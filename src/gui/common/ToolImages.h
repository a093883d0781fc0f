#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QString>

namespace plimo {

// The tool images: a strip of 16x16 frames cut row by row. The first frame's pixel (0,0)
// is the transparent color and pixel (1,0) the face color; face-colored pixels take the
// palette's button color and pure white ones its base color, so the pictures follow the
// user's color scheme.
QList<QIcon> CutToolImages(const QImage& strip, const QPalette& palette);

// The images of a strip file; empty when it is missing or unreadable (callers then keep
// their own pictures).
QList<QIcon> LoadToolImages(const QString& path, const QPalette& palette);

} // namespace plimo

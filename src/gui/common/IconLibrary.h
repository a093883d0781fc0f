#pragma once

#include "core/project/ItemImages.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <map>
#include <string>
#include <string_view>

namespace plimo {

// The 16x16 swatch of a color: a clear outer ring, a black ring, the color inside.
// "transparent" shows a checker board and "inherit" (and "currentcolor") an arrow from the
// parent instead; a color with alpha is drawn over the checker board.
QIcon ColorSwatchIcon(Color color, std::uint8_t alpha = Opaque);

// The program's named pictures: the icons of the Icons folder, system icons of files and
// folders by their path, and color swatches by their key. Names are found without regard
// to case; an index, once given, keeps its picture for the whole run.
class IconLibrary : public IconLookup {
public:
    // Reads every *.ico below the sub-folders of folder, at any depth; icons lying directly
    // in folder are not read, unreadable files are skipped. Gives the number read.
    int loadIcons(const QString& folder);
    // Set once loadIcons has run (file items wait for it before they are read).
    bool iconsLoaded() const { return m_loaded; }

    int IconIndexOf(std::string_view name) override;
    int SystemIconOf(const std::string& path) override;
    int ColorSwatchOf(Color color, const std::string& key) override;

    // Adds a picture under a name and gives its index; a name already known keeps its
    // first picture (the new one still gets an index of its own).
    int add(std::string_view name, const QIcon& icon);
    QIcon icon(int index) const;
    int count() const { return int(m_icons.size()); }
    // The icon file an index was read from; empty for swatches and system icons.
    QString fileOf(int index) const;
    // The first name, in name order, that gives this index; empty when none does.
    std::string nameOf(int index) const;

private:
    static std::string Key(std::string_view name);

    QList<QIcon> m_icons;
    QHash<int, QString> m_files;
    std::map<std::string, int, std::less<>> m_names;
    bool m_loaded = false;
};

} // namespace plimo

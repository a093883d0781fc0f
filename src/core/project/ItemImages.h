#pragma once

#include "core/engine/CSSColors.h"

#include <string>
#include <string_view>

namespace plimo {

class ProjectItem;

// The icon list as the image rules see it; the widgets fill it, tests script it.
class IconLookup {
public:
    virtual ~IconLookup() = default;
    // Index of a named icon (case-insensitive); -1 when there is none.
    virtual int IconIndexOf(std::string_view name) = 0;
    // The system icon of an existing file or folder, added to the list on first use.
    virtual int SystemIconOf(const std::string& path) = 0;
    // The swatch of a color, made once and kept under its key (the color's hexadecimal text).
    virtual int ColorSwatchOf(Color color, const std::string& key) = 0;
};

// Works out which image an item shows.
int ImageIndexOf(ProjectItem* item, IconLookup& icons);

// The image rules of a rule and of a declaration by their texts (a declaration's url()
// file, which needs its item, is left to ImageIndexOf).
int SelectorImageIndex(const std::string& selector, IconLookup& icons);
int DeclarationImageIndex(const std::string& name, const std::string& value, IconLookup& icons);

} // namespace plimo

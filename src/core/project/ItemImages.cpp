/*
 * Picks the icon index an item shows by asking an IconLookup for names built from the item's
 * texts. Each rule tries the most specific name first and falls back to broader ones, then to a
 * general icon. Existing files and folders get their system icon, and -1 means no image.
 */
#include "core/project/ItemImages.h"

#include "core/engine/Declarations.h"
#include "core/engine/FileChecks.h"
#include "core/engine/StringUtils.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"

#include <algorithm>

namespace plimo {

namespace {

// Returns the index of the first name in order that has an icon, skipping empty names; -1 when
// none has one.
int FirstFound(IconLookup& icons, std::initializer_list<std::string_view> names) {
    for (auto name : names) {
        if (name.empty())
            continue;
        if (int i = icons.IconIndexOf(name); i >= 0)
            return i;
    }
    return -1;
}

// When the item's url() path names an existing file, its system icon is shown; otherwise the
// declaration's name and value decide.
int PropertyImage(ProjectItem* item, IconLookup& icons) {
    if (const std::string path = UrlFileOf(item); PathExists(path))
        return icons.SystemIconOf(path);
    return DeclarationImageIndex(item->Data.Name, item->Data.Value, icons);
}

} // namespace

int DeclarationImageIndex(const std::string& name, const std::string& value, IconLookup& icons) {
    // For name "color" and value "red", tries "color.red", then "red", then the red swatch, then
    // the icon of "color".
    if (int i = FirstFound(icons, {name + "." + value, value}); i >= 0)
        return i;
    // A value that reads as a color shows its swatch (system colors as they are now).
    ParsedColor color = ParseColorText(value, false, ColorInherit);
    if (color.form != ColorTextForm::None)
        if (int i = icons.ColorSwatchOf(color.color, ColorToHexadecimal(color.color, color.alpha));
            i >= 0)
            return i;
    return icons.IconIndexOf(name);
}

int SelectorImageIndex(const std::string& name, IconLookup& icons) {
    if (int i = FirstFound(icons, {name}); i >= 0)
        return i;
    // For "a.b:hover, p" this tries the whole text, then "a.b:hover", then "b:hover" and "a" (cut
    // at the first dot), and finally the general selector icon.
    std::string_view first = std::string_view(name).substr(0, name.find(','));
    if (int i = FirstFound(icons, {first}); i >= 0)
        return i;
    auto cut = first.find('.');
    if (cut == std::string_view::npos)
        cut = first.find(':');
    if (cut != std::string_view::npos)
        if (int i = FirstFound(icons, {first.substr(cut + 1), first.substr(0, cut)}); i >= 0)
            return i;
    return icons.IconIndexOf("selector");
}

namespace {

// "@media screen and (...)" finds "@media screen"; other block at-rules ("@supports (...)")
// find their keyword's icon before the general one.
int MediaImage(const std::string& name, IconLookup& icons) {
    const std::string_view text(name);
    // For "@media screen and (color)" the keyword is "@media" and the type is "screen and
    // (color)", whose first word is "screen". The names tried are the whole text, "@media screen",
    // "@media" and the type.
    const auto keywordEnd = std::min(text.find(' '), text.find('('));
    const std::string_view keyword = text.substr(0, keywordEnd);
    const std::string type =
        keywordEnd == std::string_view::npos ? std::string() : Trim(text.substr(keywordEnd));
    const std::string firstType = type.substr(0, std::min(type.find(' '), type.size()));
    if (int i = FirstFound(icons, {name, std::string(keyword) + " " + firstType, keyword, type});
        i >= 0)
        return i;
    return icons.IconIndexOf("media");
}

} // namespace

int ImageIndexOf(ProjectItem* item, IconLookup& icons) {
    switch (item->Kind()) {
    case ItemKind::Property:
        return PropertyImage(item, icons);
    case ItemKind::Selector:
        return SelectorImageIndex(item->Name(), icons);
    case ItemKind::Media:
        return MediaImage(item->Name(), icons);
    case ItemKind::Directory: {
        std::string dir = DirectoryOf(item);
        return PathExists(dir) ? icons.SystemIconOf(dir) : -1;
    }
    case ItemKind::Comment:
        return icons.IconIndexOf("comment");
    case ItemKind::AtRule:
        return -1;
    default: {
        std::string path = FileNameOf(item);
        return PathExists(path) ? icons.SystemIconOf(path) : -1;
    }
    }
}

} // namespace plimo

#include "core/themes/ThemeImages.h"

#include "core/engine/CSSColors.h"
#include "core/project/ItemImages.h"
#include "core/project/ProjectItem.h"

#include <string>
#include <string_view>

namespace plimo {

namespace {

int NamedIcon(IconLookup& icons, std::string_view name) {
    return name.empty() ? -1 : icons.IconIndexOf(name);
}

// The swatch of a caption that reads as a color; -1 for any other text.
int SwatchOf(IconLookup& icons, const std::string& caption) {
    ParsedColor color = ParseColorText(caption, false, ColorInherit);
    if (color.form == ColorTextForm::None)
        return -1;
    return icons.ColorSwatchOf(color.color, ColorToHexadecimal(color.color, color.alpha));
}

// Selectors show what a rule with the same text shows.
int SelectorImageOf(const std::string& selector, IconLookup& icons) {
    ProjectItem rule;
    rule.Data.Kind = ItemKind::Selector;
    rule.Data.Name = selector;
    return ImageIndexOf(&rule, icons);
}

// Themes show the icon of their extension ("page.html" the one of ".html").
int ThemeIcon(IconLookup& icons, const std::string& caption) {
    auto dot = caption.rfind('.');
    return dot == std::string::npos ? -1 : NamedIcon(icons, std::string_view(caption).substr(dot));
}

int PropertyValueImage(const ThemeNode* node, IconLookup& icons) {
    const ThemeNode* owner = node->Parent();
    while (owner && owner->IsValue())
        owner = owner->Parent();
    if (!owner)
        return -1;
    if (int i = NamedIcon(icons, owner->Caption() + "." + node->Caption()); i >= 0)
        return i;
    if (int i = NamedIcon(icons, node->Caption()); i >= 0)
        return i;
    return SwatchOf(icons, node->Caption());
}

int ValueSetImage(const ThemeNode* node, IconLookup& icons) {
    const ThemeNode* top = node;
    while (top->Parent())
        top = top->Parent();
    if (top->Caption().find("color") == std::string::npos)
        return NamedIcon(icons, node->Caption());
    // Items that are no color (the set itself, a group) still show their named icon.
    if (int i = SwatchOf(icons, node->Caption()); i >= 0)
        return i;
    return NamedIcon(icons, node->Caption());
}

} // namespace

int ThemeImageIndexOf(ThemeKind kind, const ThemeNode* node, IconLookup& icons) {
    if (kind == ThemeKind::Values)
        return ValueSetImage(node, icons);
    if (node->IsGroup())
        return node->IsTopLevel() ? ThemeIcon(icons, node->Caption())
                                  : NamedIcon(icons, node->Caption());
    if (kind == ThemeKind::Selectors)
        return node->IsItem() ? SelectorImageOf(node->Caption(), icons) : -1;
    if (node->IsValue())
        return PropertyValueImage(node, icons);
    return NamedIcon(icons, node->Caption());
}

int ThemeImageOf(ThemeTree& tree, ThemeNode* node, IconLookup& icons) {
    if (node->Data.ImageIndex == -2)
        node->Data.ImageIndex = ThemeImageIndexOf(tree.Kind(), node, icons);
    return node->Data.ImageIndex;
}

} // namespace plimo

#pragma once

#include "core/themes/ThemeTree.h"

namespace plimo {

class IconLookup;

// The image a theme node shows, by the rules of its tree: themes by their extension,
// groups, properties and plain items by their caption, selectors as rules do, values of
// properties by property and value or as a color swatch, and every item of a value set
// whose name says "color" as the swatch of its color.
int ThemeImageIndexOf(ThemeKind kind, const ThemeNode* node, IconLookup& icons);

// The node's image as the display wants it: worked out and kept when it is still -2.
int ThemeImageOf(ThemeTree& tree, ThemeNode* node, IconLookup& icons);

} // namespace plimo

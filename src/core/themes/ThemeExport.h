#pragma once

#include "core/themes/ThemeNode.h"

#include <string>
#include <string_view>

namespace plimo {

// A property theme node and everything below it as a small HTML page of nested spans, one
// class per item kind, laid out by the "style1.css" beside it.

// "group", "property", "value" or "paragraph": the class of an item's span.
std::string_view PageClassName(const ThemeNode& node);
// The page text (lines ending in CR LF).
std::string ThemePageText(const ThemeNode& node);
// Where the page of a theme named name goes: "Themes/Properties/" name ".html" below the
// program folder.
std::string ThemePagePath(const std::string& name);

} // namespace plimo

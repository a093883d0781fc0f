#pragma once

#include <string>
#include <string_view>

namespace plimo {

// The case of written selectors: element and attribute names follow the setting; class
// names, ids, attribute values, pseudo-classes with their arguments and at-rule preludes
// keep their case, because browsers read those with regard to case.
std::string SelectorCase(std::string_view selector, bool upper);
void AppendSelectorCase(std::string& out, std::string_view selector, bool upper);
// The case of a property name; custom properties (--name) keep theirs.
std::string PropertyCase(std::string_view name, bool upper);
void AppendPropertyCase(std::string& out, std::string_view name, bool upper);

} // namespace plimo

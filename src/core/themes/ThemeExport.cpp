/*
 * Renders a property theme node as a standalone HTML page: a fixed head that links the stylesheet,
 * then an outer span holding the escaped theme caption. Each item follows as a span whose class
 * PageClassName picks from its check type. AppendItem recurses through the children, indenting
 * each level by one more tab, and ThemePagePath picks where the page is written.
 */
#include "core/themes/ThemeExport.h"

#include "core/themes/ThemeFiles.h"

namespace plimo {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// A check-box leaf "color" naming values "Colors" at indent "\t" becomes one line: \t<span
// class="property" values="Colors">color</span>. An item with children opens its span on one line,
// its children follow one tab deeper, and its closing tag comes at its own indent.
void AppendItem(std::string& page, const ThemeNode& node, const std::string& indent) {
    page += indent;
    page += "<span class=\"";
    page += PageClassName(node);
    page += '"';
    // An item with children lists them itself, so only a leaf names its value set.
    if (!node.HasChildren() && !node.Data.Values.empty()) {
        page += " values=\"";
        page += EscapeCaption(node.Data.Values);
        page += '"';
    }
    page += '>';
    page += EscapeCaption(node.Caption());
    if (!node.HasChildren()) {
        page += "</span>";
        page += LineEnd;
        return;
    }
    page += LineEnd;
    std::string inner = indent + '\t';
    node.ForEachChild([&](const ThemeNode* child) { AppendItem(page, *child, inner); });
    page += indent;
    page += "</span>";
    page += LineEnd;
}

} // namespace

std::string_view PageClassName(const ThemeNode& node) {
    switch (node.Type) {
    case CheckType::TriState:
        return "group";
    case CheckType::CheckBox:
        return "property";
    case CheckType::RadioButton:
        return "value";
    default:
        // CheckType::None and any other type fall to "paragraph".
        return "paragraph";
    }
}

std::string ThemePageText(const ThemeNode& node) {
    std::string page;
    for (std::string_view line :
         {"<html>", "<head>", "<link rel=\"stylesheet\" type=\"text/css\" href=\"style1.css\" />",
          "</head>", "<body>"}) {
        page += line;
        page += LineEnd;
    }
    // Escaped like every other caption, so that the page stays well formed.
    page += "<span class=\"theme\">";
    page += EscapeCaption(node.Caption());
    page += LineEnd;
    node.ForEachChild([&](const ThemeNode* child) { AppendItem(page, *child, "\t"); });
    for (std::string_view line : {"</span>", "</body>", "</html>"}) {
        page += line;
        page += LineEnd;
    }
    return page;
}

std::string ThemePagePath(const std::string& name) {
    const std::string path = PrepareThemeFileToWrite(ThemeKind::Properties, name + ".html");
    // When the folders cannot be made, the ThemeFolder path is returned all the same, with its
    // folders not made.
    return path.empty() ? ThemeFolder(ThemeKind::Properties) + name + ".html" : path;
}

} // namespace plimo

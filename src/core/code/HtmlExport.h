#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// How the highlighter draws one of its styles: the foreground only, since the copy is
// meant to be pasted onto any page.
struct TextLook {
    std::uint32_t color = 0; // 0xRRGGBB
    bool bold = false;
    bool italic = false;
};

struct HtmlExportStyle {
    std::string fontFamily = "Courier New";
    int pointSize = 10;
    // By style number; a style past the end is drawn as plain.
    std::vector<TextLook> looks;
    TextLook plain;
};

// A whole HTML document ("Untitled") showing the UTF-8 text in the given font, each byte
// colored by the look of its style number (styles holds one style byte per text byte).
std::string ExportHtml(std::string_view text, std::string_view styles,
                       const HtmlExportStyle& style);

} // namespace plimo

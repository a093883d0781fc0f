/*
 * Writes a standalone HTML page that shows highlighted text in a pre element, with one colored
 * span for each run of bytes whose looks match. Style numbers are looked up per byte, escaping
 * goes byte by byte, and CR LF pairs collapse to one line feed.
 */
#include "core/code/HtmlExport.h"

#include "core/engine/XMLParser.h"

#include <cstdio>

namespace plimo {

namespace {

const TextLook& LookOf(const HtmlExportStyle& style, std::string_view styles, std::size_t i) {
    // A style byte is read unsigned, so numbers run 0 to 255; a byte without a style, or a number
    // past looks, is drawn as plain.
    const std::size_t number = i < styles.size() ? static_cast<unsigned char>(styles[i]) : 0;
    if (i >= styles.size() || number >= style.looks.size())
        return style.plain;
    return style.looks[number];
}

bool SameLook(const TextLook& a, const TextLook& b) {
    return a.color == b.color && a.bold == b.bold && a.italic == b.italic;
}

std::string Css(const TextLook& look) {
    char color[8];
    // The buffer holds "#", six hex digits and the terminator; the mask drops any bits above the
    // color, so 0x1234AB gives "#1234ab".
    std::snprintf(color, sizeof color, "#%06x", static_cast<unsigned>(look.color & 0xFFFFFF));
    std::string css = std::string("color:") + color;
    if (look.bold)
        css += ";font-weight:bold";
    if (look.italic)
        css += ";font-style:italic";
    return css;
}

// A font name goes inside a quoted CSS string inside an attribute: whatever could end
// either is left out.
std::string FontName(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '&' && c != ';' &&
            c != '{' && c != '}' && static_cast<unsigned char>(c) >= 32)
            out += c;
    // A name with nothing left after filtering gives the default font.
    return out.empty() ? "Courier New" : out;
}

void AppendEscaped(std::string& out, std::string_view text, std::size_t& i) {
    const char c = text[i];
    switch (c) {
    case '\0':
        // Not allowed in an HTML document; the replacement character marks where it was.
        out += "&#xFFFD;";
        break;
    case '\r':
        // i is advanced through the reference, so the caller's ++i steps past the LF and the pair
        // yields one line feed.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out += '\n';
        break;
    default:
        XMLParser::AppendEncoded(out, c);
    }
}

} // namespace

std::string ExportHtml(std::string_view text, std::string_view styles,
                       const HtmlExportStyle& style) {
    const std::string font = FontName(style.fontFamily);
    std::string out;
    out.reserve(text.size() * 2 + 400);
    out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Untitled</title>\n</head>\n";
    out += "<body>\n<pre style=\"font-family:'" + font +
           "',monospace;font-size:" + std::to_string(style.pointSize > 0 ? style.pointSize : 10) +
           "pt;" + Css(style.plain) + "\">";
    std::size_t i = 0;
    while (i < text.size()) {
        const TextLook& look = LookOf(style, styles, i);
        out += "<span style=\"" + Css(look) + "\">";
        // One span for each run of the same look, whatever style numbers it spans.
        while (i < text.size() && SameLook(LookOf(style, styles, i), look)) {
            AppendEscaped(out, text, i);
            ++i;
        }
        out += "</span>";
    }
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

} // namespace plimo

/*
 * Tests ExportHtml, which turns a text and a parallel string holding one style number per byte
 * into a whole HTML document with a pre block of coloured spans. TwoColors supplies the table of
 * looks, and ShownText strips the markup so the visible text can be compared.
 */
#include "core/code/HtmlExport.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace plimo {
namespace {

HtmlExportStyle TwoColors() {
    HtmlExportStyle style;
    style.fontFamily = "DejaVu Sans Mono";
    // Index 0 is plain black, 1 is bold blue and 2 is italic green, matching the spans expected
    // below.
    style.looks = {TextLook{0x000000}, TextLook{0x0000ff, true}, TextLook{0x008000, false, true}};
    return style;
}

// What lies between <pre ...> and </pre>, with the spans taken out.
std::string ShownText(const std::string& html) {
    const std::size_t open = html.find("<pre");
    // Starts after the '>' of the pre start tag, so its style attributes are not part of the shown
    // text.
    const std::size_t begin = html.find('>', open) + 1;
    const std::size_t end = html.find("</pre>");
    std::string body = html.substr(begin, end - begin);
    return std::regex_replace(body, std::regex("<[^>]*>"), "");
}

TEST(HtmlExport, IsAWholeDocumentTitledUntitledEvenForNoText) {
    for (const std::string text : {"", "a { color: red }"}) {
        const std::string html = ExportHtml(text, std::string(text.size(), '\0'), TwoColors());
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << html;
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(html.find("<title>Untitled</title>"), std::string::npos);
        EXPECT_NE(html.find("</pre>\n</body>\n</html>\n"), std::string::npos);
        EXPECT_EQ(html.find("background"), std::string::npos) << "no backgrounds";
    }
}

TEST(HtmlExport, ColorsRunsByTheLookOfTheirStyles) {
    // Styles 0 and 3 (past the table) look alike; 1 is bold blue, 2 italic green.
    const std::string html =
        ExportHtml("h1 {/*x*/}", std::string("\1\1\0\3\2\2\2\2\2\0", 10), TwoColors());
    EXPECT_NE(html.find("<span style=\"color:#0000ff;font-weight:bold\">h1</span>"),
              std::string::npos)
        << html;
    // The bytes " {" carry styles 0 and 3, and style 3 is past the table. They share a look, so
    // they come out as one black span.
    EXPECT_NE(html.find("<span style=\"color:#000000\"> {</span>"), std::string::npos) << html;
    EXPECT_NE(html.find("<span style=\"color:#008000;font-style:italic\">/*x*/</span>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("font-family:'DejaVu Sans Mono',monospace;font-size:10pt"),
              std::string::npos);
}

TEST(HtmlExport, EscapesWhatMarkUpWouldRead) {
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"<p class=\"a\">&amp;</p>", "&lt;p class=&quot;a&quot;&gt;&amp;amp;&lt;/p&gt;"},
        {"a\r\nb\rc\nd", "a\nb\nc\nd"},
        {std::string("a\0b", 3), "a&#xFFFD;b"},
        {"\xc3\xa9", "\xc3\xa9"},
    };
    // The cases check that CR LF and a lone CR both become LF, that a NUL becomes a
    // replacement-character reference, and that UTF-8 passes through unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(ShownText(ExportHtml(c.text, std::string(c.text.size(), '\0'), TwoColors())),
                  c.shown);
}

TEST(HtmlExport, AFontNameCannotBreakOutOfItsAttribute) {
    HtmlExportStyle style;
    style.fontFamily = "Evil\"><script>x</script>";
    const std::string html = ExportHtml("a", "\0", style);
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    style.fontFamily = "\"";
    // A font name that is only a quote falls back to Courier New.
    EXPECT_NE(ExportHtml("a", "\0", style).find("font-family:'Courier New'"), std::string::npos);
}

} // namespace
} // namespace plimo

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

class XMLParser;

// The parts of an HTML page's head that the project takes in: the loader reads them into
// items and the writer replaces exactly these, so that nothing is read twice or lost.
struct HtmlHeadPart {
    enum class Kind { Link, Style };
    static constexpr std::size_t npos = std::string::npos;
    Kind kind = Kind::Link;
    std::size_t begin = 0; // the "<" of the link or style start tag
    std::size_t end = 0;   // after the text that follows the tag (or the style end tag)
    std::string href;      // a link's target, raw
    std::string css;       // a style block's text
    std::string media;     // a style block's media, when it is not for all media

    // A style element is written back with its own tags: the start tag ends here, and its
    // end tag runs from endTagBegin to endTagEnd (both npos when the element is unclosed).
    std::size_t startTagEnd = 0;
    std::size_t endTagBegin = npos;
    std::size_t endTagEnd = npos;
    // Its start tag carries nothing but type and media. Any other attribute is the page's
    // (an id a script fills or switches, a title that makes an alternate style sheet): such
    // an element stays in the page when emptied, and rules the user adds never join it.
    bool plain = true;
};

// Each item read from a page's style element remembers which one in a byte: the elements
// after the 255th stay in the page as they stand.
inline constexpr std::size_t kMaxStyleElements = 255;

struct HtmlHead {
    static constexpr std::size_t npos = std::string::npos;
    // A head start tag came before the body. Without it nothing was taken in.
    bool found = false;
    std::vector<HtmlHeadPart> parts;
    // The head's end tag, and the end of the text after it; npos when the head has none.
    std::size_t endTagBegin = npos;
    std::size_t endTagEnd = npos;
    std::string endTagBody; // between its "<" and ">"
    // Where the head part stopped: its end tag or a body tag; npos when the text ended.
    std::size_t stop = npos;
};

// Reads the head of an HTML page: from a head start tag met before any body start tag up
// to the head's end tag or a body tag (HTML5 lets a page leave the end tag out).
HtmlHead ScanHtmlHead(const std::string& source);

// A link the project reads as a linked style sheet: its type is text/css, or it has no
// type and its rel holds the word "stylesheet" (any case, "alternate stylesheet" too), and
// its path does not hold "@import ", which would read as an @import rule.
bool IsStyleSheetLink(const XMLParser& link);
// An XML instruction that links a style sheet: "xml-stylesheet" of type "text/css" in any
// case, its attribute names with theirs (XML's "TYPE" is no type). The loader and the writer
// both ask this, so that every link read is one the writer replaces.
bool IsXmlStyleSheetLink(XMLParser& instruction);
// A style block the project takes in (and the writer replaces): type absent, empty or text/css,
// and media that can stand before the rules of an @media block.
bool IsCssStyleBlock(const XMLParser& styleTag);

// Text inside a page's style element never holds "</style" in any case: a browser ends the
// element there and shows the rest as page text. It is written "<\/style": in CSS "\/" is
// "/", and in a comment, where the backslash stays, reading the page takes it out again, so
// the items read back as they were written.
std::string WithStyleEndTagsEscaped(std::string text);
std::string WithStyleEndTagsUnescaped(std::string text);

// Where a page without a head gets one: after a byte-order mark, the doctype, comments,
// processing instructions and the html start tag (and the blanks after them), so that
// nothing is ever written before the doctype.
std::size_t NewHeadPlace(std::string_view source);

} // namespace plimo
